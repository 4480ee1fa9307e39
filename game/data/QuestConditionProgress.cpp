#include "game/data/QuestConditionProgress.h"

#include <algorithm>

bool QuestConditionProgress::Counts(const Event& event, bool matchIds) const {
    if (event.type != info_.Type) return false;
    if (info_.Id == -1 || event.id == info_.Id) return true;
    return matchIds && info_.Ids && std::find(info_.Ids->begin(), info_.Ids->end(), event.id) != info_.Ids->end();
}

void QuestConditionProgress::Add(const Event& event, float time) {
    if (info_.CheckDuration < 0) {
        switch (event.op) {
            case QuestsOperator::Add: progress_ += event.value; break;
            case QuestsOperator::Max: progress_ = std::max(progress_, event.value); break;
            case QuestsOperator::Replace: progress_ = event.value; break;
        }
        return;
    }
    if (windowStart_ > 0 && windowStart_ * 2 >= window_.size()) {
        window_.erase(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(windowStart_));
        windowStart_ = 0;
    }
    window_.push_back({time, event.value});
    while (time - window_[windowStart_].time > info_.CheckDuration) ++windowStart_;
}

bool QuestConditionProgress::Holds() const {
    if (info_.CheckDuration > 0) return WindowHolds();
    return CompareByType(info_.Comparer, progress_, static_cast<float>(info_.Count));
}

bool QuestConditionProgress::WindowHolds() const {
    // A whole window of battle time must have passed.
    const auto first = window_.begin() + static_cast<std::ptrdiff_t>(windowStart_);
    if (window_.end() - first < 2 || window_.back().time < info_.CheckDuration) return false;
    const float target = static_cast<float>(info_.Count);
    switch (info_.Type) {
        case SurvivalCompleteType::HealthPercent:
            return std::all_of(first, window_.end(),
                               [&](const Sample& s) { return CompareByType(info_.Comparer, s.value, target); });
        case SurvivalCompleteType::DamagePerSecond: {
            float sum = 0;
            for (auto s = first; s != window_.end(); ++s) sum += s->value;
            return CompareByType(info_.Comparer, sum / info_.CheckDuration, target);
        }
        default: return false;
    }
}

bool QuestConditionProgress::Evaluate(std::vector<QuestConditionProgress>& conditions, const Event& event,
                                      float time, bool matchIds) {
    bool all = true;
    for (QuestConditionProgress& condition : conditions) {
        if (condition.Counts(event, matchIds)) condition.Add(event, time);
        all = condition.Holds() && all;
    }
    return all;
}
