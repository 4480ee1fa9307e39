// The expedition: the refresh price, the star rewards that wait, the random map of a star level and the
// shipped tables.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/object/RuntimeOptions.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/meta/progress/ExpeditionSystem.h"
#include "game/player/UserData.h"

namespace {

// Clears the static state before and after a test, so tables and player blocks set by one cannot
// reach the next. Tests write the tables and the activity block directly, then ask
// ExpeditionSystem.
class Expedition : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        // Tests write through this optional, so it must hold a block after the reset.
        UserData::userActivityData.emplace();
    }
    void TearDown() override { StaticsRegistry::ResetAll(); }
};

TEST_F(Expedition, TheFirstRefreshOfADayIsFreeAndThePriceStopsAtItsCap) {
    // The price grows by 40 per refresh already made: 4 give 160, 5 reach the cap of 200, and 9
    // would give 360 but stay at 200.
    const struct {
        int refreshes, price;
    } cases[] = {{0, 0}, {1, 40}, {4, 160}, {5, 200}, {9, 200}};
    for (const auto& c : cases) {
        UserData::userActivityData->RefreshTimes = c.refreshes;
        EXPECT_EQ(ExpeditionSystem::GetRefreshPrice(), c.price) << c.refreshes;
    }
    // Comes after the loop, which still writes through the block.
    UserData::userActivityData.reset();
    EXPECT_EQ(ExpeditionSystem::GetRefreshPrice(), 0) << "no block";
}

TEST_F(Expedition, AStarRewardWaitsFromExactlyItsStarsUntilClaimed) {
    ExpeditionSystem::ExpeditionStarRewardDic = {{3, {}}, {6, {}}};
    // An absent claimed list counts as nothing claimed. At 6 stars with 3 claimed the second
    // reward still waits; at 9 with both claimed none does.
    const struct {
        int stars;
        std::optional<std::vector<int>> claimed;
        bool waits;
    } cases[] = {{2, std::nullopt, false}, {3, std::nullopt, true}, {3, std::vector<int>{3}, false},
                 {6, std::vector<int>{3}, true}, {9, std::vector<int>{3, 6}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        UserData::userActivityData->ExpeditionTotalStar = c.stars;
        UserData::userActivityData->GotStarRewardIndexs = c.claimed;
        EXPECT_EQ(ExpeditionSystem::HasStarCanGet(), c.waits);
    }
}

TEST_F(Expedition, ARandomMapComesFromItsStarLevel) {
    // Must run before the table is created below.
    EXPECT_EQ(ExpeditionSystem::GetRandomBigMapId(1), 0) << "no map table";
    auto map = [](int id) {
        auto info = std::make_shared<BigMapInfo>();
        info->Id = id;
        return info;
    };
    // Three different gaps give 0: no table, a level with an empty list, and a level with no key.
    GameDataManager::ExpeditionInfoDicListByGroupId.emplace();
    (*GameDataManager::ExpeditionInfoDicListByGroupId)[1] = {map(11), map(12)};
    (*GameDataManager::ExpeditionInfoDicListByGroupId)[2] = {};
    EXPECT_EQ(ExpeditionSystem::GetRandomBigMapId(2), 0) << "an empty level";
    EXPECT_EQ(ExpeditionSystem::GetRandomBigMapId(0), 0) << "a level without an entry";
    std::set<int> seen;
    // If both maps are equally likely, 64 draws miss one with a chance of 1 in 2^63, so the exact
    // comparison is stable.
    for (int i = 0; i < 64; ++i) seen.insert(ExpeditionSystem::GetRandomBigMapId(1));
    EXPECT_EQ(seen, (std::set<int>{11, 12}));
}

TEST_F(Expedition, TheCardsOfTheBlockReadAsRecords) {
    // The second card has text where a number belongs, so only the first survives.
    UserData::userActivityData->CachedExpeditionCards = std::vector<JsonValue>{
        nlohmann::json::parse(R"({"Star":2,"BigMapId":7,"OverrideRewards":[{"Type":"Coin","Count":5}]})"),
        nlohmann::json::parse(R"({"Star":"many"})")};
    const auto cards = ExpeditionSystem::CachedExpeditionCards();
    ASSERT_EQ(cards.size(), 1u) << "an unreadable card is left out";
    EXPECT_EQ(cards[0].Star, 2);
    EXPECT_EQ(cards[0].BigMapId, 7);
    ASSERT_TRUE(cards[0].OverrideRewards);
    EXPECT_EQ((*cards[0].OverrideRewards)[0].Count, 5);
}

// Without the fixture, this test resets the statics itself at both ends.
TEST(ExpeditionTables, TheShippedTablesLoadOnceWithTheirLargestStarTotal) {
    StaticsRegistry::ResetAll();
    engine::RuntimeOptions options;
    options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
    engine::Runtime runtime(options);
    engine::LogCapture logs;
    ExpeditionSystem::LoadStaticDatas();
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning) + logs.Count(engine::LogLevel::Error), 0);
    // Compared as texts, a key such as 9 would rank above 12.
    EXPECT_EQ(ExpeditionSystem::ExpeditionTotalStarMax, 12) << "the keys are numbers, not texts";
    ASSERT_FALSE(ExpeditionSystem::ExpeditionShopInfo.empty());
    for (const auto& row : ExpeditionSystem::ExpeditionShopInfo) EXPECT_GT(row->Cost, 0) << row->Id;
    // The same address after a second load shows that the rows were not rebuilt.
    const auto* first = ExpeditionSystem::ExpeditionShopInfo.front().get();
    ExpeditionSystem::LoadStaticDatas();
    EXPECT_EQ(ExpeditionSystem::ExpeditionShopInfo.front().get(), first) << "a loaded table is kept";
    StaticsRegistry::ResetAll();
}

}  // namespace
