#pragma once
// The server's activity block of the player record: limited-time activities, activity points and their
// chests, expeditions, world boss, battle passes, New Year and summer events, the month-card recharge,
// blessings, owned items and the defense mode. A reply that carries it replaces it whole. Records of the
// progression systems that nothing here reads are kept as their JSON.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/JsonValue.h"
#include "game/data/RechargeMonthCard.h"
#include "game/meta/progress/RankingType.h"
#include "game/meta/shop/ActivityData.h"
#include "game/meta/shop/TrialTicketType.h"
#include "game/player/UserBattlePassData.h"
#include "game/player/UserDefenseData.h"
#include "game/player/UserPropData.h"
#include "game/player/UserSummerData.h"

struct UserQuestsData;
struct UserShopData;

struct UserActivityData {
    // Blessing id -> expiry, milliseconds since 1970-01-01 UTC.
    std::optional<std::map<int, std::int64_t>> BlessingBuffExpirationTimes{};
    std::optional<std::map<int, int>> ShopIndexCount{};
    TrialTicketType TrialTicket = TrialTicketType::NoGet;
    int BigChestMustRemainTimesAct = 0;
    int BigChestSMustRemainTimesAct = 0;
    bool IsBuyActBattlePassLow = false;
    bool IsBuyActBattlePassSenior = false;
    std::optional<std::map<int, ActivityData>> Activities{};
    int GetActivityTicketCount = 0;
    bool IsSign = false;
    int GetSWeaponCount = 0;
    int BigChestRoleMustSRemainTime = 0;
    int MissionDay = 0;
    TrialTicketType SRoleTrialTicket = TrialTicketType::NoGet;
    int GetSroleCount = 0;
    std::optional<std::map<int, int>> RoleShopIndexCount{};
    std::optional<std::map<int, int>> CNewYearShopIndexCount{};
    std::optional<std::map<int, int>> CNewYearGiftExchangeCount{};
    std::optional<UserSummerData> SummerSurfData{};
    std::optional<std::vector<int>> ActivityLevelDailyChestList{};
    std::optional<std::vector<int>> ActivityLevelWeeklyChestList{};
    int ActivityLevelDailyChest = 0;
    int ActivityLevelWeeklyChest = 0;
    std::optional<std::vector<int>> ActivityNewbieChestList{};
    int ActivityNewbieChest = 0;
    std::optional<std::vector<int>> ActivityLuckySpinChestList{};
    int ActivityLuckySpinChest = 0;
    int ActivityLevelNewbie = 0;
    int ActivityLevelLuckySpin = 0;
    int ActivityBattlePassExp = 0;
    int ActivityBattlePassLv = 0;
    int ActivityLevelWeekly = 0;
    int ActivityLevelDaily = 0;
    int ExpeditionRemainTimes = 0;
    int ExpeditionTotalStar = 0;
    int ExpeditionRemainADCount = 0;
    std::optional<std::vector<JsonValue>> CachedExpeditionCards{};
    int RefreshTimes = 0;
    std::optional<std::vector<int>> GotStarRewardIndexs{};
    int BattlePassLevel = 0;
    int BattlePassLevelExp = 0;
    int BossPartyCount = 0;
    std::optional<std::vector<int>> GotFunctionOpenRewardIds{};
    int WorldBossRemainTimes = 0;
    int WorldBossWeeklyTimes = 0;
    std::optional<std::vector<int>> WorldBossWeeklyRewardHasGet{};
    bool WorldBossWeeklyExtraRewardHasGet = false;
    bool WorldBossWeeklyExtraRewardAvailable = false;
    int RenameMonthlyTimes = 0;
    std::optional<std::map<RankingType, std::string>> RankingLikeIdsToday{};
    std::optional<std::vector<int>> RoleMissionGetList{};
    std::optional<std::vector<float>> CumulativeRechargeGottedList{};
    std::optional<RechargeMonthCard> RechargeMonthCardData{};
    int CNewYearTrainActivityAmount = 0;
    int CNewYearTrainActivityCount = 0;
    std::optional<std::vector<int>> CNewYearTrainActivityList{};
    std::optional<std::map<int, UserPropData>> UserProps{};
    std::optional<std::vector<int>> CNewYearGiftMoreGottedList{};
    std::optional<UserDefenseData> Defense{};
    std::optional<UserBattlePassData> BattlePass{};
    std::optional<UserBattlePassData> LastBattlePassData{};
    bool IsCreateShortcut = false;

    // Built on the client at the rebuild; not part of the wire form.
    std::optional<UserBattlePassData> S1BattlePassData{};

    // The season the battle-pass screen shows: the current, else the previous, else season one.
    const UserBattlePassData* BattlePassData() const;
    // Builds or refreshes the season-one record from the quests block's missions and cells and the
    // shop block's tiers.
    void UpdateBattlePassOneData(const std::optional<QuestMap>& missions,
                                 const std::optional<std::map<int, GrowthFundTypeInfo>>& cells, const UserShopData* shop);
    // The rebuild after the block was installed: season one, then the server's two seasons.
    void UpdateDatas(const UserQuestsData* quests, const UserShopData* shop);
    // The owned count of an item; 0 without an entry.
    int GetUserPropCount(int propId) const;
};
SC_JSON_RECORD(UserActivityData, ShopIndexCount, TrialTicket, BigChestMustRemainTimesAct, BigChestSMustRemainTimesAct,
               IsBuyActBattlePassLow, IsBuyActBattlePassSenior, Activities, GetActivityTicketCount, IsSign,
               GetSWeaponCount, BigChestRoleMustSRemainTime, MissionDay, SRoleTrialTicket, GetSroleCount,
               RoleShopIndexCount, CNewYearShopIndexCount, CNewYearGiftExchangeCount, SummerSurfData,
               ActivityLevelDailyChestList, ActivityLevelWeeklyChestList, ActivityLevelDailyChest,
               ActivityLevelWeeklyChest, ActivityNewbieChestList, ActivityNewbieChest, ActivityLuckySpinChestList,
               ActivityLuckySpinChest, ActivityLevelNewbie, ActivityLevelLuckySpin, ActivityBattlePassExp,
               ActivityBattlePassLv, ActivityLevelWeekly, ActivityLevelDaily, ExpeditionRemainTimes,
               ExpeditionTotalStar, ExpeditionRemainADCount, CachedExpeditionCards, RefreshTimes, GotStarRewardIndexs,
               BattlePassLevel, BattlePassLevelExp, BossPartyCount, GotFunctionOpenRewardIds, WorldBossRemainTimes,
               WorldBossWeeklyTimes, WorldBossWeeklyRewardHasGet, WorldBossWeeklyExtraRewardHasGet,
               WorldBossWeeklyExtraRewardAvailable, RenameMonthlyTimes, RankingLikeIdsToday, RoleMissionGetList,
               CumulativeRechargeGottedList, BlessingBuffExpirationTimes, RechargeMonthCardData,
               CNewYearTrainActivityAmount, CNewYearTrainActivityCount, CNewYearTrainActivityList, UserProps,
               CNewYearGiftMoreGottedList, Defense, BattlePass, LastBattlePassData, IsCreateShortcut)
