/*
 * Holds one plain record with no methods: its members start at zero, false, empty text or an
 * absent optional, and the SC_JSON_RECORD list under the struct names them for the JSON layer.
 * Everything is held by value, so copying the record copies its maps and lists too. The members do
 * not check one another: a flag, its counter and its date can disagree, and code that changes one
 * must see to the others.
 */
#pragma once
// The server's shop block: purchases and offers by product, chests, month cards, funds, recharge packs,
// sign-in and login rewards, limited-time gifts, special packages and the completed purchases. Only
// the server changes it. Date-times are kept as the server wrote them and read through UserData. Nested offers and choices of the shop systems are kept as their JSON.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/meta/shop/DailySaleItemInfo.h"
#include "game/player/UserPurchaseRecord.h"

struct UserShopData {
    // An absent optional is not the same as a present but empty container. Test it before reading,
    // because dereferencing an absent one is undefined behaviour.
    std::optional<std::vector<DailySaleItemInfo>> DailySaleItemInfos;
    // In these count maps a missing key and a stored 0 are different states. Reading with
    // operator[] adds the key with 0, so a pure lookup should go through find.
    std::optional<std::map<std::string, int>> BuyShopDiamondTimes;
    std::optional<std::map<std::string, int>> BuyShopGiftTimes;
    std::optional<std::map<std::string, int>> ShopGiftShowTimes;
    std::optional<std::map<int, int>> DailyBuyCoinTimes;
    std::optional<std::map<int, int>> DailyBuySaleIndexTimes;
    int DailyVideoSmallChestTimes = 0;
    std::string LastVideoOpenSmallChestTime;
    int MiddleChestMustRemainTimes = 0;
    int BigChestMustRemainTimes = 0;
    int BigChestSMustRemainTimes = 0;
    int SmallChestOpenTimes = 0;
    int AllShopChestOpenTimes = 0;
    bool IsBugLowMonthCard = false;
    bool IsBugSeniorMonthCard = false;
    bool IsBugLowFund = false;
    bool IsBugSeniorFund = false;
    bool IsBugFristRecharge = false;
    bool IsBuySecondRecharge = false;
    bool IsBuyThirdRecharge = false;
    // Both of these are text, while SeniorMonthCardEndTime below is a number. That one needs 64
    // bits: a 32-bit int of milliseconds runs out after 2,147,483,647, which is less than 25 days.
    std::string BugLowMonthData;
    std::string BugSeniorMonthData;
    // Unix milliseconds.
    std::int64_t SeniorMonthCardEndTime = 0;
    int OfflineVideoCount = 0;
    int OfflinePhyCount = 0;
    int VideoBugEnergy = 0;
    int RechargeDays = 0;
    int RechargeSecondDays = 0;
    int RechargeThirdDays = 0;
    // Unlike the maps above, these lists carry no keys. An entry is reached by its position alone,
    // so check the size before indexing.
    std::optional<std::vector<int>> RMBBuyDiamondIndexTimes;
    std::optional<std::vector<int>> RMBBuyGiftIndexTimes;
    std::optional<std::vector<int>> RMBGiftIndexShowTimes;
    bool IsGiftPerDaily = false;
    bool IsLowDailyCard = false;
    bool IsSeniorDailyCard = false;
    std::string LastGiftShowDate;
    int GetChestBosIndex = 0;
    int LuckySpinSignDays = 0;
    int NewbieSevenDays = 0;
    int LoginRewardTimes = 0;
    int DaysRewardTimes = 0;
    std::string LastLoginRewardData;
    std::string LastDayRewardData;
    std::optional<std::vector<int>> LuckySpinSignGetList;
    bool IsBuyBattlePassSeasonOneLow = false;
    bool IsBuyBattlePassSeasonOneSenior = false;
    std::optional<std::vector<int>> FirstRechargeList;
    std::optional<std::vector<int>> SecondRechargeList;
    std::optional<std::vector<int>> ThirdRechargeList;
    int DiamondBuyEnergyAmount = 0;
    int BuySecretGiftTimes = 0;
    int BuySweepGiftTimes = 0;
    int BuyHalloweenGiftTimes = 0;
    bool IsLimintTimeGiftShow = false;
    int LimitTimeGiftIndex = 0;
    // The spelling differs between neighbours, LimitTimeGiftIndex beside LimintTimeGiftStartTime.
    // Code and the record list must use each name exactly as declared.
    std::string LimintTimeGiftStartTime;
    std::string LimintTimeGiftEndTime;
    std::string LastLimintTimeGiftShowTime;
    bool IsBuyRechargeGiftFirst = false;
    std::optional<std::map<int, int>> SpecialPackageBuyTimes;
    // A lookup here can fail at three levels: the whole optional is absent, the outer key is
    // missing, or the inner key is missing.
    std::optional<std::map<int, std::map<int, int>>> SpecialPackageUserChoiceDic;
    std::string SpecialPackageLastBuyDay;
    int SpecialPackageAdditionalBuyDays = 0;
    std::optional<std::vector<int>> SpecialPackageBuyDaysRewardHasGet;
    bool IsBuyHalloween = false;
    bool IsBuyChristmas = false;
    int BuyNewYearGiftTimes = 0;
    std::optional<std::vector<UserPurchaseRecord>> PurchaseRecords;
};
// The macro knows only the names given here. A new member must be added to the struct and to this
// list, and a renamed one changed in both; the list follows the declaration order, which makes the
// two easy to compare.
SC_JSON_RECORD(UserShopData, DailySaleItemInfos, BuyShopDiamondTimes, BuyShopGiftTimes, ShopGiftShowTimes,
               DailyBuyCoinTimes, DailyBuySaleIndexTimes, DailyVideoSmallChestTimes, LastVideoOpenSmallChestTime,
               MiddleChestMustRemainTimes, BigChestMustRemainTimes, BigChestSMustRemainTimes, SmallChestOpenTimes,
               AllShopChestOpenTimes, IsBugLowMonthCard, IsBugSeniorMonthCard, IsBugLowFund, IsBugSeniorFund,
               IsBugFristRecharge, IsBuySecondRecharge, IsBuyThirdRecharge, BugLowMonthData, BugSeniorMonthData,
               SeniorMonthCardEndTime, OfflineVideoCount, OfflinePhyCount, VideoBugEnergy, RechargeDays,
               RechargeSecondDays, RechargeThirdDays, RMBBuyDiamondIndexTimes, RMBBuyGiftIndexTimes,
               RMBGiftIndexShowTimes, IsGiftPerDaily, IsLowDailyCard, IsSeniorDailyCard, LastGiftShowDate,
               GetChestBosIndex, LuckySpinSignDays, NewbieSevenDays, LoginRewardTimes, DaysRewardTimes,
               LastLoginRewardData, LastDayRewardData, LuckySpinSignGetList, IsBuyBattlePassSeasonOneLow,
               IsBuyBattlePassSeasonOneSenior, FirstRechargeList, SecondRechargeList, ThirdRechargeList,
               DiamondBuyEnergyAmount, BuySecretGiftTimes, BuySweepGiftTimes, BuyHalloweenGiftTimes,
               IsLimintTimeGiftShow, LimitTimeGiftIndex, LimintTimeGiftStartTime, LimintTimeGiftEndTime,
               LastLimintTimeGiftShowTime, IsBuyRechargeGiftFirst, SpecialPackageBuyTimes,
               SpecialPackageUserChoiceDic, SpecialPackageLastBuyDay, SpecialPackageAdditionalBuyDays,
               SpecialPackageBuyDaysRewardHasGet, IsBuyHalloween, IsBuyChristmas, BuyNewYearGiftTimes,
               PurchaseRecords)
