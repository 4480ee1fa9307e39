/*
 * Checks what spending a currency or granting a purchase announces to the rest of the game. The
 * fixture subscribes to currency, red-dot, purchase and reward events and turns each one into a
 * line of text in one shared log. A test then calls UserData and compares the whole log, so a
 * missing, extra or misplaced event fails. Because UserData and both dispatchers work on static
 * state, the registry is reset around every test, and the table-driven tests clear the log before
 * each case.
 */
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/CurrencyType.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"

namespace {

// Every currency event and red-dot refresh, and the purchase events in the order they came.
class Spending : public ::testing::Test {
protected:
    // The reset comes first because the spending totals are static: the exact sums expected below
    // hold only if no earlier test has left entries behind.
    void SetUp() override {
        StaticsRegistry::ResetAll();
        // The fixture is passed as the owner of each handler, which lets TearDown remove them all
        // by that owner. The enum is logged as its number, so a diamond change reads "currency 2"
        // and a coin change "currency 1".
        GameEventManager::AddEventListener(GameEvents::UpdateCurrency, EventHandler<CurrencyType>(this, [this](CurrencyType type) {
                                               log.push_back("currency " + std::to_string(static_cast<int>(type)));
                                           }));
        // These events carry no argument, so the name alone is logged. The lambda copies the event
        // pointer; a reference to the loop variable would dangle once the loop has ended.
        for (const char* event : {Texts::EventUpdateRedDot, Texts::EventBuyMonthLow, Texts::EventBuyMonthSenior,
                                  Texts::EventBugFundLow, Texts::EventBugFundSenior, Texts::EventCloseLevelUpUI,
                                  Texts::EventBuyFirstRechargeGift, Texts::EventLimitTimeBuyAction}) {
            EventDispatcher::AddEventListener(event, EventHandler<>(this, [this, event] { log.push_back(event); }));
        }
        // These events carry the product id, logged after the name and one space, so a test can
        // tell that the right id was passed on.
        for (const char* event : {Texts::EventBuyRecharge, Texts::EventBuyBattlePassSeasonLow,
                                  Texts::EventBuyBattlePassSeasonSenior}) {
            EventDispatcher::AddEventListener(event, EventHandler<std::string>(this, [this, event](const std::string& id) {
                                                  log.push_back(std::string(event) + " " + id);
                                              }));
        }
        EventDispatcher::AddEventListener(Texts::EventShowRewardUI,
                                          EventHandler<std::vector<RewardInfo>>(this, [this](const std::vector<RewardInfo>& rewards) {
                                              // Only the number of rewards is kept: a list of two
                                              // is logged as "show 2".
                                              log.push_back("show " + std::to_string(rewards.size()));
                                          }));
    }
    void TearDown() override {
        // The handlers hold a pointer to this fixture, so they have to be gone before it is
        // destroyed.
        EventDispatcher::RemoveAllEventListeners(this);
        GameEventManager::RemoveAllEventListeners(this);
        StaticsRegistry::ResetAll();
    }
    std::vector<std::string> log;
};

TEST_F(Spending, DiamondSpendsAreRecordedBySourceAndOnlyRefreshRaisesEvents) {
    // Two spends of 100 add up to 200 under one source. The gain of 50 raises an event but gets no
    // cost entry, and the silent spend of 30 is recorded without an event. That leaves three
    // diamond events and one coin event.
    UserData::PayDiamond(-100, "钻石购买体力", true);
    UserData::PayDiamond(-100, "钻石购买体力", true);
    UserData::PayDiamond(50, "充值购买", true);
    UserData::PayDiamond(-30, "刷新远征", false);
    UserData::PayCoin(-500, "升级角色", true);
    UserData::PayCoin(-500, "升级角色", false);
    EXPECT_EQ(UserData::diamondCostDic, (std::map<std::string, int>{{"钻石购买体力", 200}, {"刷新远征", 30}}));
    EXPECT_EQ(log, (std::vector<std::string>{"currency 2", "currency 2", "currency 2", "currency 1"}));
    // The lowest int has no positive counterpart in an int, and 30 is already booked under this
    // source, so the total has to stop at the highest int.
    UserData::PayDiamond(std::numeric_limits<int>::min(), "刷新远征", false);
    EXPECT_EQ(UserData::diamondCostDic["刷新远征"], std::numeric_limits<int>::max()) << "held, not wrapped";
}

TEST_F(Spending, RoleExpAndExpeditionCoinsNeedAnAmount) {
    const struct Case {
        const char* name;
        std::function<void()> call;
        // The full log expected from the call, in order; an empty list means that nothing may be
        // raised.
        std::vector<std::string> raised;
    } cases[] = {
        {"no role experience", [] { UserData::PayRoleExp(0); }, {}},
        {"role experience", [] { UserData::PayRoleExp(-20); }, {"currency 16", Texts::EventUpdateRedDot}},
        {"no expedition coins", [] { UserData::PayExpeditionCoin(0, true); }, {}},
        {"expedition coins without refresh", [] { UserData::AddExpeditionCoin(5, false); }, {}},
        {"expedition coins", [] { UserData::PayExpeditionCoin(-5, true); }, {"currency 17", Texts::EventUpdateRedDot}},
        {"a key", [] { UserData::PayGoldenKey(-1, "开大宝箱"); }, {Texts::EventUpdateRedDot}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The listeners stay subscribed for the whole test, so without this the lines of earlier
        // cases would still be in the log.
        log.clear();
        c.call();
        EXPECT_EQ(log, c.raised);
    }
}

TEST_F(Spending, PurchaseGrantsRaiseTheEventsOfTheirProduct) {
    // The pass on show is season three. The case below buys "qx_bp_s3_low_a", which is longer than
    // LowPlayId, and it still has to count as the low pass.
    UserBattlePassData pass;
    pass.LowPlayId = "qx_bp_s3_low";
    pass.SeniorPlayId = "qx_bp_s3_senior";
    UserActivityData activity;
    activity.BattlePass = pass;
    UserData::userActivityData = activity;
    // The table has to exist before a key can be put in it. Being a key here is what makes a gift
    // limited-time: "qx_other" is not one and raises nothing.
    GameDataManager::LimitTimeGiftShopDic.emplace();
    (*GameDataManager::LimitTimeGiftShopDic)["qx_limitgift_1"] = {};
    std::vector<RewardInfo> two(2);
    // Both rewards are diamonds, so a grant logs "currency 2" twice before the single "show 2".
    for (RewardInfo& reward : two) reward.Type = RewardType::Diamond;

    const struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> raised;
    } cases[] = {
        {"low month card", [] { UserData::DoMonthCardBought("qx_lowmonthcard_1"); }, {Texts::EventBuyMonthLow}},
        {"senior month card", [] { UserData::DoMonthCardBought("qx_seniormonthcard"); }, {Texts::EventBuyMonthSenior}},
        {"another card", [] { UserData::DoMonthCardBought("qx_supermonthcard"); }, {}},
        {"orange fund", [] { UserData::BuyFund("qx_orangefund_2"); }, {Texts::EventBugFundSenior}},
        {"second recharge", [] { UserData::BuyRecharge("qx_secondrecharge_6"); },
         {std::string(Texts::EventBuyRecharge) + " qx_secondrecharge_6"}},
        {"season one", [] { UserData::BuyBattlePassSeasonOne("qx_battlepasssenior_seasonone"); },
         {std::string(Texts::EventBuyBattlePassSeasonSenior) + " qx_battlepasssenior_seasonone"}},
        {"the season shown", [] { UserData::BuyBattlePassSeason("qx_bp_s3_low_a"); },
         {std::string(Texts::EventBuyBattlePassSeasonLow) + " qx_bp_s3_low_a"}},
        {"a gift outside the limited-time table", [two] { UserData::BuyLimitTimeGift("qx_other", two); }, {}},
        {"a limited-time gift", [two] { UserData::BuyLimitTimeGift("qx_limitgift_1", two); },
         {"currency 2", "currency 2", "show 2", Texts::EventCloseLevelUpUI, Texts::EventLimitTimeBuyAction}},
        {"the first recharge gift", [two] { UserData::BuyRechargeGiftFirst("qx_gift", two); },
         {"currency 2", "currency 2", "show 2", Texts::EventCloseLevelUpUI, Texts::EventBuyFirstRechargeGift}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.call();
        EXPECT_EQ(log, c.raised);
    }
}

}  // namespace
