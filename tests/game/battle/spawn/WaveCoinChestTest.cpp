// The coin chest a row end gives.

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "WaveFixture.h"

namespace wavetest {
namespace {

// Lets the spawner run short rows to their end and reads the drops the fixture records in place of
// real props. Rows without enemies end by their 200 ms duration alone, and the wave count tells
// which one has just ended. The later checks call SpawnCoinChest directly, without waiting for a
// row.
TEST_F(WaveTest, ACoinChestComesOnlyForATwoEntryRangeAndIsWorthTheRoll) {
    struct Case {
        std::vector<int> coins;
        bool chest;
    };
    const Case cases[] = {{{5, 5}, true}, {{3, 9}, true}, {{5}, false}, {{1, 2, 3}, false}, {{}, false}};
    std::vector<std::shared_ptr<AgentSpawnInfo>> rows;
    for (const Case& c : cases) {
        auto row = Row(0, 100, 200);
        row->Coins = c.coins;
        rows.push_back(row);
    }
    // A ten-minute row follows the last case, so the spawner still has one to go on to when that
    // case ends.
    rows.push_back(Row(0, 100, 600000));
    Start(rows);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // Emptied before each wait, so whatever is found afterwards belongs to row i.
        dropped.clear();
        ASSERT_TRUE(RunUntil([&] { return world->CurrentWaveCount == static_cast<int>(i) + 1; }, 120));
        const Case& c = cases[i];
        ASSERT_EQ(dropped.size(), c.chest ? 1u : 0u);
        if (!c.chest) continue;
        EXPECT_EQ(dropped[0].id, SpawnEventSystem::CoinBagPropId);
        EXPECT_GE(dropped[0].value, c.coins[0]);
        EXPECT_LE(dropped[0].value, c.coins[1]);
        EXPECT_TRUE(dropped[0].tip);
        // In front of the hero's feet by a metre, give or take half a metre each way.
        const engine::Vector3 offset = dropped[0].at - hero->FeetPosition() - engine::Vector3(0, 0, 1);
        EXPECT_LE(std::abs(offset.x), 0.5f);
        EXPECT_LE(std::abs(offset.z), 0.5f);
    }
    // The roll spreads over the range and stays in it.
    std::set<int> values;
    // With 200 rolls over three values a missing one is next to impossible, and the set shows that
    // both ends, 3 and 5, are included.
    for (int i = 0; i < 200; ++i) {
        dropped.clear();
        SpawnEventSystem::SpawnCoinChest(engine::Vector3::zero, 3, 5);
        ASSERT_EQ(dropped.size(), 1u);
        values.insert(dropped[0].value);
    }
    EXPECT_EQ(values, (std::set<int>{3, 4, 5}));
}

TEST_F(WaveTest, WithoutTheCoinBagRowNoChestDropsAndNothingFails) {
    Start({Row(0, 100, 600000)});
    GameDataManager::PropInfoDict->erase(SpawnEventSystem::CoinBagPropId);
    // The range 5 to 5 is one that gives a chest in the first case above, so the missing record
    // alone keeps it away.
    SpawnEventSystem::SpawnCoinChest(engine::Vector3::zero, 5, 5);
    EXPECT_TRUE(dropped.empty());
}

}  // namespace
}  // namespace wavetest
