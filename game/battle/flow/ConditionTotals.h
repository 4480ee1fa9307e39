#pragma once
// Running totals of counted battle events by (condition type, id): Add sums (held at the int's end),
// Max keeps the larger, Replace overwrites. The spawn events keep one for the battle beside their
// conditions (ConditionCounter), as the record of every count; the quests keep one of their own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"

class ConditionTotals {
public:
    using Key = std::pair<SurvivalCompleteType, int>;
    using Entry = std::pair<Key, int>;

    ConditionTotals() {
        codes_.reserve(kRoom);
        totals_.reserve(kRoom);
    }

    void Apply(SurvivalCompleteType type, int id, int value, QuestsOperator op);
    // Every counted key with its total, in key order.
    std::span<const Entry> All() const { return totals_; }
    // The total of that type and id; 0 when never counted.
    int Get(SurvivalCompleteType type, int id) const;
    // Keeps the room: a battle's first count of a key allocates nothing.
    void Clear() {
        codes_.clear();
        totals_.clear();
        recent_.fill(0);
    }

private:
    // More keys than a battle's types and ids make.
    static constexpr std::size_t kRoom = 256;
    // The key as one number in the same order.
    static std::uint64_t Code(SurvivalCompleteType type, int id) {
        return (std::uint64_t{static_cast<std::uint32_t>(type) ^ 0x80000000u} << 32) |
               (static_cast<std::uint32_t>(id) ^ 0x80000000u);
    }
    // Where the key is, or where it would go.
    std::size_t Find(std::uint64_t code) const;

    // Sorted by key, side by side.
    std::vector<std::uint64_t> codes_;
    std::vector<Entry> totals_;
    // Places found lately by a hash of the key, plus one (0: none); a hit counts several keys in turn.
    mutable std::array<std::uint32_t, 64> recent_{};
};
