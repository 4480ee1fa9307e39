/*
 * Loads the shop tables into lists and lookup maps, answers questions about the player's counters,
 * finishes purchases on the client and builds the chest odds lists. LoadStaticDatas has to run
 * before the diamond, gift and prop steps, because they look the product up in the maps it fills
 * and pay nothing for an unknown id. The counters are read through Shop() from
 * UserData::userShopData at the moment of the call, so a missing block gives defaults and a new
 * block takes effect at once. Rewards go out through GameHelper or UserData, and the UI learns of
 * them through EventDispatcher.
 */
#include "game/meta/shop/ShopSystem.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "engine/base/Debug.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/DataFiles.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/shop/ProductDesc.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/startup/ByteDanceAD.h"

SC_STATIC(ShopSystem, ProductIds);
SC_STATIC(ShopSystem, SubscribeIds);
SC_STATIC(ShopSystem, Products);
SC_STATIC(ShopSystem, Subscribes);
SC_STATIC(ShopSystem, ShopGiftInfos);
SC_STATIC(ShopSystem, ShopGiftInfoDic);
SC_STATIC(ShopSystem, ShopDiamondInfos);
SC_STATIC(ShopSystem, ShopDiamondInfoDic);
SC_STATIC(ShopSystem, ShopPropInfos);
SC_STATIC(ShopSystem, ShopPropInfoDic);
SC_STATIC(ShopSystem, ShopPropInfoDicByTab);
SC_STATIC(ShopSystem, ShopCoinInfos);

namespace {

// ItemId stays 0 for rewards that need no item, such as diamonds. Quality is not set here, so
// callers that need one assign it afterwards.
RewardInfo Reward(RewardType type, int count, int itemId = 0) {
    RewardInfo reward;
    reward.Type = type;
    reward.Count = count;
    reward.ItemId = itemId;
    return reward;
}

std::vector<RewardInfo> HalloweenRewards() {
    // One random piece of Orange equipment, drawn from the ids listed below.
    RewardInfo equips = Reward(RewardType::RandomEquips, 1);
    equips.Quality = static_cast<int>(EquipQuality::Orange);
    std::vector<int> ids;
    // The list gets 30 ids: 10001 to 10005, then five from each of the five families. Family 11000
    // gives 11003 to 11007, and family 15000 gives 15003 to 15007.
    for (int id = 10001; id <= 10005; ++id) ids.push_back(id);
    for (int family = 11000; family <= 15000; family += 1000)
        for (int id = family + 3; id <= family + 7; ++id) ids.push_back(id);
    equips.EquipmentList = std::move(ids);
    return {Reward(RewardType::Diamond, 1000), std::move(equips), Reward(RewardType::EquipLevelUpMaterial, 50)};
}

// A table that throws while being read is logged and comes back empty, so one bad file does not
// stop the remaining tables from loading. An absent result is also returned as an empty list, but
// without a log line here.
template <class T>
std::vector<T> ReadTable(const char* table) {
    try {
        if (auto rows = DataFiles::ReadDataServiceRequest<std::vector<T>>(table)) return std::move(*rows);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("ShopSystem: ") + table + " unreadable: " + error.what());
    }
    return {};
}

// The pointer leads into UserData's optional, so it is fetched again for each use and not kept: it
// dangles once the block is reset.
const UserShopData* Shop() { return UserData::userShopData ? &*UserData::userShopData : nullptr; }

// Three things can be missing, namely the block (a null map pointer), the map inside the block,
// and the key. Each of them counts as 0, and find() leaves the map without a new entry.
template <class Map, class Key>
int CountIn(const std::optional<Map>* map, const Key& key) {
    if (!map || !*map) return 0;
    auto found = (*map)->find(key);
    return found == (*map)->end() ? 0 : found->second;
}

