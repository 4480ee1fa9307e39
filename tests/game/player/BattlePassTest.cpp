/*
 * Checks how a battle pass season is put together from server replies and JSON tables, and when
 * its red dots show. The fixture writes the tables into a temporary resource folder and then
 * starts a runtime on it. Most tests turn JSON text into a reply, install it into the static user
 * data and read the season back from there, while the reward-dot test fills in a season by hand.
 * The statics are reset around each test.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/JsonRecordIO.h"
#include "game/player/UserData.h"
#include "game/player/GameRpcResponse.h"

namespace {

namespace fs = std::filesystem;

// Season one's mission table (a daily and a weekly quest) and reward table in the resources.
class BattlePass : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        // The random suffix gives each test its own folder, so runs at the same time do not
        // overwrite each other's tables.
        base_ = fs::temp_directory_path() / ("battlepass-test-" + std::to_string(std::random_device{}()));
        Write("Datas/Activity/BattlePassMission.json", R"([{"Id":1,"AcceptType":1},{"Id":2,"AcceptType":3}])");
        Write("Datas/Activity/BattlePassSeasonOne.json", R"([{"Level":1}])");
        engine::RuntimeOptions options;
        options.resourceRoot = base_ / "resources";
        options.persistentDataPath = base_ / "persistent";
        runtime_ = std::make_unique<engine::Runtime>(options);
    }
    void TearDown() override {
        // The runtime goes first, because its resource and persistent paths lie in the folder
        // deleted below.
        runtime_.reset();
        StaticsRegistry::ResetAll();
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ignored;
        fs::remove_all(base_, ignored);
    }
    void Write(const std::string& name, const std::string& text) const {
        const fs::path path = base_ / "resources" / name;
        // An output stream does not create missing folders, so they are made first.
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before anything loads it.
        std::ofstream(path, std::ios::binary) << text;
    }
    static GameRpcResponse Reply(const std::string& text) {
        return json_record::ReadRecord<GameRpcResponse>(json_record::ParseJson(text, "reply"), "reply");
    }

    fs::path base_;
    std::unique_ptr<engine::Runtime> runtime_;
};

TEST_F(BattlePass, SeasonOneIsBuiltFromTheQuestsAndShopBlocksAndIsExpired) {
    UserData::ReplaceAllBlocks(Reply(R"({
        "ShopData":{"IsBuyBattlePassSeasonOneLow":true},
        "Quests":{"BattlePassMission":{"Kill":{"1":{"Id":1,"QuestsState":2},"2":{"Id":2,"QuestsState":2}}},
                  "BattlePassSeasonOne":{"1":{"Level":1,"GrowthStateMid":2}}},
        "Activity":{"BattlePassLevel":3}})"));
    const UserBattlePassData* season = UserData::GetUserBattlePassData();
    // Stops the test before the lines below would dereference a null season.
    ASSERT_NE(season, nullptr);
    EXPECT_EQ(season->Id, -1);
    EXPECT_TRUE(season->IsExpired);
    EXPECT_EQ(season->Level, 3);
    EXPECT_TRUE(season->IsBuyLow);
    // Both missions sit under the "Kill" group in the reply and end up in one dictionary.
    EXPECT_EQ(season->MissionDict.size(), 2u);
    ASSERT_TRUE(season->GrowthFundStaticDatas);
    // Expired: its finished missions show no dot, its reward still does.
    bool daily = false, weekly = false, reward = false;
    EXPECT_TRUE(season->GetRedDot(daily, weekly, reward));
    EXPECT_FALSE(daily);
    EXPECT_FALSE(weekly);
    EXPECT_TRUE(reward);
}

// Mission 1 is finished; its progress record says kind 3, but the table says 1, so the daily dot
// lights and the weekly one does not. Mission 9 is finished too, but the table has no row for it,
// so it lights neither.
TEST_F(BattlePass, MissionDotsFollowTheStaticKindOfFinishedMissions) {
    UserData::UpdateFromResponse(Reply(R"({"Activity":{"BattlePass":{"Id":4,"MissionDataId":"BattlePassMission",
        "Mission":{"Kill":{"1":{"Id":1,"AcceptType":3,"QuestsState":2},"2":{"Id":2,"QuestsState":1},"9":{"Id":9,"QuestsState":2}}}}}})"));
    const UserBattlePassData* season = UserData::GetUserBattlePassData();
    ASSERT_NE(season, nullptr);
    EXPECT_EQ(season->Id, 4);
    ASSERT_EQ(season->MissionDict.size(), 3u) << "the server's own missions are kept";
    bool daily = false, weekly = false, reward = false;
    EXPECT_TRUE(season->GetRedDot(daily, weekly, reward));
    EXPECT_TRUE(daily) << "the table's kind counts, not the progress record's";
    EXPECT_FALSE(weekly) << "mission 2 is not finished; mission 9 has no record";
    EXPECT_FALSE(reward);
}

// At level 3 the cell of level 2 is reached and the cell of level 4 is not. The only claimable
// state in the reached cell belongs to the low tier, so owning the senior tier alone shows no dot.
// At level -1 no cell is reached, and without a fund there are no cells to look at.
TEST_F(BattlePass, RewardDotNeedsAReachedCellOfABoughtTier) {
    UserBattlePassData season;
    season.Level = 3;
    season.IsBuySenior = true;
    season.GrowthFund = std::map<int, GrowthFundTypeInfo>{
        {2, {2, GrowthState::Gotted, GrowthState::CanGet, GrowthState::Gotted}},
        {4, {4, GrowthState::CanGet, GrowthState::Default, GrowthState::Default}}};
    EXPECT_FALSE(season.GetRewardRedDot());
    season.IsBuyLow = true;
    EXPECT_TRUE(season.GetRewardRedDot());
    season.Level = -1;
    EXPECT_FALSE(season.GetRewardRedDot());
    season.Level = 3;
    season.GrowthFund.reset();
    EXPECT_FALSE(season.GetRewardRedDot());
}

TEST_F(BattlePass, TableNamesFromTheServerMustBePlain) {
    for (const char* name : {"../x", "a/b", "a.b", ""}) EXPECT_FALSE(UserBattlePassData::IsPlainTableName(name)) << name;
    EXPECT_TRUE(UserBattlePassData::IsPlainTableName("BattlePass_S2"));

    Write("x.json", R"([{"Id":1,"AcceptType":1}])");
    engine::LogCapture logs;
    UserData::UpdateFromResponse(Reply(R"({"Activity":{"BossPartyCount":2,
        "BattlePass":{"Id":4,"MissionDataId":"../x","GrowthDataId":"a/b"}}})"));
    // A refused name costs only its own table. The boss party count from the same block is still
    // read.
    ASSERT_TRUE(UserData::userActivityData) << "the block still installs";
    EXPECT_EQ(UserData::BossPartyCount, 2);
    const UserBattlePassData* season = UserData::GetUserBattlePassData();
    ASSERT_NE(season, nullptr);
    EXPECT_TRUE(season->MissionStaticDataDic.empty());
    EXPECT_FALSE(season->GrowthFundStaticDatas);
    // One warning for each refused name, even though the season has been read back since.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "refused the table name \"../x\""), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "refused the table name \"a/b\""), 1);
}

}  // namespace
