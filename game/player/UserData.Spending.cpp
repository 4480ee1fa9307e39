// Local spending: the currency events, the record of diamonds spent by source, and the grants of
// confirmed real-money purchases. No balance changes here; the server's replies carry the balances.

#include <limits>
#include <string_view>
#include <utility>

#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/CurrencyType.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"

// Diamonds spent per reason, kept as positive totals. LoadUserData fills it and SaveUserData
// stores it, so a spend recorded here lasts once the next save goes through.
SC_STATIC(UserData, diamondCostDic);

namespace {

// An empty prefix matches nothing here, whereas plain starts_with would accept it for any text.
bool StartsWith(std::string_view text, std::string_view prefix) { return !prefix.empty() && text.starts_with(prefix); }

// Tells listeners which currency to redraw; it carries no amount, so they have to read the balance
// themselves.
void RaiseCurrency(CurrencyType type) { GameEventManager::TriggerEvent(GameEvents::UpdateCurrency, type); }

// Grants the rewards under `source`, shows them, then raises the purchase's own events in order.
template <class... Events>
void GrantAndShow(std::vector<RewardInfo>& rewards, const std::string& source, Events... events) {
    // The grant comes before the reward window and the purchase events, so their listeners run
    // after the rewards were handed to PayReward.
    GameHelper::PayReward(rewards, source, true);
    EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, rewards);
    (EventDispatcher::TriggerEvent(events), ...);
}

}  // namespace

void UserData::UpdateRedDot() { EventDispatcher::TriggerEvent(Texts::EventUpdateRedDot); }

// Raises the same event that BuyLimitTimeGift and BuyRechargeGiftFirst raise after their grants.
void UserData::LimitTimeGiftShow() { EventDispatcher::TriggerEvent(Texts::EventCloseLevelUpUI); }

// A negative count is a spend and is added to the record under its reason: with 100 on record, -30
// makes it 130. A positive count or zero leaves the record alone. refresh governs the event, not
// the bookkeeping.
void UserData::PayDiamond(int count, const std::string& reason, bool refresh) {
    if (refresh) RaiseCurrency(CurrencyType::Diamond);
    // Held at the integer's end: a sum of spends never wraps into a negative total.
    if (count < 0) {
        int& total = diamondCostDic[reason];
        // Worked out in 64 bits, where even the lowest int can be negated. 2147483600 on record
        // and a count of -100 give 2147483700, which is stored as 2147483647.
        const long long sum = static_cast<long long>(total) - count;
        total = sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
    }
}

// Needs neither amount nor reason: unlike diamonds, coins have no spending record here.
void UserData::PayCoin(int, const std::string&, bool refresh) {
    if (refresh) RaiseCurrency(CurrencyType::Coin);
}

// Same effect as AddRoleExp, which raises the events for gains and spends alike.
void UserData::PayRoleExp(int count) {
    if (count != 0) AddRoleExp(count);
}

// Zero raises nothing, so an empty change causes no redraw and no red-dot check.
void UserData::AddRoleExp(int count) {
    if (count == 0) return;
    RaiseCurrency(CurrencyType::RoleExp);
    UpdateRedDot();
}

void UserData::PayExpeditionCoin(int count, bool refresh) {
    if (count != 0) AddExpeditionCoin(count, refresh);
}

// Without refresh both events stay out, the red dot included; AddRoleExp has no such switch.
void UserData::AddExpeditionCoin(int count, bool refresh) {
    if (count == 0 || !refresh) return;
    RaiseCurrency(CurrencyType::ExpeditionCoin);
    UpdateRedDot();
}

// This and the key and ticket methods below raise no currency event. Amount and reason go unused;
// spending one merely has the red dots checked again, since what the player can afford may have
// changed.
void UserData::PayReliveCoin(int, const std::string&) { UpdateRedDot(); }
void UserData::PayGoldenKey(int, const std::string&) { UpdateRedDot(); }
void UserData::PaySliverKey(int, const std::string&) { UpdateRedDot(); }
void UserData::PayDiamondKey(int, const std::string&) { UpdateRedDot(); }
void UserData::PayTicket(int, const std::string&) { UpdateRedDot(); }
void UserData::PaySEquipTicket(int, const std::string&) { UpdateRedDot(); }
void UserData::PayBossPartyTicket(int, const std::string&) { UpdateRedDot(); }

// ---- Purchase grants ----

void UserData::DoMonthCardBought(const std::string& productId) {
    // Matched by prefix, so product ids that add a suffix still count. An id that fits neither
    // card raises nothing.
    if (StartsWith(productId, "qx_lowmonthcard")) {
        EventDispatcher::TriggerEvent(Texts::EventBuyMonthLow);
    } else if (StartsWith(productId, "qx_seniormonthcard")) {
        EventDispatcher::TriggerEvent(Texts::EventBuyMonthSenior);
    }
}

// Same prefix rule as for the month cards: the purple fund raises the low event, the orange one
// the senior event, another product none.
void UserData::BuyFund(const std::string& productId) {
    if (StartsWith(productId, "qx_purplefund")) {
        EventDispatcher::TriggerEvent(Texts::EventBugFundLow);
    } else if (StartsWith(productId, "qx_orangefund")) {
        EventDispatcher::TriggerEvent(Texts::EventBugFundSenior);
    }
}

