// The badge pass over the player record: exact thresholds, closed modules, the boss outside its window,
// the ad-ticket badge near the month card's end, tables without rows, and one event per pass.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/UtcClock.h"
#include "game/battle/flow/SurvivalQuestsDynamicInfo.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/ActivityLoginReward.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/ChestType.h"
#include "game/meta/RedDotSystem.h"
#include "game/meta/progress/ExchangeInfo.h"
#include "game/meta/shop/SummerSystem.h"
#include "game/player/UserData.h"
#include "game/server/MailData.h"

namespace {

using GDM = GameDataManager;
constexpr std::int64_t Now = 1798848000000;  // 2027-01-02T00:00Z: outside the boss's default window
// One day in milliseconds, 24 * 3600 * 1000, the same unit as Now.
constexpr std::int64_t Day = 86400000;

// Pins the clock and the static state, so a badge depends only on what a test arranges. SetUp
// opens the modules through SuperGame and creates empty player blocks; a test then fills these,
// runs one pass over them and reads the flags.
class RedDots : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        engine::UtcClock::SetMilliseconds(Now);
        GDM::SuperGame = true;
        UserData::userActivityData.emplace();
        UserData::userShopData.emplace();
        UserData::userCurrencies.emplace();
        // Counts the update events, so a test can tell one event per pass from one per changed
        // flag.
        EventDispatcher::AddEventListener(Texts::EventUpdateRedDot, EventHandler<>(this, [this] { ++events; }));
    }
    // Also called between the cases of the table test, so it has to undo all of SetUp. The
    // listener holds this fixture; left registered it would count events twice and outlive the
    // object it points to.
    void TearDown() override {
        engine::UtcClock::Set(std::nullopt);
        EventDispatcher::Cleanup();
        StaticsRegistry::ResetAll();
    }
    static std::shared_ptr<SurvivalQuestsDynamicInfo> Quest(AcceptType type, QuestsState state) {
        auto quest = std::make_shared<SurvivalQuestsDynamicInfo>();
        quest->AcceptType = type;
        quest->QuestsState = state;
        return quest;
    }
    // Creates a fresh card, so a caller sets further card fields afterwards. A negative value
    // gives a card that has already ended.
    static void MonthCardEndsIn(std::int64_t milliseconds) {
        RechargeMonthCard& card = UserData::userActivityData->RechargeMonthCardData.emplace();
        card.MonthCardRechargeActivie = true;
        card.MonthCardNowPeriodEndTime = Now + milliseconds;
    }
    // Replaces all purchase records with one of this amount in cents.
    static void Recharged(int cents) {
        UserData::userShopData->PurchaseRecords = std::vector<UserPurchaseRecord>{{"qx_gift", cents, "CNY", "2026-12-01T00:00:00Z"}};
    }
    int events = 0;
};

