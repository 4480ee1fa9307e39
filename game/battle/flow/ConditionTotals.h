#pragma once
// Running totals of counted battle events by (condition type, id): Add sums (held at the int's end),
// Max keeps the larger, Replace overwrites. The spawn events keep one for the battle beside their
// conditions (ConditionCounter), as the record of every count; the quests keep one of their own.

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "game/core/Saturating.h"
#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"

class ConditionTotals {
public:
    using Key = std::pair<SurvivalCompleteType, int>;
    using Entry = std::pair<Key, int>;

    ConditionTotals() { totals_.reserve(kRoom); }

    // Inline for a key met lately (every hit counts a few): the search and the insert are not.
    void Apply(SurvivalCompleteType type, int id, int value, QuestsOperator op) {
        const Key key{type, id};
        const Recent& recent = recent_[RecentSlot(key)];
        if (recent.at >= 0 && recent.key == key) {
            Combine(totals_[static_cast<std::size_t>(recent.at)].second, value, op);
        } else {
            ApplySearched(key, value, op);
        }
    }
    // Every counted key with its total, in key order.
    std::span<const Entry> All() const { return totals_; }
    // The total of that type and id; 0 when never counted.
    int Get(SurvivalCompleteType type, int id) const;
    // Keeps the room: a battle's first count of a key allocates nothing.
    void Clear() {
        totals_.clear();
        Forget();
    }

private:
    // More keys than a battle's types and ids make.
    static constexpr std::size_t kRoom = 256;
    // Every hit counts a few keys in turn: where each was last found, by a hash of the key.
    static constexpr std::size_t kRecent = 8;
    struct Recent {
        Key key{};
        int at = -1;
    };
    static std::size_t RecentSlot(const Key& key) {
        return (static_cast<std::size_t>(key.first) * 31u + static_cast<std::size_t>(key.second)) & (kRecent - 1);
    }
    // Where the key is, or where it would go.
    std::size_t Find(const Key& key) const;
    void ApplySearched(const Key& key, int value, QuestsOperator op);
    static void Combine(int& total, int value, QuestsOperator op) {
        switch (op) {
            case QuestsOperator::Add: total = SaturatingAdd(total, value); break;
            case QuestsOperator::Max: total = std::max(total, value); break;
            case QuestsOperator::Replace: total = value; break;
        }
    }
    // An insert moves the entries after it.
    void Forget() {
        for (Recent& recent : recent_) recent.at = -1;
    }

    // Sorted by key.
    std::vector<Entry> totals_;
    Recent recent_[kRecent];
};
