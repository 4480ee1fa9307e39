/*
 * Defines the block of settings that travels as one JSON record between server, saved file and
 * game, with a default for each plain value. GameConfigUpdate::DoUpdateConfig copies values from
 * it into StaticDatas, AdSettings and GameDataManager, so a default left standing here overwrites
 * the running value as a received one would. Optional lists and maps behave differently: null or
 * empty leaves the running value alone. A new setting therefore needs three edits: the member, its
 * name in the record list at the end, and a line in DoUpdateConfig.
 */
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/data/DropType.h"
#include "game/data/JsonRecord.h"

// The game configuration block the server sends at login and resume, also kept as a saved file.
// Plain storage; applying it to the tunables is the configuration update's work. The member names are
// the wire keys, misspellings included. An absent collection or text is null, not empty.
struct GameConfig {
    // Start-up, data and diagnostics
    bool IsUpdateNow = true;
    bool IsUpdateEvery = true;
    bool IsFastLoad = true;
    // Goes to GameDataManager, unlike the neighbouring data version settings, which go to
    // StaticDatas.
    bool IsUpdateData = false;
    bool IsDataCfgVersion = false;
    std::string DataCfgVersion = "A";
    // Applied through SetDataBaseURL and just when it holds text, so a block without an address
    // keeps the current one.
    std::optional<std::string> DataBaseURL;
    // Copied even when null, so a block without a date clears the date of the one before. The log
    // then shows "no date".
    std::optional<std::string> ConfigDate;
    bool IsBattleGc = true;
    bool ShowFPS = false;
    // A saved block can turn the console off but not on; a server block sets it either way.
    bool OpenDebugConsole = false;
    bool IsLegacyDamageNumber = false;
    bool UseDamageNumbersJobs = true;
    bool IsHeadShotFX = false;
    bool OpenCameraEffect = false;
    bool IsOpenSlopeToCamera = false;
    int SlopeToCameraAngle = -20;
    float SlopeToCameraSpeed = 3;
    // Lands in the tunable DefaultTouchMoveFactorInt; the names differ, so a search for one does
    // not find the other.
    int TouchMoveFactorInt = 100;
    int AppResumeTime = 600;

    // Advertisements, ratings and notifications
    bool SupportAD = true;
    // A saved block copies this straight over, whereas SupportAD above passes through Protection
    // and can then only be raised.
    bool IsInsterstitial = false;
    bool IsBanner = false;
    bool IsBannerAutoOpen = false;
    bool IsSplashAD = false;
    // Spelled "Insterstital", one letter short of the "Insterstitial" in the members that follow.
    // Both spellings are wire keys, so evening them out would stop the value from being matched.
    int InsterstitalOpenLevel = 5;
    int InsterstitialResultCount = 3;
    float InsterstitialFirstLoginDelay = 180;
    float InsterstitialOtherTimesLoginDelay = 60;
    float InsterstitialCD = 40;
    float InsterstitialMinPlayTime = 30;
    float RewardRetryWaitTime = 5;
    float RewardLoadWaitTime = 3;
    bool IsRewardRetry = true;
    float RewardCDTimer = 30;
    int ADRefreshRewardMaxTimes = 3;
    // Replaces the running list as a whole when it has entries; there is no merging entry by
    // entry.
    std::optional<std::vector<int>> AdSkillMaxTimes;
    std::optional<std::vector<int>> AndroidRewardCodeIds;
    std::optional<std::vector<std::string>> AndroidGDTRewardCodeIds;
    std::optional<std::vector<std::string>> AndroidTKRewardCodeIds;
    // The code ids that DoUpdateConfig hands to AdSettings::rewardCodeIds. They are numbers here,
    // while the GDT and TK lists hold text.
    std::optional<std::vector<int>> AndroidCSJRewardCodeIds;
    bool UseMediation = true;
    // Taken from a saved block alone: DoUpdateConfig skips it for a server block, so a change from
    // the server does not alter the running session at that point.
    bool UseGDTAds = true;
    bool OpenRate = false;
    bool OpenAppRate = false;
    int RateMaxTimes = 2;
    float ShowRateTime = 180;
    bool IsLocalPush = false;
    // Several texts can stand under one number. The map replaces the running one whole, so a block
    // with a single key drops the keys held before.
    std::optional<std::unordered_map<int, std::vector<std::string>>> PushTips;
    std::optional<std::unordered_map<int, std::vector<std::string>>> PushTipsDaily;
    std::optional<std::vector<std::string>> SubscribeTemplateIds;