// Takes a pointer to a member so that one function serves the different optional fields. The
// result points into the live block without copying, so callers must not hold it across a
// replacement of the block.
template <class Map>
const Map* View(const std::optional<Map> UserShopData::*field) {
    const UserShopData* shop = Shop();
    return shop && (shop->*field) ? &*(shop->*field) : nullptr;
}

// The product id is appended unchanged: qx_gift_sweep_ticket is reported as
// iap_qx_gift_sweep_ticket.
void SendPurchaseEvent(const std::string& productId) { ByteDanceAD::afEvent("iap_" + productId, std::nullopt); }

// The shown list of a chest: its qualities outside S, highest first, then for the middle and big chests
// the S line in front, which is marked S only when there is S equipment to give.
std::vector<std::shared_ptr<ChestRewardInfo>> ChestDetails(const ShopSystem::QualityRates& rates,
                                                           std::optional<float> sRate) {
    std::vector<std::shared_ptr<ChestRewardInfo>> lines;
    for (const auto& [quality, rate] : rates) {
        auto line = std::make_shared<ChestRewardInfo>();
        line->Quality = static_cast<int>(quality);
        line->Rate = rate;
        // The lines of one chest list the same equipment and differ only in quality and rate. Null
        // entries are skipped because the id is read through the pointer.
        for (const auto& equip : EquipSystem::RollEquipInfosWighoutS) {
            if (!equip) continue;
            RewardInfo reward = Reward(RewardType::Equip, 1, equip->Id);
            reward.Quality = line->Quality;
            line->RewardInfos.push_back(std::move(reward));
        }
        lines.push_back(std::move(line));
    }
    // Sorts by the numeric value of the quality, so the order in which a rate table is written
    // does not affect the display. Equal qualities would keep their table order.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a->Quality > b->Quality; });
    // The small chest passes no S rate and ends here.
    if (!sRate) return lines;
    auto sLine = std::make_shared<ChestRewardInfo>();
    // S equipment is shown with Purple quality. The big chest therefore has two Purple lines, the
    // S line at 0.022 and the ordinary one at 0.045, and IsS tells them apart.
    sLine->Quality = static_cast<int>(EquipQuality::Purple);
    sLine->Rate = *sRate;
    for (const auto& equip : EquipSystem::RollEquipInfosS) {
        if (!equip) continue;
        RewardInfo reward = Reward(RewardType::Equip, 1, equip->Id);
        reward.Quality = sLine->Quality;
        sLine->RewardInfos.push_back(std::move(reward));
    }
    sLine->IsS = !sLine->RewardInfos.empty();
    // Inserted after the sort, so the S line leads the list whatever its quality compares to.
    lines.insert(lines.begin(), std::move(sLine));
    return lines;
}

}  // namespace

const std::string ShopSystem::DailySecretGiftPId = "qx_gift_secret_ticket";
const std::string ShopSystem::DailySweepGiftPId = "qx_gift_sweep_ticket";
const std::string ShopSystem::HalloweenGiftPId = "qx_halloween_flash_sale";
SC_STATIC(ShopSystem, DailySecretGiftRewards, {Reward(RewardType::BossPartyTicket, 80), Reward(RewardType::Diamond, 500)});
SC_STATIC(ShopSystem, DailySweepGiftRewards, {Reward(RewardType::UserProp, 88, 890), Reward(RewardType::Diamond, 500)});
SC_STATIC(ShopSystem, HalloweenGiftRewards, HalloweenRewards());

// The two rates add up to 1, as this chest has no S share.
const ShopSystem::QualityRates ShopSystem::SmallChestEquipQualityRate = {{EquipQuality::White, 0.7f},
                                                                        {EquipQuality::Green, 0.3f}};
// These add up to 0.995; the S rate of 0.005 completes them to 1. Changing one rate means
// adjusting another to keep that total.
const ShopSystem::QualityRates ShopSystem::MiddleChestEquipQualityRateWithoutS = {
    {EquipQuality::Green, 0.65f}, {EquipQuality::Blue, 0.3f}, {EquipQuality::White, 0.045f}};
