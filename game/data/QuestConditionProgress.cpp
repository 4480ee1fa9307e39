/*
 * Tracks conditions of counting goals: Evaluate offers an event to each condition, Counts filters
 * it by type and identifier, Add stores it, and Holds compares the outcome with the target. With a
 * negative CheckDuration a single running value is kept; with a positive one, timed samples are
 * kept and judged together by WindowHolds.
 */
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
    // The new sample goes in first, so the trimming below stops at it at the latest. With a window
    // of 5 seconds, a sample at 8 drops one from 1 and keeps one from 4.
    window_.push_back({time, event.value});
    while (window_.back().time - window_.front().time > info_.CheckDuration) window_.pop_front();
}

bool QuestConditionProgress::Holds() const {
    if (info_.CheckDuration > 0) return WindowHolds();
    return CompareByType(info_.Comparer, progress_, static_cast<float>(info_.Count));
}

bool QuestConditionProgress::WindowHolds() const {
    // A whole window of battle time must have passed.
    if (window_.size() < 2 || window_.back().time < info_.CheckDuration) return false;
    const float target = static_cast<float>(info_.Count);
    switch (info_.Type) {
        case SurvivalCompleteType::HealthPercent:
            return std::all_of(window_.begin(), window_.end(),
                               [&](const Sample& s) { return CompareByType(info_.Comparer, s.value, target); });
        case SurvivalCompleteType::DamagePerSecond: {
            float sum = 0;
            for (const Sample& s : window_) sum += s.value;
            // Divides by the window length, not by the number of samples: 300 damage in 5 seconds
            // is 60.
            return CompareByType(info_.Comparer, sum / info_.CheckDuration, target);
        }
        default: return false;
    }
}

bool QuestConditionProgress::Evaluate(std::vector<QuestConditionProgress>& conditions, const Event& event,
                                      float time, bool matchIds) {
    // The loop has no early exit, so later conditions still take in the event after one fails. An
    // empty list yields true.
    bool all = true;
    for (QuestConditionProgress& condition : conditions) {
        if (condition.Counts(event, matchIds)) condition.Add(event, time);
        all = condition.Holds() && all;
    }
    return all;
}
