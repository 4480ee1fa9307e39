#include "game/battle/flow/ConditionTotals.h"

#include <algorithm>

#include "game/core/Saturating.h"

std::size_t ConditionTotals::Find(const Key& key) const {
    const auto at = std::lower_bound(totals_.begin(), totals_.end(), key,
                                     [](const Entry& entry, const Key& wanted) { return entry.first < wanted; });
    return static_cast<std::size_t>(at - totals_.begin());
}

void ConditionTotals::Apply(SurvivalCompleteType type, int id, int value, QuestsOperator op) {
    const Key key{type, id};
    Recent& recent = recent_[RecentSlot(key)];
    std::size_t at;
    if (recent.at >= 0 && recent.key == key) {
        at = static_cast<std::size_t>(recent.at);
    } else {
        at = Find(key);
        if (at == totals_.size() || totals_[at].first != key) {
            totals_.insert(totals_.begin() + static_cast<std::ptrdiff_t>(at), {key, 0});
            Forget();
        }
        recent = {key, static_cast<int>(at)};
    }
    int& total = totals_[at].second;
    switch (op) {
        case QuestsOperator::Add: total = SaturatingAdd(total, value); break;
        case QuestsOperator::Max: total = std::max(total, value); break;
        case QuestsOperator::Replace: total = value; break;
    }
}

int ConditionTotals::Get(SurvivalCompleteType type, int id) const {
    const Key key{type, id};
    const std::size_t at = Find(key);
    return at < totals_.size() && totals_[at].first == key ? totals_[at].second : 0;
}
