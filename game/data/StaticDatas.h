#pragma once
// The game's built-in tunables. Each starts at its default when the process starts; about half are
// replaced while the game runs by the server's game configuration and the login reply, and nothing
// restores a default. Main thread only.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/DropType.h"
#include "game/data/EquipQuality.h"
#include "game/data/EquipPartType.h"
#include "game/data/GuideStaticData.h"
#include "game/data/RewardInfo.h"
#include "game/data/RewardType.h"

class StaticDatas {
public:
    // What these tunables read of the player's state and of the start-up objects. The subsystems that
    // own that state install the links; an unset link reads as a new player on a fresh install.
    struct Links {
        std::function<bool()> IsExternalFreeGame;   // GameDataManager.IsExternalFreeGame
        std::function<bool()> ChangedTouchFactor;   // UserData.ChangedTouchFactor
        std::function<int()> TouchMoveFactor;       // UserData.TouchMoveFactor
        std::function<bool()> IsBugSeniorMonthCard;  // UserData.IsBugSeniorMonthCard
        std::function<int()> VerifyCodeCount;      // UserData.VerifyCodeCount
        std::function<void()> LauncherOnUpdateConfig;  // GameLauncher.Instance.OnUpdateConfig
        std::function<void()> LoaderDoLifeEasy;        // GameLoader.Instance.DoLifeEasy, when it exists
        std::function<void()> LoaderUpdateDebugConsole;  // the loader's debug console follows OpenDebugConsole
        std::function<void()> MenuUpdateBtnActivity;     // GameMenu.Instance.UpdateBtnActivity
        std::function<void()> MenuOnUpdateConfig;        // GameMenu.Instance.OnUpdateConfig
    };
    static Links links;

    // The data server: the stored address when not empty, else the build's public or development one.
    static std::string DataBaseURL();
    static void SetDataBaseURL(std::optional<std::string> value) { _DataBaseURL = std::move(value); }

    // The player's own touch factor once changed, else DefaultTouchMoveFactorInt.
    static int TouchMoveFactor();
    // 50 with the senior month card, 30 otherwise.
    static int MaxEnergy();
    static bool IsRealNameVerify();
    // After a saved configuration block has been applied; `lastAntiAddict` is not used.
    static void OnUpdateConfig(bool lastAntiAddict);

    // Reward and drop formulas over a zero-based index into GameDataManager::BigMapInfos. The
    // time-based ones read the time limit and quality weights of the map at the index clamped into
    // the list (a time limit of 0 and no weights when there is no map); the pass-level base uses the
    // index as given. Random integer draws leave out their upper end.
    static int GetPatrolCoin(int bigMapIndex, int minutes);
    static int GetPassLevelExp(int bigMapIndex);
    static int GetPassLevelCoin(int bigMapIndex);
    static int GetPassLevelEquipCount(int bigMapIndex);
    static int GetPassLevelEquipMaterialCount(int bigMapIndex);
    static int GetBattleRewardExp(int bigMapIndex, float second);
    static int GetBattleRewardCoin(int bigMapIndex, float second);
    static int GetBattleRewardBossPartyTicketCount(int bigMapIndex, float second);
    static EquipPartType GetRandomEquipPartType();
    // A random equipment that is not S grade (item id 0 when there is none) at a quality drawn by the
    // map's weights.
    static RewardInfo GetLevelEquipDrop(int bigMapIndex);
    // `count` level-up materials of random part types, one reward per material in first-drawn order;
    // a part type without a material adds nothing.
    static std::vector<RewardInfo> GetLevelMaterialDrop(int count);

    // Data versions and build switches
    static std::optional<std::string> ConfigDate;
    static std::string TranslateDate;
    static std::string ProductDate;
    static std::string DataVersion;
    static bool IsDataCfgVersion;
    static std::string DataCfgVersion;
    // Read through DataBaseURL().
    static std::optional<std::string> _DataBaseURL;
    static int targetFrameRate;
    static bool CNVersion;
    static bool IsBattleGc;
    static bool ShowFPS;
    static bool OpenDebugConsole;
    static bool IsLegacyDamageNumber;
    static bool UseDamageNumbersJobs;
    static bool IsOpenSlopeToCamera;
    static int SlopeToCameraAngle;
    static float SlopeToCameraSpeed;
    static int DefaultTouchMoveFactorInt;
    static int AppResumeTime;