// These add up to 0.978, and the S rate of 0.022 brings the total to 1.
const ShopSystem::QualityRates ShopSystem::BigChestEquipQualityRateWithoutS = {
    {EquipQuality::Green, 0.633f}, {EquipQuality::Blue, 0.3f}, {EquipQuality::Purple, 0.045f}};

// ---- Tables ----

void ShopSystem::LoadStaticDatas() {
    // Created only when absent, so that descriptions already in the map survive the load.
    if (!GameDataManager::ProductDescs) GameDataManager::ProductDescs.emplace();
    auto& descs = *GameDataManager::ProductDescs;
    // The ids the map already holds (the login reply's) come first, in a fixed order; then the table's
    // in the order they first appear. The first row of an id wins and what the map holds stays.
    std::vector<std::string> ids;
    for (const auto& entry : descs) ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    for (ProductDesc& row : ReadTable<ProductDesc>("Datas/Shop/ProductDesc")) {
        // Catches ids the map held before as well as repeats within the table, because a new row
        // is put into the map in the same pass.
        if (descs.count(row.Id)) continue;
        ids.push_back(row.Id);
        // The id is copied first because the row, its Id included, is moved into the shared record
        // on the next line.
        const std::string id = row.Id;
        descs.emplace(id, std::make_shared<ProductDesc>(std::move(row)));
    }
    ProductIds = std::move(ids);

    ShopGiftInfos = ReadTable<ShopGiftInfo>("Datas/Shop/ShopGiftInfo");
    // Cleared before refilling, so a repeated load leaves no packs that the table has dropped. The
    // map holds copies of the rows, so a later change to the list would not show in it.
    ShopGiftInfoDic.clear();
    for (const ShopGiftInfo& row : ShopGiftInfos) ShopGiftInfoDic[row.PlayId] = row;
    ShopDiamondInfos = ReadTable<ShopDiamondInfo>("Datas/Shop/ShopDiamondInfo");
    ShopDiamondInfoDic.clear();
    for (const ShopDiamondInfo& row : ShopDiamondInfos) ShopDiamondInfoDic[row.PlayId] = row;
    ShopPropInfos = ReadTable<ShopGiftInfo>("Datas/Shop/ShopPropInfo");
    ShopPropInfoDic.clear();
    ShopPropInfoDicByTab.clear();
    for (const ShopGiftInfo& row : ShopPropInfos) {
        // Two rows with the same PlayId leave only the later one here, while the tab lists below
        // keep both.
        ShopPropInfoDic[row.PlayId] = row;
        ShopPropInfoDicByTab[row.Tab].push_back(row);
    }
    ShopCoinInfos = ReadTable<ShopCoinInfo>("Datas/Shop/ShopCoinInfo");
    SubscribeIds = {};
}

// ---- Views of the shop block ----

const std::vector<DailySaleItemInfo>* ShopSystem::DailySaleItemInfos() { return View(&UserShopData::DailySaleItemInfos); }
const std::map<std::string, int>* ShopSystem::BuyShopDiamondTimes() { return View(&UserShopData::BuyShopDiamondTimes); }
const std::map<std::string, int>* ShopSystem::BuyShopGiftTimes() { return View(&UserShopData::BuyShopGiftTimes); }
const std::map<std::string, int>* ShopSystem::ShopGiftShowTimes() { return View(&UserShopData::ShopGiftShowTimes); }
const std::map<int, int>* ShopSystem::DailyBuyCoinTimes() { return View(&UserShopData::DailyBuyCoinTimes); }
const std::map<int, int>* ShopSystem::DailyBuySaleIndexTimes() { return View(&UserShopData::DailyBuySaleIndexTimes); }
// Without a block the count is 0, which reads as nothing bought yet.
int ShopSystem::BuySecretGiftTimes() { return Shop() ? Shop()->BuySecretGiftTimes : 0; }
int ShopSystem::BuySweepGiftTimes() { return Shop() ? Shop()->BuySweepGiftTimes : 0; }
int ShopSystem::BuyHalloweenGiftTimes() { return Shop() ? Shop()->BuyHalloweenGiftTimes : 0; }

