// Missions and sign-ins on the local server: quests claimed once from finished, with their activity
// points; activity chests by the table's thresholds; the daily sign-in, the login days, the 14-day days
// and the newbie final chest, each against the player's own counts.
#include <functional>

#include <gtest/gtest.h>

#include "tests/apps/local-server/TestClient.h"

namespace local_server_test {
namespace {

using json = nlohmann::json;

class LocalServerMissions : public ::testing::Test {
protected:
    void SetUp() override {
        c.LoginDevice("device-missions-0001");
        ASSERT_FALSE(c.Rpc("get_user_datas").is_null());
    }
    void Edit(const std::function<void(json&)>& change) { EditStoredBlocks(s.dataDir, change); }
    json Buy(const char* product, const json& payload) {
        return c.Rpc("purchase", {{"productName", product}, {"payload", payload.dump()}, {"source", "test"}});
    }
    static json Granted(const json& reply) { return json::parse(reply["Payload"].get<std::string>()); }

    RunningServer s{"missions"};
    Client c = s.NewClient();
};

TEST_F(LocalServerMissions, AQuestIsClaimedOnceFromFinishedAndAddsItsActivityPoints) {
    Edit([](json& b) {
        b["Quests"]["Quests"]["Kill"]["1"]["QuestsState"] = 2;
        b["Quests"]["NewbieSeven"]["Map"]["1"] = {{"Id", 1}, {"QuestsState", 2}, {"Progress", 1}};
        b["Quests"]["NewbieSeven"]["Kill"]["2"] = {{"Id", 2}, {"QuestsState", 1}, {"Progress", 0}};
    });
    const struct {
        int id;
        const char* group;
        bool ok;
        const char* points;
        int pointsAfter;
    } steps[] = {{1, "Quests", true, "ActivityLevelDaily", 20},      {1, "Quests", false, "ActivityLevelDaily", 20},
                 {1, "NewbieSeven", true, "ActivityLevelNewbie", 100}, {2, "NewbieSeven", false, "ActivityLevelNewbie", 100},
                 {1, "Other", false, "ActivityLevelNewbie", 100}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.id) + step.group);
        auto r = c.Rpc("claim_quest_reward", {{"questId", step.id}, {"questGroup", step.group}});
        EXPECT_EQ(r["IsSuccess"], step.ok);
        EXPECT_EQ(r["Activity"][step.points], step.pointsAfter);
    }
    auto last = c.Rpc("get_user_datas");
    EXPECT_EQ(last["Quests"]["Quests"]["Kill"]["1"]["QuestsState"], 4);
    EXPECT_EQ(last["Quests"]["NewbieSeven"]["Map"]["1"]["QuestsState"], 4);
    EXPECT_EQ(last["Currencies"]["Coin"], 100);
    EXPECT_EQ(last["Currencies"]["Diamond"], 20);
}

TEST_F(LocalServerMissions, AChestOfTheTableIsClaimedOnceItsThresholdIsReached) {
    Edit([](json& b) { b["Activity"]["ActivityLevelDaily"] = 60; });
    const struct {
        int chest;
        bool ok;
    } steps[] = {{40, false}, {60, true}, {60, false}, {20, true}, {100, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.chest);
        auto r = c.Rpc("claim_chest_reward", {{"chestType", "Daily"}, {"chestId", step.chest}, {"source", "s"}});
        EXPECT_EQ(r["IsSuccess"], step.ok);
    }
    auto last = c.Rpc("get_user_datas");
    EXPECT_EQ(last["Activity"]["ActivityLevelDailyChestList"], json::array({60, 20}));
    EXPECT_EQ(last["Currencies"]["Diamond"], 10);
    EXPECT_EQ(last["Currencies"]["Coin"], 100);
}

TEST_F(LocalServerMissions, TheDailySignInTakesTheNextDayOnceADayAndTheLastDayByItsProduct) {
    auto first = Buy("SigninItem", 0);
    EXPECT_EQ(first["IsSuccess"], true);
    EXPECT_EQ(first["ShopData"]["LoginRewardTimes"], 1);
    EXPECT_EQ(Granted(first)[0]["Count"], 100);
    EXPECT_EQ(Buy("SigninItem", 1)["IsSuccess"], false) << "once a day";
    Edit([](json& b) {
        b["ShopData"]["LastLoginRewardData"] = "2000-01-01T08:00:00";
        b["ShopData"]["LoginRewardTimes"] = 6;
    });
    EXPECT_EQ(Buy("SigninItem", 6)["IsSuccess"], false) << "the last day is the large item's";
    EXPECT_EQ(Buy("SevenSignReward", 5)["IsSuccess"], false) << "not the claimed count";
    auto large = Buy("SevenSignReward", 6);
    EXPECT_EQ(large["IsSuccess"], true);
    EXPECT_EQ(large["ShopData"]["LoginRewardTimes"], 7);
}

TEST_F(LocalServerMissions, TheLoginDaysRewardWrapsItsCycleOnceADay) {
    Edit([](json& b) { b["ShopData"]["DaysRewardTimes"] = 4; });
    EXPECT_EQ(Buy("DaysReward", 0)["IsSuccess"], false) << "today's entry is 4 mod 3";
    auto r = Buy("DaysReward", 1);
    EXPECT_EQ(r["IsSuccess"], true);
    EXPECT_EQ(Granted(r).size(), 2u) << "the gift bag's contents";
    EXPECT_EQ(r["ShopData"]["DaysRewardTimes"], 5);
    EXPECT_EQ(Buy("DaysReward", 2)["IsSuccess"], false);
}

TEST_F(LocalServerMissions, AFourteenDayDayIsClaimedOnceReached) {
    Edit([](json& b) { b["Activity"]["Activities"]["1001"] = {{"Id", 1001}, {"Days", 2}}; });
    const struct {
        int day;
        bool ok;
    } steps[] = {{3, false}, {2, true}, {2, false}, {1, true}, {0, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.day);
        EXPECT_EQ(Buy("ActivitySigninItem", {{"activityId", 1001}, {"day", step.day}})["IsSuccess"], step.ok);
    }
    EXPECT_EQ(Buy("ActivitySigninItem", {{"activityId", 7}, {"day", 1}})["IsSuccess"], false);
    EXPECT_EQ(c.Rpc("get_user_datas")["Currencies"]["Coin"], 3000);
}

TEST_F(LocalServerMissions, TheNewbieFinalChestWantsItsThresholdOnce) {
    Edit([](json& b) { b["Activity"]["ActivityLevelNewbie"] = 699; });
    EXPECT_EQ(Buy("NewbieSevenChoiceSEquips", 4)["IsSuccess"], false);
    Edit([](json& b) { b["Activity"]["ActivityLevelNewbie"] = 700; });
    auto r = Buy("NewbieSevenChoiceSEquips", 4);
    EXPECT_EQ(r["IsSuccess"], true);
    EXPECT_EQ(r["Activity"]["ActivityNewbieChestList"], json::array({700}));
    EXPECT_EQ(Buy("NewbieSevenChoiceSEquips", 4)["IsSuccess"], false);
}

}  // namespace
}  // namespace local_server_test
