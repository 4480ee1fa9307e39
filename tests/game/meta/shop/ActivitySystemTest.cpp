// The activities: when one runs and how long it has left, the current one of a kind, the battle pass
// within a level, the tables loaded from files, the merge of a server block, the draws, and the month
// card with its ad tickets.
#include <optional>
#include <string>
#include <vector>

#include "game/data/ScreenArguments.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "tests/game/meta/shop/ShopFixture.h"

namespace {

// Now is 2025-01-31 12:00 (the fixture's game clock).
constexpr const char* kYesterday = "2025-01-30T12:00:00";
constexpr const char* kTomorrow = "2025-02-01T12:00:00";
constexpr const char* kNextWeek = "2025-02-07T12:00:00";
constexpr const char* kLastWeek = "2025-01-24T12:00:00";

class Activities : public ShopTest {
protected:
    // The returned reference is to the row stored in the table, not to the local, so a caller can
    // go on to set fields such as BattlePassLowProductId on it. The default window, yesterday to
    // tomorrow, is open at the fixture's noon.
    static ActivitySummaryInfo& Summary(int id, ActivityType type, const char* start = kYesterday, const char* end = kTomorrow) {
        ActivitySummaryInfo summary;
        summary.Id = id;
        summary.Type = type;
        summary.StartTime = start;
        summary.EndTime = end;
        return ActivitySystem::ActivitySummaryInfos.emplace_back(summary);
    }
    // This finds or creates the player's record for the id. Calling it again keeps the other
    // fields, such as BattlePassExp or Mission, but overwrites both times, so Data(1) with no
    // times clears an own window set earlier.
    static ActivityData& Data(int id, const char* start = "", const char* end = "") {
        auto& activities = test_records::ActivityBlock().Activities;
        if (!activities) activities.emplace();
        ActivityData& data = (*activities)[id];
        data.Id = id;
        data.StartTime = start;
        data.EndTime = end;
        return data;
    }
};

TEST_F(Activities, TheOwnWindowDecidesWhenSetElseTheSummarysAndOneNotStartedIsEnded) {
    // The own window counts when both of its ends are readable and set. With only an end given,
    // yesterday, the summary's window is used and the activity still runs. An own window from
    // tomorrow to next week does count, and since now lies before its start the activity is
    // reported as ended although the summary is open.
    const struct Case {
        const char* name;
        const char* ownStart;
        const char* ownEnd;
        bool summary;
        const char* summaryEnd;
        bool ended;
    } cases[] = {
        {"own unset, summary around now", "", "", true, kTomorrow, false},
        {"own at the minimum date-time", "0001-01-01T00:00:00", "0001-01-01T00:00:00", true, kTomorrow, false},
        {"own passed, summary open", kLastWeek, kYesterday, true, kTomorrow, true},
        {"own starts tomorrow", kTomorrow, kNextWeek, true, kTomorrow, true},
        {"own around now, summary passed", kYesterday, kTomorrow, true, kYesterday, false},
        {"own end only: the summary decides", "", kYesterday, true, kTomorrow, false},
        {"own unset, summary passed", "", "", true, kYesterday, true},
        {"no summary", "", "", false, kTomorrow, true},
        {"own text unreadable: unset", "someday", "never", true, kTomorrow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share id 1, so the previous case's summary row has to go first. Otherwise the
        // "no summary" case would still find one.
        ActivitySystem::ActivitySummaryInfos.clear();
        if (c.summary) Summary(1, ActivityType::SWeapon, kLastWeek, c.summaryEnd);
        EXPECT_EQ(ActivitySystem::IsActivityEnd(Data(1, c.ownStart, c.ownEnd)), c.ended);
    }
}

TEST_F(Activities, TheCurrentActivityIsTheFirstRunningOneOfItsKindInTableOrder) {
    // Rows 5, 7 and 8 share a kind, and row 6 is of another kind, to show that the kind is
    // compared.
    Summary(5, ActivityType::SWeapon);
    Summary(6, ActivityType::SRole);
    Summary(7, ActivityType::SWeapon);
    Summary(8, ActivityType::SWeapon);
    EXPECT_EQ(ActivitySystem::GetCurrentActivity(ActivityType::SWeapon), nullptr) << "the player has none";
    // The player's records are added in the order 8, 7, 6, the reverse of the table. The answer 7
    // therefore comes from the table's order and not from the order of the records, and row 5 is
    // passed over because the player has no record for it.
    Data(8);
    Data(7);
    Data(6);
    ASSERT_NE(ActivitySystem::GetCurrentActivity(ActivityType::SWeapon), nullptr);
    EXPECT_EQ(ActivitySystem::GetCurrentActivity(ActivityType::SWeapon)->Id, 7);
    // Only the own window of 7 is closed here. Its summary row is still open, so the search must
    // look at the player's record and not just at the table.
    Data(7, kLastWeek, kYesterday);
    EXPECT_EQ(ActivitySystem::GetCurrentActivity(ActivityType::SWeapon)->Id, 8) << "an ended one is passed over";
    EXPECT_EQ(ActivitySystem::GetCurrentActivity(ActivityType::CNewYear), nullptr);
}

TEST_F(Activities, TheRemainingTimeIsDaysHoursAndMinutesOrTheMarker) {
    // From noon to 14:00 is two hours, which gives 0 days, 02 hours and 00 minutes. Hours and
    // minutes are padded to two digits, days are not.
    Summary(1, ActivityType::SWeapon, kLastWeek, "2025-01-31T14:00:00");
    EXPECT_EQ(ActivitySystem::GetActivityEndTime(1), "0天02时00分") << "no data: the summary's end";
    // The own end is 1 day, 3 hours, 5 minutes and 30 seconds away. The seconds are dropped, not
    // rounded up, and the own end wins over the summary's 14:00.
    Data(1, kYesterday, "2025-02-01T15:05:30");
    EXPECT_EQ(ActivitySystem::GetActivityEndTime(1), "1天03时05分");
    Data(1, kLastWeek, kYesterday);
    EXPECT_EQ(ActivitySystem::GetActivityEndTime(1), "0天02时00分") << "an own end passed: the summary's";
    // With the summary's end also in the past and the own window cleared by the next call, no end
    // lies ahead, so the marker is returned. Id 99, which has neither a record nor a summary,
    // gives the same marker.
    ActivitySystem::ActivitySummaryInfos.front().EndTime = kYesterday;
    Data(1);
    EXPECT_EQ(ActivitySystem::GetActivityEndTime(1), Texts::PPkey_RemainTimeUnlimited);
    EXPECT_EQ(ActivitySystem::GetActivityEndTime(99), Texts::PPkey_RemainTimeUnlimited);
}

TEST_F(Activities, AConfiguredEndIsOpenUntilItsSecondAndAMalformedOneIsNotOpen) {
    const DateTime noon = UserData::Now();
    // The two nullopt values mean different things: in end, no end is configured and the result is
    // the unlimited marker; in left, the offer is not open. A readable end has a dash between date
    // and time, so the row with a space there is malformed, as are 30 February and the empty text.
    const struct Case {
        std::optional<std::string> end;
        int secondsAfterNoon;
        std::optional<std::string> left;
    } cases[] = {
        {std::nullopt, 0, std::string(Texts::PPkey_RemainTimeUnlimited)},
        {"2025-01-31-23:59:59", 0, "0天11时59分"},
        {"2025-01-31-23:59:59", 43198, "0天00时00分"},
        {"2025-01-31-23:59:59", 43199, std::nullopt},
        {"2025-01-31-23:59:59", 50000, std::nullopt},
        {"2025-02-02-13:01:00", 0, "2天01时01分"},
        {"2025-01-31 23:59:59", 0, std::nullopt},
        {"2025-02-30-00:00:00", 0, std::nullopt},
        {"", 0, std::nullopt},
    };
    engine::LogCapture logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end.value_or("none"));
        // Noon plus 43198 seconds is 23:59:58, one second before the end, so the offer is still
        // open although the text shows zero minutes. Plus 43199 is 23:59:59 itself, and the offer
        // is closed from that second on.
        UserData::SetNow(noon + std::chrono::seconds(c.secondsAfterNoon));
        EXPECT_EQ(ActivitySystem::GetActivityEndTime(c.end), c.left) << c.secondsAfterNoon;
    }
    // The count covers the whole loop. Ends that have merely passed return nullopt too, but they
    // log nothing, so a caller cannot tell the two apart by the result alone.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 3) << "each malformed end is logged";
}