    // Minor-protection compliance
    bool IsOnlineLimit = true;
    // Feeds two switches, StaticDatas::IsAntiAddict and GameDataManager::IsAntiAddiction. Both go
    // through Protection, so a saved block with false here leaves either one on if it was on.
    bool IsAntiAddict = true;
    std::string AntiAddictionHolidays = "";
    bool IsVerifyAlways = true;
    bool IsSdkVerify = true;
    bool IsCodeVerify = true;
    // A plain number among the protected switches: it is copied from either kind of block without
    // the Protection rule.
    int VerifyCodeCount = 1;
    bool IsPrivateQuit = true;
    bool IsServerVerify = true;
    float RealNameDuration = -1;
    int PermissionTimes = 1;
    // Lands in the tunable LocationRetrySeconds.
    int LocationSeconds = 900;

    // Battle drops, rewards and economy
    int MaxLastLevelCount = 20;
    int MaxLastBossCount = 5;
    int StartRandomLevel = 5;
    int BossLevelStartRandomLevel = 5;
    int BaseEnemyDropCoin = 2;
    int HeadKillCoinRatio = 2;
    int BossCoinRatio = 10;
    int HPConvertToCoinRatio = 5;
    float EnemyDropCoinFactor = 3;
    int MaxEnemyHPGrowLevel = 10000;
    float LevelAirDropProb = 0.65f;
    // Keyed by drop type, with a probability as value. The types in the block replace the whole
    // running map, so one that is left out has no entry afterwards.
    std::optional<std::unordered_map<DropType, float>> LevelAirDropProbDic;
    // The other way round from the map above: the level is the key and the drop type the value, so
    // a level can name one type at most.
    std::optional<std::unordered_map<int, DropType>> LevelAssignAirDrop;
    std::optional<std::vector<std::string>> AirDropAnchorIds;
    float LevelDiamondDropProb = 0.5f;
    std::optional<std::vector<int>> LevelDropTimes;
    std::optional<std::vector<int>> DiamondDropCountPerLevel;
    int MaxHealth = 5;
    int ReliveMaxTimesPerSubLevel = -1;
    float UFOSpawnInterval = 60;
    float UFOBonusDiamondProb = 0.5f;
    int UFOBonusDiamondMin = 300;
    int UFOBonusDiamondMax = 600;
    int RandomRewardEnemyMultiple = 10;
    int RandomRewardDefaultEnemyCount = 100;
    float EarningCycleDuration = 600;
    int EarningCoinPerCycle = 5;
    int EarningMaxCycle = 144;
    int PlayerLevelUpBaseExp = 250;
    int PlayerLevelUpGrowExp = 500;

    // Enemy scaling and waves
    int EnemyHPCalculateFloatLevel = 10000;
    int EnemyHPLevelSection = 20;
    float EnemyBossHPFactor = 20;
    float EnemyBossHeadHPFactor = 10;
    float EnemyHPFactor = 5;
    float EnemyHeadHPFactor = 2.5f;
    float EnemyHPWaveFactor = 0.8f;
    int EnemyHeadHPSection = 5;
    float EnemyAttackWaveFactor = 0.07f;
    // This name and the next are misspelled in the tunables as well; the member is also the wire
    // key, so a rename here changes what is read from JSON.
    float EnenmyMoveSpeedFactor = 1;
    float EnemeySpawnAmountFactor = 1;
    int MinWaveCount = 3;
    int MaxWaveCount = 10;
    int MinWaveStep = 10;
    int MaxWaveStep = 8;
    std::optional<std::unordered_map<std::string, std::pair<int, int>>> SceneWaveRanges;
    // Lands in the tunable IsEnemyHPWaveFactorOpen, while the WaveEnemyGrow values below keep
    // their names.
    bool IsWaveEnemyGrowOpen = false;
    float WaveEnemyGrowBalance = -0.75f;
    float WaveEnemyGrowBan = 0.15f;
    int WaveEnemyGrowStartWave = 7;
    int WaveEnemyGrowWaveWidth = 1;
    int WaveEnemyGrowStartLevel = 30;
    bool OpenHpGrow20f = false;
    bool UseBossWave = false;
    int BossNoodLevel = 10;
    int StartSpecialEnemyLevel = 20;
    int ChangeThrowEnemyToNomalMaxLevel = 25;
    bool OpenThrowShop = true;
    bool OpenHpBar = true;
    bool IsBossGradeByTotal = true;
    bool DefaultAUTOFire = false;
    bool OpenNoLevelUnlockWeapon = false;

