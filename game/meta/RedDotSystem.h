#pragma once
// Which badges the menus show: one flag per badge, recomputed together from the player record, the
// tables and the other systems, then announced with EventUpdateRedDot. Screens only copy flags into
// their badges on that event.

class RedDotSystem {
public:
    // The full refresh: each group's routine (in the order below; they come with the systems they
    // read, until then a flag keeps what was set), then EventUpdateRedDot on EventDispatcher.
    static void UpdateAllRedDot();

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