TEST_F(Activities, BattlePassExperienceWithinALevelSubtractsTheLevelsBefore) {
    // The second number of each row is the experience that level needs: 100, 150 and 200.
    ActivitySystem::ValidActivityBattlePassStaticDataDic[1] = {{1, 100, {}}, {2, 150, {}}, {3, 200, {}}};
    EXPECT_EQ(ActivitySystem::BattlePassExpSwitch(1, 3), 0) << "no data";
    Data(1).BattlePassExp = 400;
    // The result is the total less the needs of the levels below the one asked for. For level 3
    // that is 400 - 100 - 150 = 150, and for level 2 it is 400 - 100 = 300. Level 0 has nothing
    // below it and keeps 400. Level 9 is past the table, so all three needs are taken off, 400 -
    // 450 = -50, and the result is not held at zero.
    const struct Case {
        int level;
        int exp;
    } cases[] = {{3, 150}, {2, 300}, {1, 400}, {0, 400}, {9, -50}};
    for (const Case& c : cases) EXPECT_EQ(ActivitySystem::BattlePassExpSwitch(1, c.level), c.exp) << c.level;
    EXPECT_EQ(ActivitySystem::BattlePassExpSwitch(2, 3), 0);
}

TEST_F(Activities, AnEntryPastTheEndOfItsListIsNone) {
    ActivityShopInfo first;
    first.Id = 10;
    ActivityShopInfo second;
    second.Id = 11;
    // The second argument of the lookup is a position in this list and not the row's Id: position
    // 1 finds the row with Id 11. Position 2, position -1 and an activity without a list all give
    // null.
    ActivitySystem::ValidActivityShopStaticDataDic[1] = {first, second};
    ActivitySystem::ValidActivityBattlePassStaticDataDic[1] = {{1, 100, {}}};
    ASSERT_NE(ActivitySystem::GetActivityShopInfo(1, 1), nullptr);
    EXPECT_EQ(ActivitySystem::GetActivityShopInfo(1, 1)->Id, 11);
    EXPECT_EQ(ActivitySystem::GetActivityShopInfo(1, 2), nullptr);
    EXPECT_EQ(ActivitySystem::GetActivityShopInfo(1, -1), nullptr);
    EXPECT_EQ(ActivitySystem::GetActivityShopInfo(2, 0), nullptr);
    EXPECT_EQ(ActivitySystem::GetActivityBattlePassInfo(1, 1), nullptr);
}

