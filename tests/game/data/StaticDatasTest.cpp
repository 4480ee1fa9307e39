/*
 * Checks the process-wide game tunables in StaticDatas: built-in values, the fallback for the data
 * address, rules that ask the rest of the game through replaceable function links, and the table
 * of guide steps. Tests that change a tunable or link use a fixture that saves the state
 * beforehand and restores it afterwards. The guide test only reads and needs no fixture.
 */
#include "game/data/StaticDatas.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Debug.h"

namespace {

// The tunables are process-wide; each test puts back what it changes.
class StaticDatasTest : public ::testing::Test {
protected:
    // GoogleTest runs this even after a fatal assertion, so a failed test does not leak its links
    // into the next one. A test that changes another tunable has to add it here and to Saved.
    void TearDown() override {
        StaticDatas::links = saved_.links;
        StaticDatas::_DataBaseURL = saved_.url;
        StaticDatas::VerifyCodeCount = saved_.verifyCodeCount;
    }

    // The initializers take the snapshot while the fixture is constructed, which happens anew for
    // each test and before its body runs.
    struct Saved {
        StaticDatas::Links links = StaticDatas::links;
        std::optional<std::string> url = StaticDatas::_DataBaseURL;
        int verifyCodeCount = StaticDatas::VerifyCodeCount;
    } saved_;
};

TEST_F(StaticDatasTest, BuiltInDefaults) {
    EXPECT_FLOAT_EQ(StaticDatas::QuicklyBattleTimeScale, 2.0f);
    EXPECT_FLOAT_EQ(StaticDatas::RewardRetryWaitTime, 6.0f);
    EXPECT_EQ(StaticDatas::ConfigDate, "2024-08-11");
    EXPECT_EQ(StaticDatas::PushTips.at(720).size(), 2u);
    EXPECT_EQ(StaticDatas::LevelAssignAirDrop.at(10), DropType::Flashbomb);
    EXPECT_EQ(StaticDatas::LevelAirDropProbDic.size(), 11u);
    // The size check is fatal because index 2 is used right after it.
    ASSERT_EQ(StaticDatas::ChallengeIndexRewards.size(), 3u);
    EXPECT_EQ(StaticDatas::ChallengeIndexRewards[2][1].Type, RewardType::TalentPoint);
    EXPECT_EQ(StaticDatas::MonthCardRechargeReward[3].Count, 80);
    EXPECT_EQ(StaticDatas::ActivityEndDateTime - StaticDatas::ActivityStartDateTime, std::chrono::days{7});
}

TEST_F(StaticDatasTest, DataBaseUrlFallsBackToTheBuiltInAddress) {
    StaticDatas::_DataBaseURL.reset();
    const std::string builtIn = StaticDatas::DataBaseURL();
    EXPECT_FALSE(builtIn.empty());
    StaticDatas::SetDataBaseURL("");
    EXPECT_EQ(StaticDatas::_DataBaseURL, "");  // stored as given
    EXPECT_EQ(StaticDatas::DataBaseURL(), builtIn);
    StaticDatas::SetDataBaseURL("http://10.0.0.2/Datas");
    EXPECT_EQ(StaticDatas::DataBaseURL(), "http://10.0.0.2/Datas");

    // Clears the address set above, so the choice falls back to the built-in ones and depends on
    // the link.
    StaticDatas::_DataBaseURL.reset();
    StaticDatas::links.IsExternalFreeGame = [] { return true; };
    EXPECT_NE(StaticDatas::DataBaseURL(), builtIn);  // the public server instead of the development one
}

TEST_F(StaticDatasTest, RealNameVerify) {
    struct Case {
        int required;
        int playerCount;
        bool expected;
    };
    // A required count of -1 passes for any player count tried here. Otherwise the player's count
    // must be below it: 0 against 1 passes, while 1 against 1 and 0 against 0 do not.
    for (const Case& c : {Case{-1, 0, true}, Case{-1, 5, true}, Case{1, 0, true}, Case{1, 1, false}, Case{0, 0, false}}) {
        StaticDatas::VerifyCodeCount = c.required;
        // The link holds a reference to c and is only good during this pass; the next pass or
        // TearDown replaces it.
        StaticDatas::links.VerifyCodeCount = [&] { return c.playerCount; };
        EXPECT_EQ(StaticDatas::IsRealNameVerify(), c.expected) << c.required << " " << c.playerCount;
    }
}

TEST_F(StaticDatasTest, PlayerStateReadThroughLinks) {
    EXPECT_EQ(StaticDatas::MaxEnergy(), 30);
    bool seniorCard = false;
    StaticDatas::links.IsBugSeniorMonthCard = [&] { return seniorCard; };
    // The flag changes after the link is installed, so the rise from 30 to 50 shows that the link
    // is asked on each call.
    seniorCard = true;
    EXPECT_EQ(StaticDatas::MaxEnergy(), 50);

    bool changed = false;
    StaticDatas::links.ChangedTouchFactor = [&] { return changed; };
    StaticDatas::links.TouchMoveFactor = [] { return 140; };
    // The player's 140 is ignored until the changed flag is set.
    EXPECT_EQ(StaticDatas::TouchMoveFactor(), StaticDatas::DefaultTouchMoveFactorInt);
    changed = true;
    EXPECT_EQ(StaticDatas::TouchMoveFactor(), 140);
}

TEST_F(StaticDatasTest, OnUpdateConfigLogsTheLauncherFailureAndGoesOn) {
    // The capture has to exist before OnUpdateConfig runs in order to see its log entry.
    engine::LogCapture logs;
    bool loaderCalled = false;
    // The exception must be caught inside OnUpdateConfig and logged once, and the loader step must
    // still follow.
    StaticDatas::links.LauncherOnUpdateConfig = [] { throw std::runtime_error("ad sdk gone"); };
    StaticDatas::links.LoaderDoLifeEasy = [&] { loaderCalled = true; };
    StaticDatas::OnUpdateConfig(true);
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception, "ad sdk gone"), 1);
    EXPECT_TRUE(loaderCalled);
}