int ShopSystem::MiddleChestMustRemainTimes() {
    return Shop() ? Shop()->MiddleChestMustRemainTimes : DefaultMiddleChestMustRemainTimes;
}
int ShopSystem::BigChestMustRemainTimes() { return Shop() ? Shop()->BigChestMustRemainTimes : DefaultBigChestMustRemainTimes; }
int ShopSystem::BigChestSMustRemainTimes() {
    return Shop() ? Shop()->BigChestSMustRemainTimes : DefaultBigChestSMustRemainTimes;
}
int ShopSystem::SmallChestOpenTimes() { return Shop() ? Shop()->SmallChestOpenTimes : 0; }
int ShopSystem::AllShopChestOpenTimes() { return Shop() ? Shop()->AllShopChestOpenTimes : 0; }
int ShopSystem::DailyVideoSmallChestTimes() { return Shop() ? Shop()->DailyVideoSmallChestTimes : 0; }

DateTime ShopSystem::LastVideoOpenSmallChestTime() {
    // Read on the game clock, which the cool-down compares it with: the device's clock would add its
    // time-zone offset to the wait.
    const UserShopData* shop = Shop();
    // Without a block the last opening counts as just now, so GetVideoOpenSmallChestCD reports the
    // full 60 seconds instead of offering the video before the real time is known.
    if (!shop) return UserData::Now();
    // An empty text means no opening so far. The minimum date lies so far back that no wait
    // remains, and an unreadable text below is treated the same way after a warning.
    if (shop->LastVideoOpenSmallChestTime.empty()) return DateTime{};
    const std::optional<DateTime> parsed = DateTime::TryParse(shop->LastVideoOpenSmallChestTime);
    if (!parsed) {
        engine::Debug::LogWarning("LastVideoOpenSmallChestTime: not a date-time: \"" + shop->LastVideoOpenSmallChestTime + "\"");
        return DateTime{};
    }
    return *parsed;
}

int ShopSystem::GetDailyBuySaleTimes(int index) {
    return CountIn(Shop() ? &Shop()->DailyBuySaleIndexTimes : nullptr, index);
}
int ShopSystem::GetDailyBuyCoinTimes(int index) { return CountIn(Shop() ? &Shop()->DailyBuyCoinTimes : nullptr, index); }
int ShopSystem::GetBuyShopGiftTimes(const std::string& productId) {
    return CountIn(Shop() ? &Shop()->BuyShopGiftTimes : nullptr, productId);
}
int ShopSystem::GetBuyShopDiamondTimes(const std::string& productId) {
    return CountIn(Shop() ? &Shop()->BuyShopDiamondTimes : nullptr, productId);
}

// ---- Purchase completion ----

void ShopSystem::DoDiamondBought(const std::string& productId, std::vector<RewardInfo>) {
    if (auto pack = ShopDiamondInfoDic.find(productId); pack != ShopDiamondInfoDic.end()) {
        int amount = pack->second.Amount;
        // The server's count already holds this purchase.
        const bool first = GetBuyShopDiamondTimes(productId) <= 1;
        // With an Amount of 100 and an extra of 50, a count of 0 or 1 pays 150 and a count of 2
        // pays 100.
        if (first) amount += pack->second.FirstExtraAmount;
        UserData::PayDiamond(amount, "充值购买", false);
        EventDispatcher::TriggerEvent(Texts::EventBuyDiamond, productId, first);
    }
    SendPurchaseEvent(productId);
}