TEST_F(Activities, TheTablesOfEachSummaryLoadUnderItsId) {
    // A summary's Key is the prefix of its table names, while its Id is the key they are stored
    // under: AlphaMission.json ends up under 3. Beta has no files, so nothing is stored for 4.
    Write("Activity/ActivitySummaryInfos", R"([{"Id": 3, "Key": "Alpha", "Type": "SWeapon"}, {"Id": 4, "Key": "Beta"}])");
    Write("Activity/AlphaMission", R"([{"Id": 1, "Desc": "first"}, {"Id": 2}, {"Id": 1, "Desc": "later"}])");
    Write("Activity/AlphaDayRewards", R"([{"Day": 1, "Rewards": [{"Type": "Coin", "Count": 5}]}])");
    Write("Activity/AlphaBattlePass", R"([{"Level": 1, "exp": 100}])");
    Write("Activity/AlphaShop", R"([{"Id": 1, "PlayId": "p"}])");
    // The gift packs are picked by id, not by position, since 11012 stands first in the file.
    // Where an id repeats, the first row wins, the opposite of the quests above, where the later
    // row does.
    Write("Activity/ChristmasGiftPack", R"([{"Id": 11012, "Des": "new year"}, {"Id": 11011, "Des": "first"}, {"Id": 11011, "Des": "second"}])");
    Write("Activity/CNewYearShop", R"([{"Id": 1}])");
    Write("Activity/MonthCardRechargeReward", R"([{"Type": "SVIP", "Name": "super"}])");
    engine::LogCapture logs;
    ActivitySystem::LoadStaticDatas();

    // This must be an ASSERT, because the at(3) below would throw if the table had not been
    // loaded.
    ASSERT_EQ(ActivitySystem::ValidActivityMissionStaticDataDic.count(3), 1u);
    const auto& missions = ActivitySystem::ValidActivityMissionStaticDataDic.at(3);
    EXPECT_EQ(missions.size(), 2u);
    EXPECT_EQ(missions.at(1)->Desc, "later") << "a repeated quest keeps the later row";
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "repeats quest 1"), 1);
    EXPECT_EQ(ActivitySystem::GetActivityDayRewardInfos(3)->size(), 1u);
    EXPECT_EQ(ActivitySystem::GetActivityBattlePassInfos(3)->size(), 1u);
    EXPECT_EQ(ActivitySystem::GetActivityShopInfo(3, 0)->PlayId, "p");
    EXPECT_EQ(ActivitySystem::GetActivityBattlePassInfos(4), nullptr) << "a table that does not exist is skipped";
    ASSERT_TRUE(ActivitySystem::ChristmasGift && ActivitySystem::CNewYearGift);
    EXPECT_EQ(ActivitySystem::ChristmasGift->Des, "first");
    EXPECT_EQ(ActivitySystem::MonthCardRechargeRewardDic.at(MonthCardRechargeRewardType::SVIP).Name, "super");

    // The New Year tables are read once; the others again.
    Write("Activity/CNewYearShop", R"([{"Id": 1}, {"Id": 2}])");
    // With no summaries left, the second load must drop the quest tables of activity 3 and not
    // just add to them. The New Year shop still has its one row although its file now holds two.
    Write("Activity/ActivitySummaryInfos", "[]");
    ActivitySystem::LoadStaticDatas();
    EXPECT_EQ(ActivitySystem::CNewYearShopStaticDatas.size(), 1u);
    EXPECT_TRUE(ActivitySystem::ValidActivityMissionStaticDataDic.empty());
}

