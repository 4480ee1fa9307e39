#pragma once

#include <memory>
#include <vector>

struct SpecialPackageInfo;

// Which badges the menus show: one flag per badge, recomputed together from the player record, the
// tables and the other systems, then announced with EventUpdateRedDot. Screens only copy flags into
// their badges on that event.

class RedDotSystem {
public:
    // The full refresh: each group's routine in the order below (later ones read summaries of earlier
    // ones), then EventUpdateRedDot on EventDispatcher. Callers that change a badge's inputs ask for it
    // through GameHelper::UpdateRedDot, which runs one pass at the end of the frame.
    static void UpdateAllRedDot();

    // Some video pack of the list has purchases left.
    static bool CheckSpecialPackageSubRedDot(const std::vector<std::shared_ptr<SpecialPackageInfo>>& packs);

    // ---- The routines, each clearing and then setting its group ----
    static void UpdateShopRedDot();
    static void UpdateEquipmentRedDot();
    static void UpdateChallengeRedDot();
    static void UpdateTalentRedDot();
    static void UpdateSignRedDot();
    static void UptaNewbieRedDot();
    static void UpdataLuckSpinRedDot();
    static void UpdateMissionRedDot();
    static void UpdateDayRedDot();
    static void UpdateMonthCardRedDot();
    static void UpdateFundRedDot();
    static void UpdateChapterChestRedDot();
    static void UpdatePatrolRedDot();
    static void UpataRechargeRedDot();
    static void UpdataActivityRedDot();
    static void UpdataSummerRedDot();
    static void UpadateRoleActivityRedDot();
    static void UpdateMailRedDot();
    static void UpadataGoldPigRedDot();
    static void UpadaBatllePassSeasonRedDot();
    static void UpdateExpeditionCoinRedDot();
    static void UpdateActorRedDot();
    static void UpdateFunctionPreviewRedDot();
    static void UpdateBagRedDot();
    static void UpdateSpecialPackageRedDot();
    static void UpdataFriendRedDot();
    static void UpdateWorldBossRedDot();
    static void UpdateDefendModeRedDot();
    static void UpdateSettingGroupRedDot();
    static void UpdateNoticeRedDot();
    static void UpdateRankingRedDot();
    static void UpdataCumulativeRechargeRedDot();
    static void UpataAddupMonthCardRedDot();
    static void UpdateCNewYearRedDot();
    static void UpdateCNewYearGiftRedDot();
    static void UpdateHaloRedDot();

    // ---- Flags, grouped by what writes them (false at start) ----
    // UpdateShopRedDot
    static bool HasShopRedDot, HasChestCanOpen, HasFreeDailyItemCanBuy, HasFreeCoinCanBuy;
    // UpdateEquipmentRedDot
    static bool HasEquipmentRedDot, HasEquipmentCanLevelUp, HasEquipmentCanMerge;
    // UpdateChallengeRedDot
    static bool HasChallengeRedDot, HasCanRewardChallenge;
    // UpdateTalentRedDot
    static bool HasTalentRedDot;
    // UpdateSignRedDot
    static bool HasSignRedDot;
    // UptaNewbieRedDot
    static bool HasNewbieMainRedDot, HasNewbieOneDayRedDot, HasNewbieTwoDayRedDot, HasNewbieThereDayRedDot, HasNewbieFourDayRedDot, HasNewbieFiveDayRedDot, HasNewbieSixDayRedDot, HasNewbieSevenDayRedDot;
    // UpdataLuckSpinRedDot
    static bool HasLuckyMainRedDot, HasLuckySpinRedDot, HasLuckySignRedDot;
    // UpdateMissionRedDot
    static bool HasMissionRedDot, HasDailyMissionRedDot, HasWeeklyMissionRedDot, HasAchievementRedDot;
    // UpdateDayRedDot
    static bool HasDayRedDot;
    // UpdateMonthCardRedDot
    static bool HasMonthCardRedDot;
    // UpdateFundRedDot
    static bool HasFundRedDot, HasFundCanGetLeft, HasFundCanGetMid, HasFundCanGetRight;
    // UpdateChapterChestRedDot
    static bool HasChapterChestRedDot;
    // UpdatePatrolRedDot
    static bool HasPatrolRedDot;
    // UpataRechargeRedDot
    static bool HasFristRechargeRedDot, HasSecondRechargeRedDot, HasThirdRechargeRedDot;
    // UpdataActivityRedDot
    static bool HasActivitySRedDot, HasActivityWheelRedDot, HasActivityMissionRedDot, HasActivityTrialRedDot, HasActivityBattlePassRedDot, HasActivityShopRedDot, HasActivityMainRedDot, HasActivitySignRedDot;
    // UpdataSummerRedDot
    static bool HasSummerMainRedDot, HasSummerMisionRedRot, HasSummerExChangeRedRot, HasSummerTouchRedRot;
    // UpadateRoleActivityRedDot
    static bool HasRoleActivityRedDot, HasRoleActivityMissionRedDot, HasRoleActivityWheelRedDot, HasRoleActivityTrialRedDot;
    // UpdateMailRedDot
    static bool HasMailRedDot;
    // UpadataGoldPigRedDot
    static bool HasGoldPigRedDot;
    // UpadaBatllePassSeasonRedDot
    static bool HasBattlePassSeasonMainRedDot, HasBattlePassSeasonDailyMisionRedRot, HasBattlePassSeasonWeeklyMisionRedRot, HasBattlePassSeasonRewardRedDot;
    // UpdateExpeditionCoinRedDot
    static bool HasExpeditionRedDot;
    // UpdateActorRedDot
    static bool HasActorRedDot, HasActorCanUnlock, HasActorCanLevelUp, HasActorCanStarUp, HasActorSkinRedDot;
    // UpdateFunctionPreviewRedDot
    static bool HasFunctionPreviewRedDot;
    // UpdateBagRedDot
    static bool HasBagRedDot, HasBagConsumableRedDot, HasBagPropRedDot, HasAdTicketTimerRedDot;
    // UpdateSpecialPackageRedDot
    static bool HasSpecialPackageRedDot, HasSpecialPackageDayRedDot, HasSpecialPackageWeekRedDot, HasSpecialPackageMonthRedDot, HasSpecialPackageBuyDayRedDot;
    // UpdataFriendRedDot
    static bool HasFriendMain, HasFriendSendAndGetEnergy, HasApplyFriendRedDot;
    // UpdateWorldBossRedDot
    static bool HasWorldBossRedDot;
    // UpdateDefendModeRedDot
    static bool HasDefendModeRedDot;
    // UpdateSettingGroupRedDot
    static bool HasSettingGroupRedDot;
    // UpdateNoticeRedDot
    static bool HasNoticeRedDot;
    // UpdateRankingRedDot
    static bool HasRankingRedDot, HasRankingPropertyScoreRedDot, HasRankingMainFightDamageRedDot;
    // UpdataCumulativeRechargeRedDot
    static bool HasCumulativeRechargeRedDot;
    // UpataAddupMonthCardRedDot
    static bool HasAddupMonthCardRedDot;
    // UpdateCNewYearRedDot
    static bool HasCNewYearRedDot, HasCNewYearTrainRedDot, HasCNewYearShopRedDot, HasCNewYearMissionRedDot;
    // UpdateCNewYearGiftRedDot
    static bool HasCNewYearGiftRedDot, HasCNewYearMoreRedDot, HasCNewYearExchangeRedDot;
    // UpdateHaloRedDot
    static bool HasHaloRedDot;
    // Read by the shop's prop tab; nothing lights it.
    static bool HasPropCanBuy;
};