void ShopSystem::DoGiftBought(const std::string& productId, std::vector<RewardInfo> showRewards) {
    // The table only decides whether the id is a gift pack; what is paid is the list passed in.
    // The events follow the payment, so listeners are told after PayReward has been called.
    if (ShopGiftInfoDic.count(productId)) {
        GameHelper::PayReward(showRewards, "商店购买", false);
        EventDispatcher::TriggerEvent(Texts::EvnetBuyGift);
        EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, showRewards);
    }
    SendPurchaseEvent(productId);
}

void ShopSystem::DoPropBought(const std::string& productId, std::vector<RewardInfo> showRewards) {
    // Checked against the prop packs alone, so a gift pack's id pays nothing here.
    if (ShopPropInfoDic.count(productId)) {
        GameHelper::PayReward(showRewards, "商店购买", false);
        EventDispatcher::TriggerEvent(Texts::EvnetBuyProp);
        EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, showRewards);
    }
    SendPurchaseEvent(productId);
}

void ShopSystem::DoSecretGiftBought(const std::string& productId, std::vector<RewardInfo> showRewards) {
    // Fixed offers are recognised by their constant id and need no loaded table. Here the reward
    // window's event comes before the purchase event, the reverse of the gift and prop steps.
    if (productId == DailySecretGiftPId) {
        GameHelper::PayReward(showRewards, "商店购买秘境礼包", false);
        EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, showRewards);
        EventDispatcher::TriggerEvent(Texts::EventBuySecretGift);
    }
    SendPurchaseEvent(productId);
}

void ShopSystem::DoSweepGiftBought(const std::string& productId, std::vector<RewardInfo> showRewards) {
    if (productId == DailySweepGiftPId) {
        GameHelper::PayReward(showRewards, "商店购买扫荡礼包", false);
        EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, showRewards);
        EventDispatcher::TriggerEvent(Texts::EventBuySweepGift);
    }
    SendPurchaseEvent(productId);
}

void ShopSystem::DoHalloweenGiftBought(const std::string& productId, std::vector<RewardInfo> showRewards) {
    // Another id skips the payment and both UI events, yet is still reported below.
    if (productId == HalloweenGiftPId) {
        GameHelper::PayReward(showRewards, "商店购买万圣节礼包", false);
        EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, showRewards);
        EventDispatcher::TriggerEvent(Texts::EventBuyHalloweenGift);
    }
    SendPurchaseEvent(productId);
}

// ---- Chest details and the video chest ----

std::vector<std::shared_ptr<ChestRewardInfo>> ShopSystem::GetSmallChestRewards() {
    return ChestDetails(SmallChestEquipQualityRate, std::nullopt);
}
std::vector<std::shared_ptr<ChestRewardInfo>> ShopSystem::GetMiddleChestRewards() {
    return ChestDetails(MiddleChestEquipQualityRateWithoutS, MiddleChestEquipQualityRateS);
}
std::vector<std::shared_ptr<ChestRewardInfo>> ShopSystem::GetBigChestRewards() {
    return ChestDetails(BigChestEquipQualityRateWithoutS, BigChestEquipQualityRateS);
}

// With a limit of 3, counts 0 to 2 allow another video and 3 does not. This tests only the daily
// count; the wait is a separate question answered by GetVideoOpenSmallChestCD.
bool ShopSystem::CheckDailyVideoSmallChestCanUse() { return DailyVideoSmallChestTimes() < DailyVideoSmallChestMaxTimes; }

int ShopSystem::GetVideoOpenSmallChestCD() {
    if (ActivitySystem::AdTicketAndPropCount() >= 1) return 0;
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(UserData::Now() - LastVideoOpenSmallChestTime()).count();
    // After 15 seconds 45 remain, and from 60 on the result is 0. The comparison runs before the
    // cast to int, so the huge elapsed time since the minimum date is never narrowed.
    return VideoSmallChestCD >= elapsed ? static_cast<int>(VideoSmallChestCD - elapsed) : 0;
}