TEST_F(Activities, AServerBlockFillsTheActivityQuestsAndBattlePassesOfThePlayerRecord) {
    auto quest = std::make_shared<SurvivalQuestsStaticData>();
    quest->Id = 1;
    // The quest table must be in place before UpdateDatas runs, as it decides which quests are
    // merged. Only activity 7 gets one.
    ActivitySystem::ValidActivityMissionStaticDataDic[7][1] = quest;
    const auto progress = [](int id) {
        auto p = std::make_shared<SurvivalQuestsDynamicInfo>();
        p->Id = id;
        p->Progress = 3;
        return p;
    };
    // The server groups quests by completion type and then by id. The merged record drops the
    // outer level, so quest 1 is found directly under activity 7.
    Data(7).Mission = std::map<SurvivalCompleteType, std::map<int, std::shared_ptr<SurvivalQuestsDynamicInfo>>>{
        {SurvivalCompleteType::Kill, {{1, progress(1)}}}};
    Data(7).BattlePass = std::map<int, GrowthFundTypeInfo>{{2, GrowthFundTypeInfo{2, GrowthState::CanGet}}};
    Data(8).Mission = Data(7).Mission;  // no mission table: not merged

    ActivitySystem::UpdateDatas(&test_records::ActivityBlock());

    ASSERT_EQ(UserData::ActivitiesDynamicInfoDic.count(7), 1u);
    const auto& merged = UserData::ActivitiesDynamicInfoDic.at(7);
    ASSERT_EQ(merged.count(1), 1u);
    EXPECT_EQ(merged.at(1)->Progress, 3);
    // The merged entry points to the very same row as the quest table, which links the player's
    // progress to the quest's static data.
    EXPECT_EQ(merged.at(1)->StaticData, quest);
    EXPECT_EQ(UserData::ActivitiesDynamicInfoDic.count(8), 0u);
    EXPECT_EQ(UserData::ActivitiesBattlePassInfoDic.at(7).at(2).GrowthStateLeft, GrowthState::CanGet);
    EXPECT_TRUE(test_records::ActivityBlock().S1BattlePassData) << "then the block's own battle-pass rebuild";
}

TEST_F(Activities, ADrawPaysItsRewardsAndOpensTheBigChest) {
    std::vector<ChestStyle> opened;
    int currency = 0;
    // The chest event carries the reward list and the chest style. Both draws hand over the single
    // reward they were given, so the ten-fold draw does not multiply the list.
    EventDispatcher::AddEventListener(Texts::EventOpenOpenChestUI,
                                      EventHandler<std::vector<RewardInfo>, ChestStyle>(this, [&](std::vector<RewardInfo> r, ChestStyle s) {
                                          EXPECT_EQ(r.size(), 1u);
                                          opened.push_back(s);
                                      }));
    GameEventManager::AddEventListener(GameEvents::UpdateCurrency, EventHandler<CurrencyType>(this, [&](CurrencyType) { ++currency; }));
    RewardInfo diamonds;
    diamonds.Type = RewardType::Diamond;
    diamonds.Count = 10;
    ActivitySystem::DoOpenBigChestOnce(ActivityType::SWeapon, {diamonds});
    EXPECT_TRUE(ActivitySystem::IsActivityOpenBox);
    // The flag is cleared by hand so that the second draw has to set it again. Without this the
    // check after the ten-fold draw would pass on the first draw's value.
    ActivitySystem::IsActivityOpenBox = false;
    ActivitySystem::DoOpenBigChestTenTimes(ActivityType::SRole, {diamonds});
    EXPECT_TRUE(ActivitySystem::IsActivityOpenBox);
    EXPECT_EQ(opened, (std::vector<ChestStyle>{ChestStyle::Big, ChestStyle::Big}));
    EXPECT_EQ(currency, 2) << "paid with the currency refreshed";
}