    // Advertisements, rating and notifications
    static bool IsInsterstitial;
    static bool IsBanner;
    static int InsterstitialResultCount;
    static float InsterstitialFirstLoginDelay;
    static float InsterstitialOtherTimesLoginDelay;
    static float InsterstitialCD;
    static float InsterstitialMinPlayTime;
    static bool IsRewardRetry;
    static std::vector<int> AdSkillMaxTimes;
    static bool OpenRate;
    static int RateMaxTimes;
    static bool IsLocalPush;
    // Minutes after leaving the game -> texts of the local notification.
    static std::unordered_map<int, std::vector<std::string>> PushTips;
    // Minutes after the start of the day, repeated daily.
    static std::unordered_map<int, std::vector<std::string>> PushTipsDaily;

    // Minor-protection compliance
    static bool IsVerifyAlways;
    static int VerifyCodeCount;
    static bool IsPrivateQuit;

    // Activities and time windows
    static bool IsActivityOpen;
    static bool IsRoleActivityOpen;
    static bool IsSpringActivityOpen;
    static bool IsHalloweenActivityOpen;
    static bool IsCumulativeRechargeOpen;
    static bool IsChristmasGiftPackOpen;
    static bool IsCNewYearOpen;
    static bool IsCNewYearGiftOpen;
    static bool IsSkinGiftOpen;
    static bool IsBattleAchievementOpen;
    static std::string SWeaponEndTimeAct;
    static std::string ChristmasGiftAct;
    static std::string CNewYearEndTimeAct;
    static std::string CNewYearGiftTimeAct;
    static std::string SkinGiftTimeAct;
    static std::string BattlePassSeasonOneEndTime;
    static std::optional<std::string> SummerSurfAct;
    static std::string WorldBossStartTime;
    static std::string WorldBossEndTime;
    static std::string DefenseStartTime;
    static std::string DefenseEndTime;
    static int DefenseEndDay;
    static std::vector<std::string> ChristmasRoleIconSkin;
    static bool IsPopGift;
    static bool OpenHopelessMode;
    static bool OpenSpecialPackage;
    static bool OpenSpy;

    // Battle: hero, enemies, bullets and drops
    static float EnemyHPWaveFactor;
    static int EnemyHeadHPSection;
    static float EnemyAttackWaveFactor;
    static float EnenmyMoveSpeedFactor;
    static float EnemeySpawnAmountFactor;
    static bool IsEnemyHPWaveFactorOpen;
    static float WaveEnemyGrowBalance;
    static float WaveEnemyGrowBan;
    static int WaveEnemyGrowStartWave;
    static int WaveEnemyGrowWaveWidth;
    static int WaveEnemyGrowStartLevel;
    static float EnemySpawnRadius;
    static int SpawnEnemyPerWaiter;
    static float HopelessGroundOffsetY;
    static float EnemyRecycleRadius;
    static float HopelessEnemyRecycleBackDis;
    static float EnemyTransferDistance;
    static float PlayerVisibleRadius;
    static int MaxExpPropCount;
    static float PlayerMagnetToRadius;
    static float PlayerChestRadius;
    static float PlayerMapVisibleRadius;
    static float UnitRespawnTime;
    static float DefaultAimDistance;
    static float BattleClosestTargetWeightByForward;
    static float WeaponSpeed;
    static float WeaponRotateSpeed;
    static float PlayerForceFactor;
    static int MaxSlotWeaponCount;
    static int MaxSlotEquipCount;
    static float ReliveInvincibleDuration;
    static float PlayerReliveWaitTime;
    static float PlayerReliveDamageRadius;
    static float PlayerReliveDamage;
    static int PlayerAdReliveMaxCount;
    static int ReliveDiamondCost;
    static int BattleRewardCount;
    static float EnemyDropExpFactor;
    static float EnemyDropPropFactor;
    static std::vector<int> EnemyDropPropIds;
    static std::vector<int> EnemyDropPropRarities;
    static int EnemyDropHPPropId;
    static int EnemyDropCoinPropId;
    static int MaxEnemyDropEquipCount;
    static int BossPartyMustEquip;
    static float EnemyTipDistanceMax;
    static float EnemyTipDistanceMin;
    static float EnemyTipScaleMax;
    static float EnemyTipScaleMin;
    static std::vector<int> DefaultBuffAttachedIds;
    static int BlessingBuffDuration;
    static int BlessingAttackMinValue;
    static int BlessingHpMinValue;
    static bool OpenCanChangeTimeScale;
    static float QuicklyBattleTimeScale;
    static int WeaponTrialModeSkillDefaultLevel;
    static int RandomRewardDefaultEnemyCount;

