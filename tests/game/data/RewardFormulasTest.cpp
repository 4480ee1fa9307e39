/*
 * Checks the reward formulas in StaticDatas against worked numbers. The formulas read static
 * tables, so the fixture copies those tables and the random state when it is constructed, lets a
 * test replace them, and puts them back in its destructor. Maps builds the map list from time
 * limits and quality weights. Drops that depend on random draws are made predictable by weights
 * with a single possible outcome or by a chosen seed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/math/Random.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/MapHyper.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/meta/equipment/EquipSystem.h"

namespace {

// The map list and the equipment tables the formulas read, put back after each test.
class RewardFormulasTest : public ::testing::Test {
protected:
    // Runs even when an assertion ends the test early, so later tests see the tables and the
    // random sequence as they were.
    ~RewardFormulasTest() override {
        GameDataManager::BigMapInfos = maps_;
        EquipSystem::RollEquipInfosWighoutS = roll_;
        EquipSystem::EquipLevelUpItemDicByPartType = materials_;
        engine::Random::State() = random_;
    }

    // Maps with these first time limits and quality weights, in list order.
    static void Maps(std::vector<std::pair<int, std::vector<float>>> maps) {
        // Starts a new list, so a second call in one test replaces the maps of the first.
        GameDataManager::BigMapInfos.emplace();
        for (auto& [timeLimit, weights] : maps) {
            auto map = std::make_shared<BigMapInfo>();
            // One default MapHyper is added because the time limit is set on the first one of the
            // list.
            map->Hypers = std::vector<MapHyper>{MapHyper{}};
            map->Hypers->front().TimeLimit = timeLimit;
            map->EquipQualityProb = weights;
            GameDataManager::BigMapInfos->push_back(map);
        }
    }

private:
    // These initialisers run before the test body and so hold the values from before any change.
    decltype(GameDataManager::BigMapInfos) maps_ = GameDataManager::BigMapInfos;
    decltype(EquipSystem::RollEquipInfosWighoutS) roll_ = EquipSystem::RollEquipInfosWighoutS;
    decltype(EquipSystem::EquipLevelUpItemDicByPartType) materials_ = EquipSystem::EquipLevelUpItemDicByPartType;
    engine::RandomState random_ = engine::Random::State();
};

TEST_F(RewardFormulasTest, PassLevelAndPatrolAmountsWithTheDefaults) {
    EXPECT_EQ(StaticDatas::GetPatrolCoin(0, 60), 3000);
    EXPECT_EQ(StaticDatas::GetPatrolCoin(2, 0), 0);
    // The rate is 50 plus 5 per index: index 3 gives 65, times 10 makes 650. At index 0 it is 50
    // times 60, or 3000.
    EXPECT_EQ(StaticDatas::GetPatrolCoin(3, 10), 650);
    EXPECT_EQ(StaticDatas::GetPassLevelExp(0), 2000);
    EXPECT_EQ(StaticDatas::GetPassLevelExp(4), 2800);
    EXPECT_EQ(StaticDatas::GetPassLevelCoin(0), 5000);

    struct Case {
        int index;
        int equips;
    };
    // The count rises at index 4, 9, 14 and so on, and stops at 8: index 33 gives 7, 34 gives 8
    // and 200 still 8. Naming Case in the first element lets the list's type be deduced.
    for (Case c : {Case{0, 1}, {3, 1}, {4, 2}, {8, 2}, {9, 3}, {33, 7}, {34, 8}, {200, 8}}) {
        EXPECT_EQ(StaticDatas::GetPassLevelEquipCount(c.index), c.equips) << "index " << c.index;
    }
    // nearest((5 + 0) / 2) and nearest((5 + 2) / 2): halves go to the even neighbour.
    EXPECT_EQ(StaticDatas::GetPassLevelEquipMaterialCount(0), 2);
    // Index 9 gives 4 under either rounding of 3.5; it is index 0 that tells them apart, since
    // rounding 2.5 upward would give 3.
    EXPECT_EQ(StaticDatas::GetPassLevelEquipMaterialCount(9), 4);
}

TEST_F(RewardFormulasTest, BattleTimeRewardGrowsWithTheThirdsOfTheTimeLimit) {
    Maps({{600, {}}});
    struct Case {
        float second;
        int coins;
    };
    // The full amount is 5000 and a third of the limit is 200. Below one second 70 percent is
    // paid, up to 200 seconds 80, up to 400 seconds 90, then all of it. Seconds are cut to whole
    // numbers, which is why 200.9 still pays 4000.
    for (Case c : {Case{0.5f, 3500}, {1, 4000}, {200.9f, 4000}, {201, 4500}, {401, 5000}, {9000, 5000}}) {
        EXPECT_EQ(StaticDatas::GetBattleRewardCoin(0, c.second), c.coins) << c.second << " s";
    }
    EXPECT_EQ(StaticDatas::GetBattleRewardExp(0, 401), 2000);
}

TEST_F(RewardFormulasTest, BossPartyTicketsFromAThirdOfTheTimeLimit) {
    // A third of 100 is taken as 33, so 33 seconds are enough for the second ticket, while 32.9
    // counts as 32 and gives one.
    Maps({{100, {}}});
    EXPECT_EQ(StaticDatas::GetBattleRewardBossPartyTicketCount(0, 32.9f), 1);
    EXPECT_EQ(StaticDatas::GetBattleRewardBossPartyTicketCount(0, 33), 2);
}

TEST_F(RewardFormulasTest, IndexBeyondTheListUsesTheLastMapButItsOwnBase) {
    Maps({{60, {5, 0}}, {600, {0, 0, 5}}});
    // t = 200 from the last map; the base is the pass-level coin of index 5: 100 * (50 + 25).
    EXPECT_EQ(StaticDatas::GetBattleRewardCoin(5, 250), 6750);
    EXPECT_EQ(StaticDatas::GetBattleRewardBossPartyTicketCount(5, 150), 1);
    EXPECT_EQ(StaticDatas::GetBattleRewardBossPartyTicketCount(-3, 20), 2);  // first map: 60 / 3
    engine::Random::InitState(7);
    // The last map has weight on quality 2 alone, so the result holds for any draw; the first
    // map's weights would give 0.
    EXPECT_EQ(StaticDatas::GetLevelEquipDrop(5).Quality, 2);
}

TEST_F(RewardFormulasTest, EquipDropTakesAnOrdinaryEquipmentAtAWeightedQuality) {
    auto ordinary = std::make_shared<EquipStaticData>();
    ordinary->Id = 1001;
    EquipSystem::RollEquipInfosWighoutS = {ordinary};
    // Only the middle weight is above zero, so each of the twenty draws must land on quality 1,
    // and the single entry in the roll list fixes the item id.
    Maps({{600, {0, 5, 0}}});
    engine::Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        RewardInfo drop = StaticDatas::GetLevelEquipDrop(0);
        EXPECT_EQ(drop.Type, RewardType::Equip);
        EXPECT_EQ(drop.ItemId, 1001);
        EXPECT_EQ(drop.Quality, 1);
    }
    Maps({{600, {}}});
    EXPECT_EQ(StaticDatas::GetLevelEquipDrop(0).Quality, 0);  // no weights: the lowest quality
}

TEST_F(RewardFormulasTest, MaterialDropCountsEachMaterialInFirstDrawnOrder) {
    for (EquipPartType part : {EquipPartType::Weapon, EquipPartType::Clothing, EquipPartType::Necklace,
                               EquipPartType::Belt, EquipPartType::Gloves, EquipPartType::Shoes}) {
        auto item = std::make_shared<EquipLevelUpItem>();
        // The item id encodes the part, so a drop can be traced back: Weapon gives 500 and Shoes
        // 505, as the checks below expect.
        item->Id = 500 + static_cast<int>(part);
        EquipSystem::EquipLevelUpItemDicByPartType[part] = item;
    }
    // A seed whose first three part types are Weapon, Shoes, Weapon.
    int seed = 0;
    // Searching for a seed avoids tying the test to one number. The && operands run in order and
    // stop at the first mismatch, leaving the generator partway, so each try seeds it again.
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (StaticDatas::GetRandomEquipPartType() == EquipPartType::Weapon &&
            StaticDatas::GetRandomEquipPartType() == EquipPartType::Shoes &&
            StaticDatas::GetRandomEquipPartType() == EquipPartType::Weapon) {
            break;
        }
    }
    // The search used up three draws, so the same seed is set once more to make
    // GetLevelMaterialDrop see Weapon, Shoes, Weapon. That merges into two entries with counts 2
    // and 1.
    engine::Random::InitState(seed);
    std::vector<RewardInfo> drop = StaticDatas::GetLevelMaterialDrop(3);
    ASSERT_EQ(drop.size(), 2u);
    EXPECT_EQ(drop[0].Type, RewardType::EquipLevelUpMaterial);
    EXPECT_EQ(drop[0].ItemId, 500);
    EXPECT_EQ(drop[0].Count, 2);
    EXPECT_EQ(drop[1].ItemId, 505);
    EXPECT_EQ(drop[1].Count, 1);

    // A zero or negative count gives an empty list.
    EXPECT_TRUE(StaticDatas::GetLevelMaterialDrop(0).empty());
    EXPECT_TRUE(StaticDatas::GetLevelMaterialDrop(-2).empty());
}

TEST_F(RewardFormulasTest, MissingTablesGiveDefinedResults) {
    GameDataManager::BigMapInfos.reset();
    EquipSystem::RollEquipInfosWighoutS.clear();
    EquipSystem::EquipLevelUpItemDicByPartType.clear();
    // With no map list the rule for less than one second still applies first and pays 3500.
    EXPECT_EQ(StaticDatas::GetBattleRewardCoin(0, 0.5f), 3500);
    // Second 0 already earns the second ticket, so a missing time limit acts like a limit of 0.
    EXPECT_EQ(StaticDatas::GetBattleRewardBossPartyTicketCount(0, 0), 2);
    // An empty roll list still yields a reward, with item id 0 and the lowest quality, whereas
    // drawn parts without a material are left out of the list below.
    RewardInfo drop = StaticDatas::GetLevelEquipDrop(0);
    EXPECT_EQ(drop.ItemId, 0);
    EXPECT_EQ(drop.Quality, 0);
    EXPECT_TRUE(StaticDatas::GetLevelMaterialDrop(4).empty());
}

}  // namespace
