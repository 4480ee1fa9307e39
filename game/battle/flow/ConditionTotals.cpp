/*
 * The searched half of the totals: a binary search over entries sorted by key, used by reads and
 * by counts whose key is not in its recent slot.
 */
#include "game/battle/flow/ConditionTotals.h"

#include <algorithm>

std::size_t ConditionTotals::Find(const Key& key) const {
    const auto at = std::lower_bound(totals_.begin(), totals_.end(), key,
                                     [](const Entry& entry, const Key& wanted) { return entry.first < wanted; });
    return static_cast<std::size_t>(at - totals_.begin());
}

void ConditionTotals::ApplySearched(const Key& key, int value, QuestsOperator op) {
    const std::size_t at = Find(key);
    if (at == totals_.size() || totals_[at].first != key) {
        // Inserted at the found place, which keeps the order the search depends on.
        totals_.insert(totals_.begin() + static_cast<std::ptrdiff_t>(at), {key, 0});
        Forget();
    }
    // Written after Forget, which would wipe it.
    recent_[RecentSlot(key)] = {key, static_cast<int>(at)};
    Combine(totals_[at].second, value, op);
}

int ConditionTotals::Get(SurvivalCompleteType type, int id) const {
    const Key key{type, id};
    const std::size_t at = Find(key);
    return at < totals_.size() && totals_[at].first == key ? totals_[at].second : 0;
}