    // Modes, shop and player profile
    bool OpenHopelessMode = true;
    bool OpenSpecialPackage = false;
    int OpenChallengeLevel = 15;
    int OpenHalloweenLevel = 5;
    int ExemptUpgradeWeaponQuestLevel = 100;
    bool OpenExplore = false;
    int ExploreMaxDays = 40;
    int ExploreMaxStamina = 100;
    int ExploreMaxMentality = 100;
    int StaminaLostEveryDay = 5;
    int MaxEventsCountPerDir = 3;
    bool OpenCanChangeTimeScale = true;
    float QuicklyBattleTimeScale = 2;
    int BlessingBuffDuration = 7200;
    int SkinToDiamond = 2000;
    int SkinMergeTotalProgress = 10;
    int MonthCardRechargeDays = 30;
    int MonthCardRechargeRemainCanDays = 5;
    int MonthCardRechargePrice = 50;
    int DefaultHeadIconId = 100;
    int RenameMonthlyTimes = 2;
    // Null or empty keeps the running costs, so an empty list cannot be used to remove them.
    std::optional<std::vector<int>> RenameCost;
    int MaxUserNameLength = 20;
    int RankingLikeDiamond = 20;

    // Activities and time windows
    bool IsActivityOpen = false;
    bool IsSpringActivityOpen = false;
    bool IsRoleActivityOpen = false;
    bool IsHalloweenActivityOpen = false;
    bool IsCumulativeRechargeOpen = false;
    bool IsChristmasGiftPackOpen = false;
    bool IsCNewYearOpen = false;
    bool IsCNewYearGiftOpen = false;
    bool IsSkinGiftOpen = false;
    // Unlike the other activity times, this text and the next are parsed on arrival. One that is
    // not a valid date is logged and the former date stays.
    std::optional<std::string> ActivityStartDateTime;
    std::optional<std::string> ActivityEndDateTime;
    // The end times from here on are handed over as text, without a check of their form when the
    // block is applied. A mistake in one shows up where the text is used, not in DoUpdateConfig.
    std::string SWeaponEndTimeAct = "2024-11-20-07:00:00";
    std::string SRoleEndTimeAct = "2024-12-15-23:00:00";
    std::string SpringCollideAct = "2024-12-15-23:00:00";
    std::string ChristmasGiftAct = "2025-01-15-23:00:00";
    std::string CNewYearEndTimeAct = "2025-02-20-23:00:00";
    std::string CNewYearGiftTimeAct = "2025-02-20-23:00:00";
    std::string SkinGiftTimeAct = "2025-05-20-23:00:00";
    std::string BattlePassSeasonOneEndTime = "2025-02-28-23:00:00";
    // The one end time that may be null; the null is copied too and replaces an earlier text.
    std::optional<std::string> SummerSurfAct;
    // A clock time without a day. This and the three below are also passed on as unparsed text.
    std::string WorldBossStartTime = "07:00:00";
    std::string WorldBossEndTime = "23:00:00";
    std::string DefenseStartTime = "07:00:00";
    std::string DefenseEndTime = "23:00:00";
};
// Repeats the members in the order of their declaration. A member missing from this list still
// compiles and keeps its default, because the macro has no way to find it.
SC_JSON_RECORD(GameConfig, IsUpdateNow, IsUpdateEvery, IsFastLoad, IsUpdateData, IsDataCfgVersion, DataCfgVersion,
               DataBaseURL, ConfigDate, IsBattleGc, ShowFPS, OpenDebugConsole, IsLegacyDamageNumber,
               UseDamageNumbersJobs, IsHeadShotFX, OpenCameraEffect, IsOpenSlopeToCamera, SlopeToCameraAngle,
               SlopeToCameraSpeed, TouchMoveFactorInt, AppResumeTime, SupportAD, IsInsterstitial, IsBanner,
               IsBannerAutoOpen, IsSplashAD, InsterstitalOpenLevel, InsterstitialResultCount,
               InsterstitialFirstLoginDelay, InsterstitialOtherTimesLoginDelay, InsterstitialCD,
               InsterstitialMinPlayTime, RewardRetryWaitTime, RewardLoadWaitTime, IsRewardRetry, RewardCDTimer,
               ADRefreshRewardMaxTimes, AdSkillMaxTimes, AndroidRewardCodeIds, AndroidGDTRewardCodeIds,
               AndroidTKRewardCodeIds, AndroidCSJRewardCodeIds, UseMediation, UseGDTAds, OpenRate, OpenAppRate,
               RateMaxTimes, ShowRateTime, IsLocalPush, PushTips, PushTipsDaily, SubscribeTemplateIds, IsOnlineLimit,
               IsAntiAddict, AntiAddictionHolidays, IsVerifyAlways, IsSdkVerify, IsCodeVerify, VerifyCodeCount,
               IsPrivateQuit, IsServerVerify, RealNameDuration, PermissionTimes, LocationSeconds, MaxLastLevelCount,
               MaxLastBossCount, StartRandomLevel, BossLevelStartRandomLevel, BaseEnemyDropCoin, HeadKillCoinRatio,
               BossCoinRatio, HPConvertToCoinRatio, EnemyDropCoinFactor, MaxEnemyHPGrowLevel, LevelAirDropProb,
               LevelAirDropProbDic, LevelAssignAirDrop, AirDropAnchorIds, LevelDiamondDropProb, LevelDropTimes,
               DiamondDropCountPerLevel, MaxHealth, ReliveMaxTimesPerSubLevel, UFOSpawnInterval, UFOBonusDiamondProb,
               UFOBonusDiamondMin, UFOBonusDiamondMax, RandomRewardEnemyMultiple, RandomRewardDefaultEnemyCount,
               EarningCycleDuration, EarningCoinPerCycle, EarningMaxCycle, PlayerLevelUpBaseExp, PlayerLevelUpGrowExp,
               EnemyHPCalculateFloatLevel, EnemyHPLevelSection, EnemyBossHPFactor, EnemyBossHeadHPFactor,
               EnemyHPFactor, EnemyHeadHPFactor, EnemyHPWaveFactor, EnemyHeadHPSection, EnemyAttackWaveFactor,
               EnenmyMoveSpeedFactor, EnemeySpawnAmountFactor, MinWaveCount, MaxWaveCount, MinWaveStep, MaxWaveStep,
               SceneWaveRanges, IsWaveEnemyGrowOpen, WaveEnemyGrowBalance, WaveEnemyGrowBan, WaveEnemyGrowStartWave,
               WaveEnemyGrowWaveWidth, WaveEnemyGrowStartLevel, OpenHpGrow20f, UseBossWave, BossNoodLevel,
               StartSpecialEnemyLevel, ChangeThrowEnemyToNomalMaxLevel, OpenThrowShop, OpenHpBar, IsBossGradeByTotal,
               DefaultAUTOFire, OpenNoLevelUnlockWeapon, OpenHopelessMode, OpenSpecialPackage, OpenChallengeLevel,
               OpenHalloweenLevel, ExemptUpgradeWeaponQuestLevel, OpenExplore, ExploreMaxDays, ExploreMaxStamina,
               ExploreMaxMentality, StaminaLostEveryDay, MaxEventsCountPerDir, OpenCanChangeTimeScale,
               QuicklyBattleTimeScale, BlessingBuffDuration, SkinToDiamond, SkinMergeTotalProgress,
               MonthCardRechargeDays, MonthCardRechargeRemainCanDays, MonthCardRechargePrice, DefaultHeadIconId,
               RenameMonthlyTimes, RenameCost, MaxUserNameLength, RankingLikeDiamond, IsActivityOpen,
               IsSpringActivityOpen, IsRoleActivityOpen, IsHalloweenActivityOpen, IsCumulativeRechargeOpen,
               IsChristmasGiftPackOpen, IsCNewYearOpen, IsCNewYearGiftOpen, IsSkinGiftOpen, ActivityStartDateTime,
               ActivityEndDateTime, SWeaponEndTimeAct, SRoleEndTimeAct, SpringCollideAct, ChristmasGiftAct,
               CNewYearEndTimeAct, CNewYearGiftTimeAct, SkinGiftTimeAct, BattlePassSeasonOneEndTime, SummerSurfAct,
               WorldBossStartTime, WorldBossEndTime, DefenseStartTime, DefenseEndTime)