TEST_F(Activities, ABattlePassPurchaseIsAnnouncedForTheRunningActivitiesOfThatTier) {
    // The tier comes from the column in which the product id is found, not from the text of the
    // id. Activity 2 has "low" in its senior column and is therefore announced as senior. One
    // purchase can announce several activities.
    Summary(1, ActivityType::SWeapon).BattlePassLowProductId = "low";
    Summary(2, ActivityType::SWeapon).BattlePassSeniorProductId = "low";
    // The product id matches here as well, but the summary's window closed yesterday and Data(3)
    // gives no window of its own, so nothing is announced for 3.
    Summary(3, ActivityType::SWeapon, kLastWeek, kYesterday).BattlePassLowProductId = "low";
    Data(1);
    Data(2);
    Data(3);
    std::vector<std::string> heard;
    EventDispatcher::AddEventListener(Texts::EventBuyActBattlePassLow,
                                      EventHandler<int>(this, [&](int id) { heard.push_back("low " + std::to_string(id)); }));
    EventDispatcher::AddEventListener(Texts::EventBuyActBattlePassSenior,
                                      EventHandler<int>(this, [&](int id) { heard.push_back("senior " + std::to_string(id)); }));
    ActivitySystem::DoActBattlePassBought("low");
    EXPECT_EQ(heard, (std::vector<std::string>{"low 1", "senior 2"}));
}

TEST_F(Activities, MonthCardsAndAdTicketsReadTheActivityBlock) {
    // The three limits are for no card, the plain card and the super card, in that order. Distinct
    // values show which one was picked.
    StaticDatas::AdSkillMaxTimes = {1, 2, 3};
    // Up to the case table the test has set no month card, and each reader must answer with null,
    // false, zero or the default date-time. The ad skill limit falls back to the first entry.
    EXPECT_EQ(ActivitySystem::RechargeMonthCardData(), nullptr);
    EXPECT_FALSE(ActivitySystem::IsMonthCardOrSuperMonthCard());
    EXPECT_FALSE(ActivitySystem::IsGetMonthCardRechargeReward());
    EXPECT_EQ(ActivitySystem::MonthCardAdTicketCount(), 0);
    EXPECT_EQ(ActivitySystem::AdTicketAndPropCount(), 0);
    EXPECT_EQ(ActivitySystem::RechargeMonthCardEndTime(), DateTime{});
    EXPECT_FALSE(ActivitySystem::IsSpeedUpTicketActive());
    EXPECT_EQ(ActivitySystem::AdSkillMaxTimes(), 1);

    // Card tickets and ticket props add up, 2 + 3 = 5, while one free-ad card gives 999 with
    // neither of them held. With both month cards the super card's limit of 3 applies.
    const struct Case {
        const char* name;
        bool plain, super;
        int cardTickets, ticketProps, freeAdCards;
        int tickets, adSkill;
    } cases[] = {
        {"free-ad card", false, false, 0, 0, 1, 999, 1},
        {"card tickets and ticket props", true, false, 2, 3, 0, 5, 2},
        {"super card", false, true, 0, 0, 0, 0, 3},
        {"both cards", true, true, 1, 0, 0, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_records::SetMonthCards(c.plain, c.super, c.cardTickets);
        // The counts are written even when they are zero. Otherwise the free-ad card of the first
        // case would carry over and the later cases would read 999.
        test_records::SetProp(ActivitySystem::AdTicketId, c.ticketProps);
        test_records::SetProp(ActivitySystem::FreeAdCardPropId, c.freeAdCards);
        EXPECT_EQ(ActivitySystem::AdTicketAndPropCount(), c.tickets);
        EXPECT_EQ(ActivitySystem::AdSkillMaxTimes(), c.adSkill);
        EXPECT_EQ(ActivitySystem::IsMonthCardOrSuperMonthCard(), c.plain || c.super);
    }
    test_records::SetProp(ActivitySystem::SpeedUpTicketId, 1);
    EXPECT_TRUE(ActivitySystem::IsSpeedUpTicketActive());
    // The end time is in milliseconds since 1970 UTC: 86,400,000 is exactly one day, so it falls
    // on 2 January 1970. The result is in local time, hence the conversion on the expected side.
    // The card data written to here was set up by SetMonthCards in the loop above.
    test_records::ActivityBlock().RechargeMonthCardData->MonthCardNowPeriodEndTime = 86'400'000;
    EXPECT_EQ(ActivitySystem::RechargeMonthCardEndTime(), DateTime(1970, 1, 2, 0, 0, 0, 0, DateTimeKind::Utc).ToLocalTime());
}

}  // namespace