    // Economy, energy, progression and profile
    static int PlayerLevelUpBaseExp;
    static int PlayerLevelUpGrowExp;
    static std::vector<int> ChallengeExpPerLevels;
    static float ChallengeCooldownMinutes;
    static std::vector<std::vector<RewardInfo>> ChallengeIndexRewards;
    static std::vector<RewardInfo> HopelessRewards;
    static float EarningCycleDuration;
    static int EarningCoinPerCycle;
    static int EarningMaxCycle;
    static int EarningTimeTotal;
    static int PatrolCoinParamB;
    static int PatrolCoinParamF;
    static int PatrolCoinParam1;
    static int PassLevelEquipParamM;
    static int PassLevelEquipParamF;
    static int PassLevelEquipParam1;
    static float PassLevelEquipMaterialParamA;
    static float PassLevelEquipMaterialParamB;
    static int PassLevelEquipMaterialParam1;
    static int PassLevelEquipMaterialParam2;
    static int PassLevelEquipMaterialParam3;
    static int PassLevelEquipMaterialParam4;
    static int PassLevelExpParamB;
    static int PassLevelExpParamF;
    static int PassLevelExpParam1;
    static int PassLevelExpParam2;
    static int PassLevelCoinParamB;
    static int PassLevelCoinParamF;
    static int PassLevelCoinParam1;
    static int PassLevelCoinParam2;
    static int EnergyRecoverCount;
    static int EnergyNormalCost;
    static int EnergyMaxDiamondCount;
    static int MonthCardRechargeDays;
    static int MonthCardRechargeRemainCanDays;
    static int MonthCardRechargePrice;
    static std::vector<RewardInfo> MonthCardRechargeReward;
    static int GoldPigVictoryProgress;
    static int GoldPigDefeatProgress;
    static int GoldPigMaxProgress;
    static int BossPartyCostTicket;
    static int BossPartyCostEnergy;
    static int BossPartyCostSweep;
    static int ExpeditionCostSweep;
    static int ExpeditionMaxADCount;
    static int MaxFriendCount;
    static int MaxFriendGetEnergy;
    static int MakeUpEquipmentCanMerge;
    static float SActorBasePropertiesFactor;
    static int SkinToDiamond;
    static int WeaponSkinToDiamond;
    static int SkinMergeTotalProgress;
    static int DefaultSoulId;
    static int DefaultTroopId;
    static int DefaultWeaponId;
    static int DefaultMountId;
    static int DefaultHeadIconId;
    static int RenameMonthlyTimes;
    static std::vector<int> RenameCost;
    static int MaxUserNameLength;

    // Tunables that nothing reads; kept with their defaults and replaced where the configuration says.
    static bool IsFastLoad;
    static float forceQuitTime;
    static bool OpenLog;
    static bool OpenNewShootingMode;
    static bool OpenManyEnemies;
    static bool OpenMinEnemyHP;
    static bool OpenUnbeatable;
    static bool OpenManyAmmo;
    static bool IsAutoBattleOpen;
    static bool OpenCanChangeAutoBattle;
    static bool OpenCameraEffect;
    static bool IsHeadShotFX;
    static const std::string APP_ID;