TEST(GuideStaticDatas, StepsInOrder) {
    const auto& steps = StaticDatas::GuideStaticDatas;
    std::vector<int> ids;
    for (const auto& step : steps) ids.push_back(step.Id);
    // The list is not sorted by id: 130 and 131 stand between 111 and 112, so looking up a step by
    // position would go wrong.
    EXPECT_EQ(ids, (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 130, 131, 112, 113, 114,
                                     115, 116, 117, 118, 119, 120, 121}));
    auto find = [&](int id) -> const GuideStaticData& {
        for (const auto& step : steps) {
            if (step.Id == id) return step;
        }
        // Throwing on an unknown id makes the test fail there, and no reference to a missing step
        // is returned.
        throw std::out_of_range("no step");
    };

    EXPECT_EQ(find(112).PreId, 0);
    EXPECT_EQ(find(109).GuideObject, GuideObject::EquipmentBtn);
    EXPECT_EQ(find(115).GuideObject, GuideObject::EquipmentBtn);
    // Steps 109 and 115 point at the same button; the type of their first condition tells them
    // apart.
    EXPECT_NE(find(109).Conditions.at(0).ConditionType, find(115).Conditions.at(0).ConditionType);
    EXPECT_EQ(find(120).Name, find(121).Name);

    const GuideStaticData& move = find(102);
    EXPECT_TRUE(move.PauseGame);
    EXPECT_EQ(move.PassEventType, GuideObjectEventType::None);
    EXPECT_EQ(move.GuidePrefabPath, "UIAssets/UIPrefabs/Guide/GuideStep2");

    const GuideStaticData& shop = find(106);
    EXPECT_EQ(shop.TriggerEvent, (std::vector<GuideEvent>{GuideEvent::AtOnce, GuideEvent::UpdateMainMenu}));
    ASSERT_EQ(shop.Conditions.size(), 2u);
    EXPECT_EQ(shop.Conditions[1].ConditionType, ConditionType::OpenShopChestTimes);
    EXPECT_EQ(shop.Conditions[1].CompareType, CompareType::Equal);
    // An absent list is distinct from an empty one. This step has only JumpIds, while step 101
    // below has only CloseIds.
    EXPECT_FALSE(shop.CloseIds.has_value());
    EXPECT_EQ(shop.JumpIds, (std::vector<int>{106, 107, 108}));

    EXPECT_EQ(find(131).SpecialAction, GuideSpecialAction::OpenAddUpMonthCardAutoOpen);
    // The prefab number is the id less 100: step 131 uses GuideStep31, as step 102 uses
    // GuideStep2.
    EXPECT_EQ(find(131).GuidePrefabPath, "UIAssets/UIPrefabs/Guide/GuideStep31");
    EXPECT_EQ(find(101).CloseIds, std::vector<int>{101});
    EXPECT_FALSE(find(101).JumpIds.has_value());
}

}  // namespace
