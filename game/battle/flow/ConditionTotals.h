#pragma once
// Running totals of counted battle events by (condition type, id): Add sums (held at the int's end),
// Max keeps the larger, Replace overwrites. The spawn events keep one for the battle beside their
// conditions (ConditionCounter), as the record of every count; the quests keep one of their own.

#include <map>
#include <utility>

#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"

class ConditionTotals {
public:
    using Key = std::pair<SurvivalCompleteType, int>;

    void Apply(SurvivalCompleteType type, int id, int value, QuestsOperator op);
    const std::map<Key, int>& All() const { return totals_; }
    // The total of that type and id; 0 when never counted.
    int Get(SurvivalCompleteType type, int id) const {
        const auto found = totals_.find({type, id});
        return found == totals_.end() ? 0 : found->second;
    }
    void Clear() { totals_.clear(); }

private:
    std::map<Key, int> totals_;
};
