// Price texts of the in-app products and the go-to of tasks.
#include <cstdio>
#include <optional>

#include "engine/base/Debug.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ProductDesc.h"
#include "game/meta/shop/ShopSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"

namespace {

// At most two decimals, trailing zeros dropped ("12.5", "6").
std::string ShortAmount(double amount) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", amount);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The format leaves two digits after the point, so stripping zeros stops at the point at the
    // latest: "100.00" becomes "100." and then "100", never "1".
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and is stripped to "-0", which is shown as
    // "0".
    return text == "-0" ? "0" : text;
}

// Keeps both decimals, so 6 gives "6.00" where ShortAmount gives "6"; PriceShow uses it for the
// struck-through price.
std::string TwoDecimals(double amount) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", amount);
    return buffer;
}

// The pointer refers to the entry inside ShopSystem::Products and must not be kept beyond that
// entry's life.
const ProductInfo* FindStoreProduct(const std::string& productId) {
    auto found = ShopSystem::Products.find(productId);
    return found == ShopSystem::Products.end() ? nullptr : &found->second;
}

// Empty when the table is not loaded, the id is unknown or its entry is null. A listed price of 0
// is still a price, so it does not bring in the caller's fallback.
std::optional<int> TablePrice(const std::string& productId) {
    if (!GameDataManager::ProductDescs) return std::nullopt;
    auto found = GameDataManager::ProductDescs->find(productId);
    if (found == GameDataManager::ProductDescs->end() || !found->second) return std::nullopt;
    return found->second->Price;
}

// One resolved price, both as finished text and as a number. The number is kept so that PriceShow
// can scale it by a factor, which the text would not allow.
struct Price {
    std::string text;
    std::string prefix;  // of the struck-through price
    double base = 0;     // in whole units
    bool fallback = false;
};

// Sources are tried in order: the store's product, the product table, then the caller's
// fallbackPrice. Table and fallback prices are in hundredths, so 1250 gives a base of 12.5 and the
// currency symbol followed by "12.5".
Price PriceOf(const std::string& productId, int fallbackPrice) {
    if (const ProductInfo* product = FindStoreProduct(productId)) {
        // The store's own price text is shown unchanged; only the base is computed, from an amount
        // in hundredths.
        return {product->price, product->currency, product->amount / 100.0, false};
    }
    const std::string symbol = Texts::String_CurrencySymbol();
    const std::optional<int> table = TablePrice(productId);
    const double base = (table ? *table : fallbackPrice) / 100.0;
    // The price counts as a fallback only when neither the store nor the table knew the product.
    return {symbol + ShortAmount(base), symbol, base, !table};
}

}  // namespace

// Returns true when the price came from the store or the table, false when the caller's fallback
// was shown. The factor affects the struck-through text alone: a base of 4.99 with factor 2
// strikes "9.98" after the prefix. Either text widget may be null.
bool GameHelper::PriceShow(const std::string& productId, engine::ui::Text* priceText, int fallbackPrice,
                           engine::ui::Text* strikeText, float factor, const std::string& format) {
    Price price = PriceOf(productId, fallbackPrice);
    std::string text = price.text;
    // An empty format shows the bare price; otherwise every "{0}" in it is replaced.
    if (!format.empty()) {
        text = format;
        // The search resumes behind the inserted price, so a price text that itself held "{0}"
        // could not keep the loop running forever.
        for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + price.text.size())) {
            text.replace(at, 3, price.text);
        }
    }
    if (priceText) priceText->text = text;
    if (strikeText) strikeText->text = price.prefix + TwoDecimals(price.base * static_cast<double>(factor));
    return !price.fallback;
}

std::string GameHelper::PriceById(const std::string& productId, int fallbackPrice, float /*factor*/) {
    return PriceOf(productId, fallbackPrice).text;
}

// Maps a task type to the screen where it can be done. Most targets check their module first and
// stop with a tip when it is locked; types without a case do nothing.
void GameHelper::DoGotoTarget(SurvivalCompleteType type) {
    using T = SurvivalCompleteType;
    using Tab = MainUIBottomMenuType;
    // Tells whether the module is open and shows the locked tip itself, so the cases below need no
    // else branch.
    auto open = [](ModuleType module) {
        if (CheckModuleOpen(module)) return true;
        EventDispatcher::TriggerEvent(Texts::EventOnShowTipMessage, Texts::String_Islocked());
        return false;
    };
    auto tab = [](Tab which, int subPage) {
        // SwitchBottomMenu is a hook that may be unset, in which case the tab stays as it is.
        if (SwitchBottomMenu) SwitchBottomMenu(which, subPage);
    };
    switch (type) {
        case T::UpgradeWeapon:
        case T::UpgradeEquip:
        case T::MergeEquip:
        case T::AllEquipLevel:
            if (open(ModuleType::Equipment)) tab(Tab::EquipmentUI, 0);
            break;
        case T::PlayChallenge:
        case T::PassChallenge:
            if (open(ModuleType::Challenge)) tab(Tab::ChallengeUI, 0);
            break;
        case T::DailyShopBuy:
        case T::Completed:
        case T::Pay:
        case T::Shop:
            if (open(ModuleType::Shop)) tab(Tab::ShopUI, 0);
            break;
        case T::ShopProps:
            // Same shop tab as the group above, but opened on sub page 3 instead of 0.
            if (open(ModuleType::Shop)) tab(Tab::ShopUI, 3);
            break;
        case T::GetOfflineReward:
        case T::GetOfflineRewardNow:
            if (open(ModuleType::Patrol)) EventDispatcher::TriggerEvent(Texts::EventOpenPatrolUI);
            break;
        case T::PlayBossParty:
            if (open(ModuleType::BossParty)) EventDispatcher::TriggerEvent(Texts::EventOpenSecretRealmUI);
            break;
        case T::PlayExpedition:
            if (open(ModuleType::Expedition)) EventDispatcher::TriggerEvent(Texts::EventOpenExpeditionUI);
            break;
        case T::SeniorMonthCard:
            // The main tab is selected before the event is raised. This case and DayRewards run
            // without a module check.
            tab(Tab::MainUI, 0);
            EventDispatcher::TriggerEvent(Texts::EventOpenMonthCardUI);
            break;
        case T::DayRewards:
            tab(Tab::MainUI, 0);
            EventDispatcher::TriggerEvent(Texts::EventOpenServiceRewardsUI);
            break;
        default:
            break;
    }
}

void GameHelper::GotoScene(const std::string& cardId, const std::string& /*parameter*/) {
    if (cardId.empty()) return;
    engine::Debug::Log("GotoScene: " + cardId);
    // The id is logged before the table is consulted, so ids that lead nowhere still show up in
    // the log.
    if (!UserData::GotoInfos) return;
    auto found = UserData::GotoInfos->find(cardId);
    if (found != UserData::GotoInfos->end()) DoGotoTarget(found->second);
}
