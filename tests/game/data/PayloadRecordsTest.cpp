/*
 * Reads small records of table rows, server replies and web page messages from JSON, mostly with a
 * single call to ReadRecord each. The samples give only some members, so the tests show both that
 * keys match member names and what an absent member becomes: its default value, an empty optional
 * or an empty container. Enums are given by name throughout. One record is written back to check
 * its number.
 */
#include <gtest/gtest.h>

#include "game/data/ActivityData.h"
#include "game/data/ActivityLoginReward.h"
#include "game/data/AnnouncementData.h"
#include "game/data/DropEqipment.h"
#include "game/data/GamePageData.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/MinorPlayTimeLimitInfo.h"
#include "game/data/PlayerInfo.h"
#include "game/data/RechargeMonthCard.h"
#include "game/data/RewardData.h"
#include "game/data/RoleLevelBuff.h"
#include "game/data/SoundData.h"
#include "game/data/TimeReward.h"
#include "game/data/TopUserLoginTips.h"
#include "game/data/TrackerEventData.h"

namespace {

using json_record::ReadRecord;
using nlohmann::json;
using namespace UI::WebViewPopup;

TEST(PayloadRecords, TablesAndRepliesReadByMemberName) {
    // ReadTable takes a JSON array and gives one record per element. The reward leaves out Level,
    // which then reads as 1 and not 0.
    auto days = json_record::ReadTable<ActivityLoginReward>(
        json::parse(R"([{"ID": 2, "Count": 1, "Reward": [{"Type": "Coin", "Count": 500}]}])"),
        "Datas/Activity/LuckyReward");
    EXPECT_EQ((*days[0].Reward)[0].Type, RewardType::Coin);
    EXPECT_EQ((*days[0].Reward)[0].Level, 1);

    auto drop = ReadRecord<DropEqipment>(json::parse(R"({"EquipQuality": "Purple2", "Probability": 0.5, "PropID": 3})"),
                                         "Datas/BossPartyDropProbaility[0]");
    EXPECT_EQ(drop.EquipQuality, EquipQuality::Purple2);

    // The end time does not fit in 32 bits, so the member and the reader must both carry a 64-bit
    // integer; a narrower one would change the value.
    auto card = ReadRecord<RechargeMonthCard>(json::parse(R"({"MonthCardNowPeriodEndTime": 1767225600000})"),
                                              "UserActivityData.RechargeMonthCard");
    EXPECT_EQ(card.MonthCardNowPeriodEndTime, 1767225600000);

    auto window = ReadRecord<MinorPlayTimeLimitInfo>(
        json::parse(R"({"StartTime": "20:00:00", "StopTime": "21:00:00", "Holidays": [20260101]})"), "TimeLimit");
    EXPECT_EQ(window.StopTime, "21:00:00");
    EXPECT_EQ(*window.Holidays, std::vector<int>{20260101});

    // Only Time is given, and the absent nested Reward stays an empty optional instead of becoming
    // a default reward.
    TimeReward timed = ReadRecord<TimeReward>(json::parse(R"({"Time": 60})"), "Datas/Maps[0].TimeRewards[0]");
    EXPECT_FALSE(timed.Reward);
    EXPECT_EQ(ReadRecord<TopUserLoginTips>(json::parse(R"({"UserName": "A"})"), "tips").UserName, "A");
    // With just Name present, RealName answers that name.
    EXPECT_EQ(ReadRecord<RoleLevelBuff>(json::parse(R"({"Name": "狂暴"})"), "buff").RealName(), "狂暴");
}

TEST(PayloadRecords, WebPagePayloadsKeepTheirDefaultsAndAnyValues) {
    // Volume defaults to 1, so a message that names only the sound plays at full value and not at
    // 0; loop defaults to false.
    auto sound = ReadRecord<SoundData>(json::parse(R"({"soundName": "click"})"), "PlaySound");
    EXPECT_FLOAT_EQ(sound.volume, 1.0f);
    EXPECT_FALSE(sound.loop);

    // Parameters keep their JSON values as they are, so a number, an array and a string can sit in
    // one object. The array is compared as JSON and not as text.
    auto page = ReadRecord<GamePageData>(
        json::parse(R"({"pageName": "Shop", "parameters": {"tab": 2, "ids": [1, 2], "name": "x"}})"), "OpenPage");
    EXPECT_EQ((*page.parameters)["ids"], json::parse("[1, 2]"));
    // Left out, parameters stays an empty optional, which a user must test before dereferencing.
    auto tracked = ReadRecord<TrackerEventData>(json::parse(R"({"eventName": "open"})"), "Track");
    EXPECT_FALSE(tracked.parameters);

    // Unlike the optionals above, tags and extraData are usable at once when the input lacks them:
    // they are simply empty.
    AnnouncementData notice = ReadRecord<AnnouncementData>(json::parse(R"({"id": "n1"})"), "Announcement");
    EXPECT_TRUE(notice.tags.empty());
    EXPECT_TRUE(notice.extraData.empty());
    // The enum name is resolved at both levels, in the activity and inside its list of rewards.
    auto activity = ReadRecord<ActivityData>(
        json::parse(R"({"type": "Recharge", "rewards": [{"type": "Item", "amount": 3}], "startTime": 1700000000})"),
        "Activity");
    EXPECT_EQ(activity.type, ActivityType::Recharge);
    EXPECT_EQ(activity.rewards[0].type, ActivityRewardType::Item);

    // This goes the other way: a record filled in code is written, and its time must come out as a
    // plain number under the member's name.
    PlayerInfo player;
    player.loginTime = 1700000000;
    EXPECT_EQ(json_record::WriteRecord(player)["loginTime"], 1700000000);
    EXPECT_EQ(ReadRecord<RewardData>(json::parse(R"({"rewardAmount": 5})"), "Reward").rewardAmount, 5);
}

}  // namespace
