/*
 * Checks a table that hands out integer keys for stored values and gives freed keys out again once
 * it has grown to reuseThreshold. Below that size Add moves on to the next fresh key; from there
 * on the key freed last is used first. Amount follows the number of filled slots, not the
 * capacity. Reads of empty slots and of keys outside the table give a default value instead of
 * failing.
 */
#include "game/core/IntDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Table = PNet::IntDictionary<std::string>;

// A table grown to the reuse threshold.
Table AtThreshold() {
    // Fills keys 0 to reuseThreshold - 1, so the next fresh key equals reuseThreshold.
    Table table(32);
    for (int i = 0; i < Table::reuseThreshold; ++i) table.Add("v");
    return table;
}

TEST(IntDictionary, BelowTheThresholdFreedKeysAreNotReused) {
    Table table(32);
    const int a = table.Add("a");
    table.Add("b");
    table.Remove(a);
    // Key 0 is free again, but the table is still small, so the next fresh key 2 is given.
    EXPECT_EQ(table.Add("c"), 2);
    EXPECT_EQ(table.Amount, 2);
}

TEST(IntDictionary, AtTheThresholdTheLastFreedKeyComesFirst) {
    Table table = AtThreshold();
    table.Remove(5);
    table.Remove(9);
    EXPECT_EQ(table.Add("x"), 9);
    EXPECT_EQ(table.Add("y"), 5);
    EXPECT_EQ(table.Add("z"), Table::reuseThreshold);
    EXPECT_EQ(table[5], "y");
    EXPECT_EQ(table.Amount, Table::reuseThreshold + 1);
}

TEST(IntDictionary, RemovingAnEmptySlotChangesNothing) {
    Table table = AtThreshold();
    table.Remove(3);
    table.Remove(3);
    EXPECT_EQ(table.Amount, Table::reuseThreshold - 1);
    EXPECT_EQ(table.Add("again"), 3);
    EXPECT_EQ(table.Add("fresh"), Table::reuseThreshold);  // 3 was freed once, so it is handed out once
    table.Remove(Table::reuseThreshold + 50);  // beyond the table
    EXPECT_EQ(table.Amount, Table::reuseThreshold + 1);
}

TEST(IntDictionary, StoringUnderAKeyGrowsTheTableAndTakesTheKeyBack) {
    Table table(32);
    for (int i = 0; i < 32; ++i) table.Add(std::to_string(i));
    table.Add(40, "forty");
    // Keys 0 to 31 were filled, and key 40 needs 41 slots. Slots 32 to 39 now exist but stay
    // empty, so 33 values are counted.
    EXPECT_EQ(table.Capacity(), 41);
    EXPECT_TRUE(table.HasValue(40));
    EXPECT_FALSE(table.HasValue(35));
    EXPECT_EQ(table.Amount, 33);

    Table big = AtThreshold();
    big.Remove(7);
    big.Add(7, "back");
    EXPECT_EQ(big.Amount, Table::reuseThreshold);
    EXPECT_EQ(big.Add("next"), Table::reuseThreshold);  // 7 is no longer free
}

TEST(IntDictionary, ReadsOfEmptyOrMissingSlotsGiveTheDefault) {
    Table table(4);
    table.Add("zero");
    table.Add("one");
    table.Remove(1);
    // Starts with other text to show that a failed lookup also overwrites the output.
    std::string value = "stale";
    struct Case {
        int key;
        bool found;
    };
    // In order: a filled slot, a freed one, one not yet used and a key below the range.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{-1, false}}) {
        EXPECT_EQ(table.TryGetValue(c.key, value), c.found) << c.key;
        EXPECT_EQ(value, c.found ? "zero" : "") << c.key;
        EXPECT_EQ(table.HasValue(c.key), c.found) << c.key;
        EXPECT_EQ(table[c.key], c.found ? "zero" : "") << c.key;
    }
}

TEST(IntDictionary, EnumeratesFilledSlotsInKeyOrder) {
    Table table(4);
    table.Add("first");
    table.Add("gap");
    table.Add("third");
    table.Remove(1);
    std::vector<std::string> seen(table.begin(), table.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
    std::vector<std::string> again;
    for (const std::string& value : table) again.push_back(value);
    EXPECT_EQ(again, seen);
    table.Clear();
    EXPECT_TRUE(table.begin() == table.end());
    EXPECT_EQ(table.Amount, 0);
}

}  // namespace