void UserData::BuyRecharge(const std::string& productId) {
    // Three products share one event, so the product id goes along for the listener to tell them
    // apart.
    if (StartsWith(productId, "qx_firstrecharge") || StartsWith(productId, "qx_secondrecharge") ||
        StartsWith(productId, "qx_thirdrecharge")) {
        EventDispatcher::TriggerEvent(Texts::EventBuyRecharge, productId);
    }
}

// The first season's product ids are fixed here; BuyBattlePassSeason takes them from the pass data
// instead and raises the same two events.
void UserData::BuyBattlePassSeasonOne(const std::string& productId) {
    if (StartsWith(productId, "qx_battlepasslow_seasonone")) {
        EventDispatcher::TriggerEvent(Texts::EventBuyBattlePassSeasonLow, productId);
    } else if (StartsWith(productId, "qx_battlepasssenior_seasonone")) {
        EventDispatcher::TriggerEvent(Texts::EventBuyBattlePassSeasonSenior, productId);
    }
}

// Without pass data there are no ids to compare with, and the purchase raises no event here. The
// low id is tested first, so it wins should a product match both.
void UserData::BuyBattlePassSeason(const std::string& productId) {
    const ::UserBattlePassData* pass = GetUserBattlePassData();
    if (!pass) return;
    // An empty play id would match every product.
    if (StartsWith(productId, pass->LowPlayId)) {
        EventDispatcher::TriggerEvent(Texts::EventBuyBattlePassSeasonLow, productId);
    } else if (StartsWith(productId, pass->SeniorPlayId)) {
        EventDispatcher::TriggerEvent(Texts::EventBuyBattlePassSeasonSenior, productId);
    }
}

// The product id is not looked at: the caller has already chosen the rewards. BuyRoleActivityShop
// books its grant under the same source and raises the same event.
void UserData::BuyActivityShop(const std::string&, std::vector<RewardInfo> rewards) {
    GrantAndShow(rewards, "活动商店奖励", Texts::EventBuyActivityShop);
}

void UserData::BuyRoleActivityShop(const std::string&, std::vector<RewardInfo> rewards) {
    GrantAndShow(rewards, "活动商店奖励", Texts::EventBuyActivityShop);
}

// Has a source text and an event of its own, apart from the two activity shops above; product id
// and number go unused.
void UserData::BugSummerShop(const std::string&, int, std::vector<RewardInfo> rewards) {
    GrantAndShow(rewards, "夏日活动商店奖励", Texts::EventBuySummerShop);
}

// Shares its source text with the Christmas and limited-time gifts, so a record kept by source
// cannot tell the three apart; the event can.
void UserData::BuyFestivalGift(std::vector<RewardInfo> rewards) {
    GrantAndShow(rewards, "限时礼包奖励", Texts::EventHalloweenBuyReward);
}

void UserData::BuyChristmasGift(std::vector<RewardInfo> rewards) {
    GrantAndShow(rewards, "限时礼包奖励", Texts::EventChristmasGiftBuyResult);
}

// Grants nothing unless the product is listed in LimitTimeGiftShopDic, and nothing while that
// table is not loaded.
void UserData::BuyLimitTimeGift(const std::string& productId, std::vector<RewardInfo> rewards) {
    const auto& gifts = GameDataManager::LimitTimeGiftShopDic;
    if (!gifts || !gifts->contains(productId)) return;
    // Events go out in the order given: the level-up window is told to close before the purchase
    // itself is announced.
    GrantAndShow(rewards, "限时礼包奖励", Texts::EventCloseLevelUpUI, Texts::EventLimitTimeBuyAction);
}

void UserData::BuyGoldPig(const std::string&, std::vector<RewardInfo> rewards) {
    GrantAndShow(rewards, "金猪钻石奖励", Texts::EventBuyGoldPigShop);
}

// Raises the activity shop's event, so that shop's listeners also run for firecrackers; the source
// text still differs.
void UserData::BuyFirecracker(std::vector<RewardInfo> rewards) {
    GrantAndShow(rewards, "烟花奖励", Texts::EventBuyActivityShop);
}

void UserData::BuyNewYearGift(std::vector<RewardInfo> rewards) {
    GrantAndShow(rewards, "新年礼包奖励", Texts::EventCNewYearGiftBuyResult);
}

// Does not use GrantAndShow, because the reward window has to receive onClosed along with the
// rewards. No purchase event follows; the caller continues through that callback.
void UserData::BuyMonthCardTrial(std::vector<RewardInfo> rewards, std::function<void()> onClosed) {
    GameHelper::PayReward(rewards, "月卡试用礼包奖励", true);
    EventDispatcher::TriggerEvent(Texts::EventShowRewardUIWithCallback, rewards, std::move(onClosed));
}

void UserData::BuySuperMonthCard(const std::string&, std::vector<RewardInfo> rewards) {
    GrantAndShow(rewards, "超级月卡购买权益", Texts::EventBuySuperMonthCard);
}

// As with the limited-time gift, the window-closing event precedes the purchase event.
void UserData::BuyRechargeGiftFirst(const std::string&, std::vector<RewardInfo> rewards) {
    GrantAndShow(rewards, "新手好礼奖励", Texts::EventCloseLevelUpUI, Texts::EventBuyFirstRechargeGift);
}
