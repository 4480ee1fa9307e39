/*
 * Feeds JSON replies into the static player records and checks what the readers make of them. Text
 * goes through `Reply` into a `GameRpcResponse`, then through `ReplaceAllBlocks` (login) or
 * `UpdateFromResponse` (any later reply) into the optional blocks of `UserData`; the assertions
 * read those blocks directly, through getters, or through `UserLevelSystem`. Some tests skip the
 * reply and fill a block by hand. As all this state is static, the fixture resets it on both sides
 * of a test, and within a test each update builds on the one before.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "game/core/Extensions.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/player/UserData.h"
#include "game/player/UserLevelSystem.h"
#include "game/player/GameRpcResponse.h"

namespace {

// Takes the same two steps for all tests here: text to JSON, then JSON to the typed record.
// Malformed test text would therefore fail here, before any block of `UserData` is touched.
GameRpcResponse Reply(const std::string& text) {
    return json_record::ReadRecord<GameRpcResponse>(json_record::ParseJson(text, "reply"), "reply");
}

class RecordBlocks : public ::testing::Test {
protected:
    // The records are static and outlive the fixture object, so without this reset a test would
    // start with the blocks of whichever test ran before it.
    void SetUp() override { StaticsRegistry::ResetAll(); }
    void TearDown() override { StaticsRegistry::ResetAll(); }
};

// Runs on freshly reset statics with no block present, so each reading must cope with an absent
// block. Two defaults are easy to confuse: the main weapon is -1 here, while an equipment block
// with an empty slot 0 gives 0.
TEST_F(RecordBlocks, BeforeTheLoginEveryReadingGivesItsDefault) {
    EXPECT_EQ(UserData::Coin(), 0);
    EXPECT_EQ(UserData::ServerEnergy(), 0);
    EXPECT_EQ(UserData::MainEquipId, -1);
    EXPECT_EQ(UserData::GetMainEquipId(), -1);
    EXPECT_EQ(UserData::OpenBigMapIndex, 0);
    EXPECT_EQ(UserLevelSystem::UserLevel(), 1);
    EXPECT_EQ(UserLevelSystem::UserLevelSurplusExp(), 0);
    EXPECT_EQ(UserData::SeniorMonthCardEndTime(), DateTime());
    EXPECT_EQ(UserData::LowMonthCardDays(DateTime(2026, 3, 1)), 0);
    EXPECT_TRUE(UserData::RMBBuyGiftIndexTimes().empty());
    EXPECT_EQ(UserData::FristRechargeList(), nullptr);
    // Readings whose block the game once dereferenced unchecked.
    EXPECT_FALSE(UserData::IsBuyHalloween());
    EXPECT_FALSE(UserData::IsBuyChristmas());
    EXPECT_EQ(UserData::ExpeditionRemainADCount(), 0);
    EXPECT_EQ(UserData::GetUserBattlePassData(), nullptr);
    EXPECT_EQ(UserData::SummerTicket(), 0);
    EXPECT_EQ(UserData::SummerPoint(), 0);
    EXPECT_EQ(UserData::AddFriendApplyingList(), nullptr);
    EXPECT_EQ(UserData::FriendGetEnergyCount(), 0);
    EXPECT_EQ(UserData::CumulativeRecharge(), 0.0f);
    // The two map modes differ without a map block. A challenge map above the passed index counts
    // as unlocked, with no upper limit, whereas a hopeless map must also lie within the opened
    // index, which is 0 here, so map 2 is locked.
    EXPECT_EQ(UserData::GetChallengeMapState(1, 2), UserData::ChallengeMapState::Unlocked);
    EXPECT_EQ(UserData::GetHopelessMapState(2), UserData::ChallengeMapState::Locked);
}

// Each reply replaces the blocks it carries whole and leaves the others; the login replaces them all.
TEST_F(RecordBlocks, AReplyReplacesTheBlocksItCarriesWhole) {
    const std::string full = R"({"IsSuccess":true,
        "Currencies":{"Coin":500,"Diamond":40,"ReliveCoin":2,"Energy":30},
        "Stats":{"UserLevel":3,"UserLevelSurplusExp":100,"lastOfflineTime":"2026-03-01T08:00:00"},
        "ShopData":{"IsBugSeniorMonthCard":true,"PurchaseRecords":[{"productId":"qx_a","amount":600},{"productId":"qx_b","amount":3000}]},
        "Quests":{"Quests":{"Kill":{"101":{"Id":101,"AcceptType":"Daily","QuestsState":2,"Progress":5}}}},
        "Equips":{"AllEquipDic":{"7":{"Id":7,"EquipId":3001}},"EquippedDic":{"0":7}},
        "Activity":{"BossPartyCount":4,"LastBattlePassData":{"Id":5,"Name":"prev"}},
        "Maps":{"OpenBigMapIndex":3,"PassedBigMapIndex":2},
        "Friends":{"FriendGetEnergyCount":2}})";
    UserData::ReplaceAllBlocks(Reply(full));
    EXPECT_EQ(UserData::Coin(), 500);
    EXPECT_EQ(UserData::Diamond, 40);
    EXPECT_EQ(UserData::ReliveCoin, 2);
    EXPECT_EQ(UserData::ServerEnergy(), 30);
    EXPECT_EQ(UserLevelSystem::UserLevel(), 3);
    EXPECT_TRUE(UserData::IsBugSeniorMonthCard);
    // Amounts are held in hundredths: 600 + 3000 = 3600, which reads as 36.0.
    EXPECT_FLOAT_EQ(UserData::CumulativeRecharge(), 36.0f);
    // Resolved in two steps: slot 0 of `EquippedDic` holds the instance id 7, and `AllEquipDic`
    // maps instance 7 to `EquipId` 3001.
    EXPECT_EQ(UserData::MainEquipId, 3001);
    EXPECT_EQ(UserData::BossPartyCount, 4);
    EXPECT_EQ(UserData::OpenBigMapIndex, 3);
    EXPECT_EQ(UserData::FriendGetEnergyCount(), 2);

    // No `Coin` (a lower-case `coin` is another member): 0, not the 500 held before.
    UserData::UpdateFromResponse(Reply(R"({"Currencies":{"coin":7,"Diamond":1}})"));
    EXPECT_EQ(UserData::Coin(), 0);
    EXPECT_EQ(UserData::Diamond, 1);
    // The energy was 30 before. It shares the currencies block with `Coin`, so a reply that
    // carries the block without `Energy` drops the old value too.
    EXPECT_EQ(UserData::ServerEnergy(), 0);
    EXPECT_EQ(UserLevelSystem::UserLevel(), 3) << "the statistics block was not in the reply";
    EXPECT_EQ(UserData::MainEquipId, 3001);

    // A shop block with two purchases replaces the one that had them too.
    UserData::UpdateFromResponse(Reply(R"({"ShopData":{"PurchaseRecords":[{"amount":64800},{"amount":100}]}})"));
    // 64800 + 100 = 64900 hundredths give 649.0. The earlier 36.0 is not added, because purchase
    // records are replaced with their block and not accumulated.
    EXPECT_FLOAT_EQ(UserData::CumulativeRecharge(), 649.0f);
    EXPECT_FALSE(UserData::IsBugSeniorMonthCard);

    // An activity block with only the previous season shows that season.
    UserData::UpdateFromResponse(Reply(R"({"Activity":{"LastBattlePassData":{"Id":9,"Level":2}}})"));
    // With no current season in the block, the getter falls back to `LastBattlePassData`. The
    // pointer is asserted first because the next line dereferences it.
    ASSERT_NE(UserData::GetUserBattlePassData(), nullptr);
    EXPECT_EQ(UserData::GetUserBattlePassData()->Id, 9);
    EXPECT_EQ(UserData::BossPartyCount, 0);

    // A login reply without a block leaves it absent.
    UserData::ReplaceAllBlocks(Reply(R"({"Currencies":{"Coin":1}})"));
    EXPECT_EQ(UserData::Coin(), 1);
    // The optional itself is empty, not merely filled with zeros, and the level then reads as its
    // default of 1. This is where the login differs from `UpdateFromResponse`, which left the
    // statistics alone above.
    EXPECT_FALSE(UserData::userStatsData);
    EXPECT_EQ(UserLevelSystem::UserLevel(), 1);
    EXPECT_EQ(UserData::MainEquipId, -1);
    EXPECT_EQ(UserData::OpenBigMapIndex, 0);
}

TEST_F(RecordBlocks, QuestMapsFlattenIntoTheRecordSharingTheirEntries) {
    // The static table is itself optional and empty after the reset, so it has to be created
    // before an entry can be stored. It is filled ahead of the reply so that the merged quest 101
    // can be linked to its record.
    GameDataManager::SurvivalQuestsStaticDataDic.emplace();
    auto known = std::make_shared<SurvivalQuestsStaticData>();
    known->Id = 101;
    (*GameDataManager::SurvivalQuestsStaticDataDic)[101] = known;

    // Enum values arrive by name or by number, both as map keys and as fields. Here `Kill` and `1`
    // are condition types, `Daily` and 3 accept types, and 2 and `Doing` quest states.
    UserData::UpdateFromResponse(Reply(R"({"Quests":{"Quests":{
        "Kill":{"101":{"Id":101,"AcceptType":"Daily","QuestsState":2,"Progress":5}},
        "1":{"102":{"Id":102,"AcceptType":3,"QuestsState":"Doing","Progress":1}}}}})"));
    // A reference to the static map, not a copy, so the checks further down see the outcome of
    // each later reply without fetching it again.
    auto& flat = UserData::SurvivalQuestsDynamicInfoDic;
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_EQ(flat.at(101)->AcceptType, AcceptType::Daily);
    EXPECT_EQ(flat.at(101)->QuestsState, QuestsState::Finished);
    EXPECT_EQ(flat.at(101)->Progress, 5);
    EXPECT_EQ(flat.at(101)->StaticData, known);
    EXPECT_EQ(flat.at(102)->AcceptType, AcceptType::Weekly);
    EXPECT_EQ(flat.at(102)->QuestsState, QuestsState::Doing);
    EXPECT_EQ(flat.at(102)->StaticData, nullptr) << "a quest the table lacks is still listed";
    // A claim on the flat map is a claim on the block.
    flat.at(101)->QuestsState = QuestsState::Rewarded;
    // Both maps hold shared pointers to the same entry, so the state set through the flat map
    // shows up in the nested block. Copying entries while flattening would break this.
    EXPECT_EQ(UserData::userQuestsData->Quests->at(SurvivalCompleteType::Kill).at(101)->QuestsState, QuestsState::Rewarded);

    // No `Quests` keeps the entries; an empty one empties them.
    UserData::UpdateFromResponse(Reply(R"({"Quests":{"NewbieSeven":{}}})"));
    EXPECT_EQ(flat.size(), 2u);
    UserData::UpdateFromResponse(Reply(R"({"Quests":{"Quests":{}}})"));
    EXPECT_TRUE(flat.empty());

    // The same id under two condition types: the last one is kept, the others stay, and it is logged.
    engine::LogCapture logs;
    UserData::UpdateFromResponse(Reply(R"({"Quests":{"Quests":{
        "Level":{"7":{"Id":7,"Progress":1},"8":{"Id":8}},"Kill":{"7":{"Id":7,"Progress":9}}}}})"));
    ASSERT_EQ(flat.size(), 2u);
    // `Level` offers quest 7 with progress 1 and `Kill` offers it with 9; the 9 survives. Quest 8
    // makes up the second of the two entries.
    EXPECT_EQ(flat.at(7)->Progress, 9);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Quest 7 is listed twice"), 1);
}

TEST_F(RecordBlocks, LevelCurveAndBar) {
    // The cost is not one straight line: levels 1 to 3 cost 1200 times the level, level 4 costs
    // 2400 times 4, and level 10 costs 4800 times 10.
    const struct {
        int level;
        int exp;
    } cases[] = {{1, 1200}, {2, 2400}, {3, 3600}, {4, 9600}, {10, 48000}};
    for (const auto& c : cases) EXPECT_EQ(UserLevelSystem::GetUserLevelExp(c.level), c.exp) << c.level;

    // A statistics block without a level counts as level 1, so the bar has something to divide by.
    UserData::userStatsData = UserStatsData{};
    UserData::userStatsData->UserLevelSurplusExp = 600;
    EXPECT_EQ(UserLevelSystem::UserLevel(), 1);
    // 600 surplus experience over the 1200 that level 1 needs gives half a bar.
    EXPECT_FLOAT_EQ(UserLevelSystem::LevelProgress(), 0.5f);
}

TEST_F(RecordBlocks, MonthCardsCountTheirDays) {
    UserData::userShopData = UserShopData{};
    // Aliases the block in place, so the edits below take effect on the next reading without
    // another reply.
    auto& shop = *UserData::userShopData;
    shop.IsBugLowMonthCard = true;
    shop.BugLowMonthData = "2026-03-01T15:30:00";
    // Thirty days on is March 31, 15:30. The low card counts calendar dates and ignores the hour:
    // March 30 gives 1, the end date itself 0, and the day after -1, so a negative result means
    // the card has run out.
    const struct {
        int month, day, days;
    } low[] = {{3, 1, 30}, {3, 30, 1}, {3, 31, 0}, {4, 1, -1}};
    for (const auto& c : low) {
        EXPECT_EQ(UserData::LowMonthCardDays(DateTime(2026, c.month, c.day, 9)), c.days) << c.month << "/" << c.day;
    }
    EXPECT_EQ(UserData::LowMonthCardEndTime(), DateTime(2026, 3, 31, 15, 30));
    UserData::SetNow(DateTime(2026, 3, 30, 23, 59));
    // Only 15 hours 31 minutes remain at 23:59 on March 30, yet the result is 1, since the dates
    // differ by one.
    EXPECT_EQ(UserData::LowMonthCardDays(), 1) << "counted on the game clock";

    // The senior card ends at the later of purchase + 30 days and the server's end.
    shop.IsBugSeniorMonthCard = true;
    shop.BugSeniorMonthData = "2026-03-01T00:00:00";
    const DateTime byPurchase = DateTime(2026, 3, 31);
    // Turns a local time into the server's form, milliseconds since the Unix epoch in UTC. A tick
    // is 100 ns, hence the division by 10000.
    auto ms = [](DateTime local) { return (local.ToUniversalTime().Ticks() - DateTime::UnixEpochTicks) / 10000; };
    shop.SeniorMonthCardEndTime = ms(DateTime(2026, 4, 10, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(UserData::SeniorMonthCardEndTime(), Extensions::ToLocalDateTime(shop.SeniorMonthCardEndTime));
    // From noon on April 8 to midnight on April 10 is 36 hours, which counts as 1 day. The senior
    // card thus counts whole elapsed days, where the low card's date difference would give 2.
    EXPECT_EQ(UserData::SeniorMonthCardDays(DateTime(2026, 4, 8, 12, 0, 0, 0, DateTimeKind::Local)), 1);
    shop.SeniorMonthCardEndTime = ms(DateTime(2026, 3, 20, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(UserData::SeniorMonthCardEndTime(), byPurchase);
    // An hour past the end still reads 0, not -1, unlike the low card.
    EXPECT_EQ(UserData::SeniorMonthCardDays(byPurchase + std::chrono::hours(1)), 0);
}

TEST_F(RecordBlocks, RechargeSinceAStartCountsLaterPurchasesOnly) {
    UserData::UpdateFromResponse(Reply(R"({"ShopData":{"PurchaseRecords":[
        {"amount":600,"purchaseTime":"2026-03-01T00:00:00"},{"amount":3000,"purchaseTime":"2026-03-05T00:00:00"}]}})"));
    // Midnight on March 2 falls between the two purchases, so only the 3000 of March 5 counts,
    // giving 30.0, while the unrestricted total stays 36.0.
    const std::int64_t march2 = (DateTime(2026, 3, 2).Ticks() - DateTime::UnixEpochTicks) / 10000;
    EXPECT_FLOAT_EQ(UserData::CumulativeLimitTimeRecharge(march2), 30.0f);
    EXPECT_FLOAT_EQ(UserData::CumulativeRecharge(), 36.0f);
}

// An empty slot, a slot holding 0 and a weapon in slot 1 alone all give 0. If slot 0 names an
// instance missing from `AllEquipDic`, as 8 does, that id is returned unchanged.
TEST_F(RecordBlocks, MainWeaponComesFromSlotZero) {
    const struct {
        const char* equips;
        int id;
    } cases[] = {
        {R"({"EquippedDic":{}})", 0},
        {R"({"EquippedDic":{"0":0}})", 0},
        {R"({"EquippedDic":{"0":7},"AllEquipDic":{"7":{"Id":7,"EquipId":3001}}})", 3001},
        {R"({"EquippedDic":{"0":8},"AllEquipDic":{"7":{"Id":7,"EquipId":3001}}})", 8},
        {R"({"EquippedDic":{"1":7},"AllEquipDic":{"7":{"Id":7,"EquipId":3001}}})", 0},
    };
    for (const auto& c : cases) {
        // Each reply carries the equipment block whole, so no case sees the equipment of the one
        // before.
        UserData::UpdateFromResponse(Reply(std::string(R"({"Equips":)") + c.equips + "}"));
        EXPECT_EQ(UserData::MainEquipId, c.id) << c.equips;
    }
}

TEST_F(RecordBlocks, ChallengeAndHopelessMapStates) {
    using S = UserData::ChallengeMapState;
    UserData::UpdateFromResponse(Reply(R"({"Maps":{"PassedChallengeMapIndexDic":{"1":3},
        "RewardedChallengeMapIndexDic":{"1":[2]},"PassedHopelessMapIndex":2,"OpenHopelessMapIndex":4,
        "RewardedHopelessMapIndex":[1]}})"));
    // Rewarded takes precedence over passed: map 2 of group 1 lies below the passed index 3 but is
    // in the rewarded list. Group 2 has no entry and counts as passed up to 0, so index 0 is
    // passed and index 1 unlocked.
    const struct {
        int group, index;
        S state;
    } challenge[] = {{1, 2, S::Rewarded}, {1, 3, S::Passed}, {1, 4, S::Unlocked}, {2, 1, S::Unlocked}, {2, 0, S::Passed}};
    for (const auto& c : challenge) EXPECT_EQ(UserData::GetChallengeMapState(c.group, c.index), c.state) << c.group << "/" << c.index;
    // Passed reaches to 2 and opened to 4, so 3 and 4 are unlocked and 5 is locked.
    const struct {
        int index;
        S state;
    } hopeless[] = {{1, S::Rewarded}, {2, S::Passed}, {3, S::Unlocked}, {4, S::Unlocked}, {5, S::Locked}};
    for (const auto& c : hopeless) EXPECT_EQ(UserData::GetHopelessMapState(c.index), c.state) << c.index;
}

TEST_F(RecordBlocks, AuraExpiresOnTheSecondAfterItsLength) {
    // The start is in milliseconds, the length in minutes and the current time in seconds. The 999
    // ms are cut off: 1700000000 + 60 * 60 = 1700003600 is the last second still valid.
    const AuraData aura{1, 1700000000999};
    EXPECT_FALSE(aura.IsExpired(60, 1700003600));
    EXPECT_TRUE(aura.IsExpired(60, 1700003601));
    EXPECT_FALSE(aura.IsExpired(0, 1800000000)) << "no expiry";
}

TEST_F(RecordBlocks, OwnedItemsAndTheSummerTicket) {
    UserData::UpdateFromResponse(Reply(R"({"Activity":{"UserProps":{"55":{"PropId":55,"Count":3}},
        "SummerSurfData":{"TicketPropId":55,"Points":12},"Defense":{"DailyRewardAvailable":true}}})"));
    // The ticket count is found indirectly: `TicketPropId` names item 55, whose `Count` in
    // `UserProps` is 3.
    EXPECT_EQ(UserData::SummerTicket(), 3);
    EXPECT_EQ(UserData::SummerPoint(), 12);
    const auto& props = *UserData::userActivityData->UserProps;
    EXPECT_EQ(props.at(55).IconPath(), "") << "an item without a record has no icon";
    EXPECT_EQ(props.at(55).RealName(), "");
    // `auto` makes a copy, so setting the claim time below leaves the stored block alone. A
    // nonzero claim time overrides the server's flag, which is still true.
    auto defense = *UserData::userActivityData->Defense;
    EXPECT_TRUE(defense.IsDailyRewardAvailable());
    defense.DailyRewardClaimTime = 1;
    EXPECT_FALSE(defense.IsDailyRewardAvailable());
}

}  // namespace