    static bool IsBannerAutoOpen;
    static int InsterstitalOpenLevel;
    static float RewardRetryWaitTime;
    static float RewardLoadWaitTime;
    static float RewardCDTimer;
    static int ADRefreshRewardMaxTimes;
    static float RewardRetryDelayTime;
    static float RewardLoadRetryTime;
    static int NoADCardDays;
    static float ShowRateTime;
    static std::vector<std::string> SubscribeTemplateIds;

    static bool IsOnlineLimit;
    static bool IsAntiAddict;
    static bool IsSdkVerify;
    static bool IsCodeVerify;
    static float RealNameDuration;
    static bool IsServerVerify;
    static int PermissionTimes;
    static int LocationRetrySeconds;

    static std::string SRoleEndTimeAct;
    static std::string SpringCollideAct;
    static std::chrono::local_seconds ActivityStartDateTime;
    static std::chrono::local_seconds ActivityEndDateTime;
    static std::chrono::seconds CooldownDuration;
    static int OpenChallengeLevel;
    static int DefaultRoleBigChestSMustTime;

    static int MaxLastLevelCount;
    static int MaxLastBossCount;
    static int StartRandomLevel;
    static int BossLevelStartRandomLevel;
    static int BaseEnemyDropCoin;
    static int HeadKillCoinRatio;
    static int BossCoinRatio;
    static int HPConvertToCoinRatio;
    static float EnemyDropCoinFactor;
    static int MaxEnemyHPGrowLevel;
    static float LevelAirDropProb;
    static float LevelDiamondDropProb;
    static int MaxHealth;
    static int ReliveMaxTimesPerSubLevel;
    static int EnemyHPCalculateFloatLevel;
    static int EnemyHPLevelSection;
    static float EnemyBossHPFactor;
    static float EnemyBossHeadHPFactor;
    static float EnemyHPFactor;
    static float EnemyHeadHPFactor;
    static bool DefaultAUTOFire;
    static int MinWaveCount;
    static int MaxWaveCount;
    static int MinWaveStep;
    static int MaxWaveStep;
    static int BossNoodLevel;
    static int StartSpecialEnemyLevel;
    static bool OpenThrowShop;
    static int ChangeThrowEnemyToNomalMaxLevel;
    static bool OpenHpBar;
    static bool OpenHpGrow20f;
    static bool UseBossWave;
    static float UFOSpawnInterval;
    static float UFOBonusDiamondProb;
    static int UFOBonusDiamondMin;
    static int UFOBonusDiamondMax;
    static int RandomRewardEnemyMultiple;
    static bool IsBossGradeByTotal;
    static bool OpenNoLevelUnlockWeapon;
    static std::vector<std::string> AirDropAnchorIds;
    static std::vector<int> LevelDropTimes;
    static std::vector<int> DiamondDropCountPerLevel;
    static std::unordered_map<DropType, float> LevelAirDropProbDic;
    // Level -> the air drop assigned to it.
    static std::unordered_map<int, DropType> LevelAssignAirDrop;
    static float RapidReloadSpeed;
    static float PlayerHurtInvincibleDuration;
    static float PlayerHurtInvincibleHopelessDuration;
    static float PlayerReliveInvincibleTime;
    static int PlayerBattleRewardMaxCount;
    static std::vector<float> RewardCoinPowerProps;
    static std::vector<int> WeaponLevelStarLibrary;
    static std::unordered_map<int, RewardType> BossPartyDropEquipmentPiece;
    static std::unordered_map<int, EquipQuality> BossPartyDropEquipment;
    static RewardInfo FixedFirstSmallChestReward;

    static float MonthCardRechargePriceUSD;
    static int ShowMultiplicityEarningMinCycle;
    static int MultiplicityEarningPower;
    static int EnergyRecoverTime;
    static std::chrono::seconds RefreshDailyDataTime;
    static int UserWeekDay;
    static int RankingLikeDiamond;
    static int VIPCardDayTime;
    static int VIPCardDiamondAtOnce;
    static int VIPCardDiamondDaily;
    static int VIPCardResultRatio;
    static int VipVideoTicketEveryday;
    static int VIPRMBPrice;
    static float VIPOFFScale;
    static std::string VIPShopId;

    // The tutorial guide's steps, in order; shared and read only.
    static const std::vector<GuideStaticData> GuideStaticDatas;
};