TEST_F(RedDots, EachFlagFollowsItsRuleAtTheEdges) {
    // The arrange step is stored and run later, because whatever it writes must come after the
    // reset made for its case. The flag is a pointer for the same reason: its value is read after
    // the pass.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const bool* flag;
        bool lit;
    };
    // The level is fixed at 40 with no chest opened, and only the threshold moves. The comparison
    // is strict: 39 lights the badge and 40 does not, unlike the mission chests below, which light
    // at exactly 40.
    auto lucky = [](int threshold) {
        return [threshold] {
            auto row = std::make_shared<ActivityLoginReward>();
            row->Count = threshold;
            GDM::LuckSpinRewardDatas = GDM::List<ActivityLoginReward>{row};
            UserData::userActivityData->ActivityLevelLuckySpin = 40;
            UserData::userActivityData->ActivityLuckySpinChest = 0;
        };
    };
    auto quest = [](AcceptType type) {
        return [type] { UserData::SurvivalQuestsDynamicInfoDic = {{1, Quest(type, QuestsState::Finished)}}; };
    };
    // The threshold key is 6.0 while purchases are in cents, so 600 is exactly the threshold and
    // stays dark, and 601 is 6.01 and lights it. The claimed list is present but empty.
    auto cumulative = [](int cents) {
        return [cents] {
            GDM::CumulativeRechargeDic.emplace();
            (*GDM::CumulativeRechargeDic)[6.0f] = {};
            UserData::userActivityData->CumulativeRechargeGottedList = std::vector<float>{};
            Recharged(cents);
        };
    };
    // Without rows there is no cheapest price, and no amount of points may light the badge. With
    // the row, 100 points meet its cost of 100 exactly.
    auto summerPoints = [](bool rows, int points) {
        return [rows, points] {
            if (rows) {
                auto row = std::make_shared<ExchangeInfo>();
                row->Cost = 100;
                SummerSystem::exchangeDatas = {row};
            }
            UserData::userActivityData->SummerSurfData.emplace().Points = points;
        };
    };
    const Case cases[] = {
        {"a lucky chest at exactly the level waits for more", lucky(40), &RedDotSystem::HasLuckySpinRedDot, false},
        {"a lucky chest below the level", lucky(39), &RedDotSystem::HasLuckySpinRedDot, true},
        {"a mission chest at exactly the level",
         [] {
             // One chest at 40 and an activity level of 40: reaching the level is enough.
             GDM::ChestActivityLevelDic.emplace();
             (*GDM::ChestActivityLevelDic)[ChestType::Daily] = {40};
             UserData::userActivityData->ActivityLevelDaily = 40;
         },
         &RedDotSystem::HasDailyMissionRedDot, true},
        {"a mission chest already opened",
         [] {
             GDM::ChestActivityLevelDic.emplace();
             (*GDM::ChestActivityLevelDic)[ChestType::Daily] = {40};
             // The level is well past the chest, but the last opened chest is the one at 40, so
             // nothing is left to open.
             UserData::userActivityData->ActivityLevelDaily = 60;
             UserData::userActivityData->ActivityLevelDailyChest = 40;
         },
         &RedDotSystem::HasDailyMissionRedDot, false},
        {"a recharge equal to a threshold", cumulative(600), &RedDotSystem::HasCumulativeRechargeRedDot, false},
        {"a recharge past a threshold", cumulative(601), &RedDotSystem::HasCumulativeRechargeRedDot, true},
        {"a finished ranking-reward quest", quest(AcceptType::RankReward), &RedDotSystem::HasMissionRedDot, false},
        {"a finished daily quest", quest(AcceptType::Daily), &RedDotSystem::HasDailyMissionRedDot, true},
        {"a finished other-complete quest", quest(AcceptType::OtherComplete), &RedDotSystem::HasAchievementRedDot, true},
        {"boss attempts outside the window", [] { UserData::userActivityData->WorldBossRemainTimes = 1; }, &RedDotSystem::HasWorldBossRedDot, true},
        {"no boss attempts", [] {}, &RedDotSystem::HasWorldBossRedDot, false},
        {"a month card ending in over 5 days", [] { MonthCardEndsIn(5 * Day + 1000); }, &RedDotSystem::HasAdTicketTimerRedDot, false},
        {"a month card ending in exactly 5 days", [] { MonthCardEndsIn(5 * Day); }, &RedDotSystem::HasBagRedDot, true},
        {"a month card already ended", [] { MonthCardEndsIn(-Day); }, &RedDotSystem::HasAdTicketTimerRedDot, false},
        {"the ticket badge already seen",
         [] {
             // One day left is within the 5 days that light the badge, so only the seen mark keeps
             // it dark. The card must be created first, since the next line writes into it.
             MonthCardEndsIn(Day);
             UserData::userActivityData->RechargeMonthCardData->HasSeenAdTicketRedDot = true;
         },
         &RedDotSystem::HasAdTicketTimerRedDot, false},
        {"no summer exchange rows, however many points", summerPoints(false, 99999), &RedDotSystem::HasSummerExChangeRedRot, false},
        {"exactly the cheapest exchange", summerPoints(true, 100), &RedDotSystem::HasSummerMainRedDot, true},
        {"keys with the shop closed",
         [] {
             // The same single key lights the badge in the next case, so only the closed module
             // makes the difference.
             GDM::SuperGame = false;
             UserData::userCurrencies->GoldenKey = 1;
         },
         &RedDotSystem::HasShopRedDot, false},
        {"keys with the shop open", [] { UserData::userCurrencies->GoldenKey = 1; }, &RedDotSystem::HasShopRedDot, true},
        {"expedition fights with the mode closed",
         [] {
             // One remaining fight, as in the open case that follows, so the dark badge comes from
             // the closed mode.
             GDM::SuperGame = false;
             UserData::userActivityData->ExpeditionRemainTimes = 1;
         },
         &RedDotSystem::HasExpeditionRedDot, false},
        {"expedition fights with the mode open", [] { UserData::userActivityData->ExpeditionRemainTimes = 1; }, &RedDotSystem::HasExpeditionRedDot, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the fixture for every case, so no block, table or flag carries over from the
        // one before. The arrange step must follow SetUp, because it writes into the blocks
        // created there.
        TearDown();
        SetUp();
        c.arrange();
        RedDotSystem::UpdateAllRedDot();
        EXPECT_EQ(*c.flag, c.lit);
    }
}

TEST_F(RedDots, AClosedHeroModuleClearsEveryHeroFlag) {
    GDM::SuperGame = false;
    // The flags start lit, so a pass that merely skipped the closed module would leave them on and
    // fail the test.
    for (bool* flag : {&RedDotSystem::HasActorRedDot, &RedDotSystem::HasActorCanUnlock, &RedDotSystem::HasActorCanLevelUp,
                       &RedDotSystem::HasActorCanStarUp, &RedDotSystem::HasActorSkinRedDot})
        *flag = true;
    RedDotSystem::UpdateAllRedDot();
    // This list copies the values, so it can only be built after the pass; the list above holds
    // pointers because it writes.
    for (bool flag : {RedDotSystem::HasActorRedDot, RedDotSystem::HasActorCanUnlock, RedDotSystem::HasActorCanLevelUp,
                      RedDotSystem::HasActorCanStarUp, RedDotSystem::HasActorSkinRedDot})
        EXPECT_FALSE(flag);
}

TEST_F(RedDots, ThePassReadsTheMailAndFriendSummariesItWroteAndRaisesOneEvent) {
    // An unclaimed mail with a single default reward is enough to light the badge. The list shares
    // this object, so the later change to Claimed reaches the next pass without rebuilding the
    // list.
    auto mail = std::make_shared<MailData>();
    mail->Rewards = std::vector<RewardInfo>{RewardInfo{}};
    UserData::MailItemList = std::vector<std::shared_ptr<MailData>>{mail};
    RedDotSystem::UpdateAllRedDot();
    EXPECT_TRUE(RedDotSystem::HasMailRedDot);
    EXPECT_TRUE(RedDotSystem::HasSettingGroupRedDot) << "written after the mail in the same pass";
    // Several flags changed in this pass, yet it raises a single event.
    EXPECT_EQ(events, 1);
    mail->Claimed = true;
    RedDotSystem::UpdateAllRedDot();
    EXPECT_FALSE(RedDotSystem::HasSettingGroupRedDot);
    // The counter runs on across both passes, so the second one added one event.
    EXPECT_EQ(events, 2);
}

}  // namespace
