#pragma once
// The shop's configuration (products, diamond, gift, prop and coin packs, three fixed one-a-day offers),
// read-only views of the counters of the player's shop block, the local step after each kind of purchase,
// and the chest prices, odds and video-chest rules. The shop keeps no player state of its own: every
// counter is the server's, read from the current block at each call.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/DateTime.h"
#include "game/data/EquipQuality.h"
#include "game/data/RewardInfo.h"
#include "game/meta/shop/ChestRewardInfo.h"
#include "game/meta/shop/DailySaleItemInfo.h"
#include "game/meta/shop/ProductInfo.h"
#include "game/meta/shop/ShopCoinInfo.h"
#include "game/meta/shop/ShopDiamondInfo.h"
#include "game/meta/shop/ShopGiftInfo.h"

class ShopSystem {
public:
    // ---- Tables (LoadStaticDatas) ----
    // Every product id of "Datas/Shop/ProductDesc" once, in the order the ids first appear.
    static std::vector<std::string> ProductIds;
    // Stays empty: no subscription is sold.
    static std::vector<std::string> SubscribeIds;
    // The store's products and subscriptions by product id, as the Android side last reported them.
    static std::map<std::string, ProductInfo> Products;
    static std::map<std::string, ProductInfo> Subscribes;
    // Gift packs in file order, and by product id (a later row of an id wins).
    static std::vector<ShopGiftInfo> ShopGiftInfos;
    static std::unordered_map<std::string, ShopGiftInfo> ShopGiftInfoDic;
    static std::vector<ShopDiamondInfo> ShopDiamondInfos;
    static std::unordered_map<std::string, ShopDiamondInfo> ShopDiamondInfoDic;
    // Prop packs in file order, by product id, and by tab (each tab's rows in file order).
    static std::vector<ShopGiftInfo> ShopPropInfos;
    static std::unordered_map<std::string, ShopGiftInfo> ShopPropInfoDic;
    static std::map<std::string, std::vector<ShopGiftInfo>> ShopPropInfoDicByTab;
    static std::vector<ShopCoinInfo> ShopCoinInfos;

    // ---- The three fixed one-a-day offers ----
    static const std::string DailySecretGiftPId;
    static constexpr int DailySecretGiftBuyTimesLimit = 1;
    static std::vector<RewardInfo> DailySecretGiftRewards;
    static const std::string DailySweepGiftPId;
    static constexpr int DailySweepGiftBuyTimesLimit = 1;
    static std::vector<RewardInfo> DailySweepGiftRewards;
    static const std::string HalloweenGiftPId;
    static constexpr int HalloweenGiftBuyTimesLimit = 1;
    static std::vector<RewardInfo> HalloweenGiftRewards;

    // ---- Chests: prices and odds (an odds table in its shown order) ----
    static constexpr int SmallChestDiamondPrice = 80;
    static constexpr int MiddleChestDiamondPrice = 300;
    static constexpr int BigChestDiamondPrice = 300;
    static constexpr int TenBigChestDiamondPrice = 2680;
    static constexpr int DailyVideoSmallChestMaxTimes = 3;
    // Seconds between two video openings.
    static constexpr int VideoSmallChestCD = 60;
    using QualityRates = std::vector<std::pair<EquipQuality, float>>;
    static const QualityRates SmallChestEquipQualityRate;
    static const QualityRates MiddleChestEquipQualityRateWithoutS;
    static constexpr float MiddleChestEquipQualityRateS = 0.005f;
    static const QualityRates BigChestEquipQualityRateWithoutS;
    static constexpr float BigChestEquipQualityRateS = 0.022f;
    // The guarantee counters shown before the first server reply.
    static constexpr int DefaultMiddleChestMustRemainTimes = 10;
    static constexpr int DefaultBigChestMustRemainTimes = 10;
    static constexpr int DefaultBigChestSMustRemainTimes = 50;

    // ---- Loading and the player record's hooks ----
    static void LoadStaticDatas();
    // The counters are the server's: these do nothing.
    static void LoadUserData() {}
    static void UpdateDailyDatas() {}
    static void SaveUserData() {}

    // ---- Views of the shop block (none or 0 without a block) ----
    static const std::vector<DailySaleItemInfo>* DailySaleItemInfos();
    static const std::map<std::string, int>* BuyShopDiamondTimes();
    static const std::map<std::string, int>* BuyShopGiftTimes();
    static const std::map<std::string, int>* ShopGiftShowTimes();
    static const std::map<int, int>* DailyBuyCoinTimes();
    static const std::map<int, int>* DailyBuySaleIndexTimes();
    static int BuySecretGiftTimes();
    static int BuySweepGiftTimes();
    static int BuyHalloweenGiftTimes();
    // Chest counters; the guarantees read their defaults without a block.
    static int MiddleChestMustRemainTimes();
    static int BigChestMustRemainTimes();
    static int BigChestSMustRemainTimes();
    static int SmallChestOpenTimes();
    static int AllShopChestOpenTimes();
    static int DailyVideoSmallChestTimes();
    // The game clock without a block; the minimum date-time when the block holds no opening.
    static DateTime LastVideoOpenSmallChestTime();

    static int GetDailyBuySaleTimes(int index);
    static int GetDailyBuyCoinTimes(int index);
    static int GetBuyShopGiftTimes(const std::string& productId);
    static int GetBuyShopDiamondTimes(const std::string& productId);

    // ---- Purchase completion: the local step after the server granted `showRewards`; each sends the
    // "iap_<productId>" analytics event, recognised or not ----
    static void DoDiamondBought(const std::string& productId, std::vector<RewardInfo> showRewards);
    static void DoGiftBought(const std::string& productId, std::vector<RewardInfo> showRewards);
    static void DoPropBought(const std::string& productId, std::vector<RewardInfo> showRewards);
    static void DoSecretGiftBought(const std::string& productId, std::vector<RewardInfo> showRewards);
    static void DoSweepGiftBought(const std::string& productId, std::vector<RewardInfo> showRewards);
    static void DoHalloweenGiftBought(const std::string& productId, std::vector<RewardInfo> showRewards);
    // Subscription hooks: nothing is sold by subscription.
    static void DoVIPCardBought() {}
    static void CheckVIPSucceed(bool) {}

    // ---- Chest details and the video chest ----
    static std::vector<std::shared_ptr<ChestRewardInfo>> GetSmallChestRewards();
    static std::vector<std::shared_ptr<ChestRewardInfo>> GetMiddleChestRewards();
    static std::vector<std::shared_ptr<ChestRewardInfo>> GetBigChestRewards();
    static bool CheckDailyVideoSmallChestCanUse();
    // Seconds before the next video opening; 0 while the player holds an ad ticket.
    static int GetVideoOpenSmallChestCD();
    // The server counts the opening.
    static void OnDailyVideoSmallChestOpen() {}
};
