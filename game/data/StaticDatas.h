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
    };
    static inline Links links;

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
    static inline std::optional<std::string> ConfigDate = "2024-08-11";
    static inline std::string TranslateDate = "2024-11-15";
    static inline std::string ProductDate = "2024-11-20";
    static inline std::string DataVersion = "202507151500";
    static inline bool IsDataCfgVersion = false;
    static inline std::string DataCfgVersion = "A";
    // Read through DataBaseURL().
    static inline std::optional<std::string> _DataBaseURL;
    static inline int targetFrameRate = 60;
    static inline bool CNVersion = true;
    static inline bool IsBattleGc = true;
    static inline bool ShowFPS = false;
    static inline bool OpenDebugConsole = false;
    static inline bool IsLegacyDamageNumber = false;
    static inline bool UseDamageNumbersJobs = true;
    static inline bool IsOpenSlopeToCamera = false;
    static inline int SlopeToCameraAngle = -20;
    static inline float SlopeToCameraSpeed = 3;
    static inline int DefaultTouchMoveFactorInt = 100;
    static inline int AppResumeTime = 600;

    // Advertisements, rating and notifications
    static inline bool IsInsterstitial = false;
    static inline bool IsBanner = false;
    static inline int InsterstitialResultCount = 3;
    static inline float InsterstitialFirstLoginDelay = 180;
    static inline float InsterstitialOtherTimesLoginDelay = 60;
    static inline float InsterstitialCD = 40;
    static inline float InsterstitialMinPlayTime = 30;
    static inline bool IsRewardRetry = true;
    static inline std::vector<int> AdSkillMaxTimes = {1, 3, 5};
    static inline bool OpenRate = false;
    static inline int RateMaxTimes = 2;
    static inline bool IsLocalPush = false;
    // Minutes after leaving the game -> texts of the local notification.
    static inline std::unordered_map<int, std::vector<std::string>> PushTips = {
        {480, {"巡逻奖励已近上限,速来领取"}},
        {720, {"能量已满,不消耗会亏奥", "快速巡逻还没有消耗,速来"}},
    };
    // Minutes after the start of the day, repeated daily.
    static inline std::unordered_map<int, std::vector<std::string>> PushTipsDaily;

    // Minor-protection compliance
    static inline bool IsVerifyAlways = true;
    static inline int VerifyCodeCount = 1;
    static inline bool IsPrivateQuit = true;

    // Activities and time windows
    static inline bool IsActivityOpen = false;
    static inline bool IsRoleActivityOpen = false;
    static inline bool IsSpringActivityOpen = false;
    static inline bool IsHalloweenActivityOpen = false;
    static inline bool IsCumulativeRechargeOpen = false;
    static inline bool IsChristmasGiftPackOpen = false;
    static inline bool IsCNewYearOpen = false;
    static inline bool IsCNewYearGiftOpen = false;
    static inline bool IsSkinGiftOpen = false;
    static inline bool IsBattleAchievementOpen = false;
    static inline std::string SWeaponEndTimeAct = "2024-11-20-07:00:00";
    static inline std::string ChristmasGiftAct = "2024-12-19-23:00:00";
    static inline std::string CNewYearEndTimeAct = "2025-02-20-23:00:00";
    static inline std::string CNewYearGiftTimeAct = "2025-02-20-23:00:00";
    static inline std::string SkinGiftTimeAct = "2025-05-20-23:00:00";
    static inline std::string BattlePassSeasonOneEndTime = "2025-02-28-23:00:00";
    static inline std::optional<std::string> SummerSurfAct = "2025-09-20-23:59:59";
    static inline std::string WorldBossStartTime = "07:00:00";
    static inline std::string WorldBossEndTime = "23:00:00";
    static inline std::string DefenseStartTime = "07:00:00";
    static inline std::string DefenseEndTime = "23:00:00";
    static inline int DefenseEndDay = 7;
    static inline std::vector<std::string> ChristmasRoleIconSkin = {
        "UIAssets/UISprites/RoleShowIcons/101001", "UIAssets/UISprites/RoleShowIcons/102001",
        "UIAssets/UISprites/RoleShowIcons/103001", "UIAssets/UISprites/RoleShowIcons/104001",
        "UIAssets/UISprites/RoleShowIcons/105001"};
    static inline bool IsPopGift = false;
    static inline bool OpenHopelessMode = true;
    static inline bool OpenSpecialPackage = false;
    static inline bool OpenSpy = true;

    // Battle: hero, enemies, bullets and drops
    static inline float EnemyHPWaveFactor = 0.8f;
    static inline int EnemyHeadHPSection = 5;
    static inline float EnemyAttackWaveFactor = 0.07f;
    static inline float EnenmyMoveSpeedFactor = 1;
    static inline float EnemeySpawnAmountFactor = 1;
    static inline bool IsEnemyHPWaveFactorOpen = false;
    static inline float WaveEnemyGrowBalance = -0.75f;
    static inline float WaveEnemyGrowBan = 0.15f;
    static inline int WaveEnemyGrowStartWave = 7;
    static inline int WaveEnemyGrowWaveWidth = 1;
    static inline int WaveEnemyGrowStartLevel = 30;
    static inline float EnemySpawnRadius = 15;
    static inline int SpawnEnemyPerWaiter = 5;
    static inline float HopelessGroundOffsetY = -1.05f;
    static inline float EnemyRecycleRadius = 20;
    static inline float HopelessEnemyRecycleBackDis = 5;
    static inline float EnemyTransferDistance = 20;
    static inline float PlayerVisibleRadius = 30;
    static inline int MaxExpPropCount = 500;
    static inline float PlayerMagnetToRadius = 2;
    static inline float PlayerChestRadius = 0.5f;
    static inline float PlayerMapVisibleRadius = 12;
    static inline float UnitRespawnTime = 60;
    static inline float DefaultAimDistance = 50;
    static inline float BattleClosestTargetWeightByForward = 0.1f;
    static inline float WeaponSpeed = 30;
    static inline float WeaponRotateSpeed = 90;
    static inline float PlayerForceFactor = 15;
    static inline int MaxSlotWeaponCount = 6;
    static inline int MaxSlotEquipCount = 6;
    static inline float ReliveInvincibleDuration = 5;
    static inline float PlayerReliveWaitTime = 9;
    static inline float PlayerReliveDamageRadius = 5;
    static inline float PlayerReliveDamage = 30;
    static inline int PlayerAdReliveMaxCount = 1;
    static inline int ReliveDiamondCost = 80;
    static inline int BattleRewardCount = 3;
    static inline float EnemyDropExpFactor = 0.3f;
    static inline float EnemyDropPropFactor = 0.3f;
    static inline std::vector<int> EnemyDropPropIds = {809, 810, 811};
    static inline std::vector<int> EnemyDropPropRarities = {9600, 385, 15};
    static inline int EnemyDropHPPropId = 808;
    static inline int EnemyDropCoinPropId = 1010;
    static inline int MaxEnemyDropEquipCount = 2;
    static inline int BossPartyMustEquip = 10;
    static inline float EnemyTipDistanceMax = 20;
    static inline float EnemyTipDistanceMin = 3;
    static inline float EnemyTipScaleMax = 1;
    static inline float EnemyTipScaleMin = 0.8f;
    static inline std::vector<int> DefaultBuffAttachedIds;
    static inline int BlessingBuffDuration = 7200;
    static inline int BlessingAttackMinValue = 5;
    static inline int BlessingHpMinValue = 100;
    static inline bool OpenCanChangeTimeScale = true;
    static inline float QuicklyBattleTimeScale = 2;
    static inline int WeaponTrialModeSkillDefaultLevel = 2;
    static inline int RandomRewardDefaultEnemyCount = 100;

    // Economy, energy, progression and profile
    static inline int PlayerLevelUpBaseExp = 250;
    static inline int PlayerLevelUpGrowExp = 500;
    static inline std::vector<int> ChallengeExpPerLevels = {15, 20, 25, 30, 35, 40, 50, 60, 70};
    static inline float ChallengeCooldownMinutes = 360;
    static std::vector<std::vector<RewardInfo>> ChallengeIndexRewards;
    static std::vector<RewardInfo> HopelessRewards;
    static inline float EarningCycleDuration = 600;
    static inline int EarningCoinPerCycle = 5;
    static inline int EarningMaxCycle = 144;
    static inline int EarningTimeTotal = 86400;
    static inline int PatrolCoinParamB = 50;
    static inline int PatrolCoinParamF = 5;
    static inline int PatrolCoinParam1 = 1;
    static inline int PassLevelEquipParamM = 5;
    static inline int PassLevelEquipParamF = 8;
    static inline int PassLevelEquipParam1 = 1;
    static inline float PassLevelEquipMaterialParamA = 0.06f;
    static inline float PassLevelEquipMaterialParamB = 0.01f;
    static inline int PassLevelEquipMaterialParam1 = 1;
    static inline int PassLevelEquipMaterialParam2 = 3;
    static inline int PassLevelEquipMaterialParam3 = 5;
    static inline int PassLevelEquipMaterialParam4 = 2;
    static inline int PassLevelExpParamB = 20;
    static inline int PassLevelExpParamF = 2;
    static inline int PassLevelExpParam1 = 1;
    static inline int PassLevelExpParam2 = 100;
    static inline int PassLevelCoinParamB = 50;
    static inline int PassLevelCoinParamF = 5;
    static inline int PassLevelCoinParam1 = 1;
    static inline int PassLevelCoinParam2 = 100;
    static inline int EnergyRecoverCount = 1;
    static inline int EnergyNormalCost = 5;
    static inline int EnergyMaxDiamondCount = 3;
    static inline int MonthCardRechargeDays = 30;
    static inline int MonthCardRechargeRemainCanDays = 5;
    static inline int MonthCardRechargePrice = 50;
    static std::vector<RewardInfo> MonthCardRechargeReward;
    static inline int GoldPigVictoryProgress = 2;
    static inline int GoldPigDefeatProgress = 1;
    static inline int GoldPigMaxProgress = 10;
    static inline int BossPartyCostTicket = 10;
    static inline int BossPartyCostEnergy = 3;
    static inline int BossPartyCostSweep = 1;
    static inline int ExpeditionCostSweep = 1;
    static inline int ExpeditionMaxADCount = 5;
    static inline int MaxFriendCount = 20;
    static inline int MaxFriendGetEnergy = 10;
    static inline int MakeUpEquipmentCanMerge = 20;
    static inline float SActorBasePropertiesFactor = 1.2f;
    static inline int SkinToDiamond = 2000;
    static inline int WeaponSkinToDiamond = 2000;
    static inline int SkinMergeTotalProgress = 10;
    static inline int DefaultSoulId = 900;
    static inline int DefaultTroopId = 101;
    static inline int DefaultWeaponId = 100;
    static inline int DefaultMountId = 0;
    static inline int DefaultHeadIconId = 100;
    static inline int RenameMonthlyTimes = 2;
    static inline std::vector<int> RenameCost = {300, 500};
    static inline int MaxUserNameLength = 20;

    // Tunables that nothing reads; kept with their defaults and replaced where the configuration says.
    static inline bool IsFastLoad = true;
    static inline float forceQuitTime = 2;
    static inline bool OpenLog = false;
    static inline bool OpenNewShootingMode = false;
    static inline bool OpenManyEnemies = false;
    static inline bool OpenMinEnemyHP = false;
    static inline bool OpenUnbeatable = false;
    static inline bool OpenManyAmmo = false;
    static inline bool IsAutoBattleOpen = false;
    static inline bool OpenCanChangeAutoBattle = true;
    static inline bool OpenCameraEffect = true;
    static inline bool IsHeadShotFX = false;
    static const std::string APP_ID;

    static inline bool IsBannerAutoOpen = false;
    static inline int InsterstitalOpenLevel = 5;
    static inline float RewardRetryWaitTime = 6;
    static inline float RewardLoadWaitTime = 5;
    static inline float RewardCDTimer = 30;
    static inline int ADRefreshRewardMaxTimes = 3;
    static inline float RewardRetryDelayTime = 3;
    static inline float RewardLoadRetryTime = 60;
    static inline int NoADCardDays = 30;
    static inline float ShowRateTime = 180;
    static std::vector<std::string> SubscribeTemplateIds;

    static inline bool IsOnlineLimit = true;
    static inline bool IsAntiAddict = true;
    static inline bool IsSdkVerify = true;
    static inline bool IsCodeVerify = true;
    static inline float RealNameDuration = -1;
    static inline bool IsServerVerify = true;
    static inline int PermissionTimes = 1;
    static inline int LocationRetrySeconds = 900;

    static inline std::string SRoleEndTimeAct = "2024-12-15-23:00:00";
    static inline std::string SpringCollideAct = "2024-12-15-23:00:00";
    static inline std::chrono::local_seconds ActivityStartDateTime =
        std::chrono::local_days{std::chrono::year{2019} / 9 / 30};
    static inline std::chrono::local_seconds ActivityEndDateTime =
        std::chrono::local_days{std::chrono::year{2019} / 10 / 7};
    static inline std::chrono::seconds CooldownDuration = std::chrono::hours{6};
    static inline int OpenChallengeLevel = 15;
    static inline int DefaultRoleBigChestSMustTime = 50;

    static inline int MaxLastLevelCount = 20;
    static inline int MaxLastBossCount = 5;
    static inline int StartRandomLevel = 5;
    static inline int BossLevelStartRandomLevel = 5;
    static inline int BaseEnemyDropCoin = 2;
    static inline int HeadKillCoinRatio = 2;
    static inline int BossCoinRatio = 10;
    static inline int HPConvertToCoinRatio = 5;
    static inline float EnemyDropCoinFactor = 3;
    static inline int MaxEnemyHPGrowLevel = 10000;
    static inline float LevelAirDropProb = 0.65f;
    static inline float LevelDiamondDropProb = 0.5f;
    static inline int MaxHealth = 5;
    static inline int ReliveMaxTimesPerSubLevel = -1;
    static inline int EnemyHPCalculateFloatLevel = 10000;
    static inline int EnemyHPLevelSection = 20;
    static inline float EnemyBossHPFactor = 20;
    static inline float EnemyBossHeadHPFactor = 10;
    static inline float EnemyHPFactor = 5;
    static inline float EnemyHeadHPFactor = 2.5f;
    static inline bool DefaultAUTOFire = false;
    static inline int MinWaveCount = 3;
    static inline int MaxWaveCount = 10;
    static inline int MinWaveStep = 10;
    static inline int MaxWaveStep = 8;
    static inline int BossNoodLevel = 10;
    static inline int StartSpecialEnemyLevel = 20;
    static inline bool OpenThrowShop = true;
    static inline int ChangeThrowEnemyToNomalMaxLevel = 25;
    static inline bool OpenHpBar = true;
    static inline bool OpenHpGrow20f = false;
    static inline bool UseBossWave = false;
    static inline float UFOSpawnInterval = 60;
    static inline float UFOBonusDiamondProb = 0.5f;
    static inline int UFOBonusDiamondMin = 300;
    static inline int UFOBonusDiamondMax = 600;
    static inline int RandomRewardEnemyMultiple = 10;
    static inline bool IsBossGradeByTotal = true;
    static inline bool OpenNoLevelUnlockWeapon = false;
    static inline std::vector<std::string> AirDropAnchorIds = {"236", "234", "235", "233", "216", "215"};
    static inline std::vector<int> LevelDropTimes = {1, 4};
    static inline std::vector<int> DiamondDropCountPerLevel = {10, 20};
    static inline std::unordered_map<DropType, float> LevelAirDropProbDic = {
        {DropType::HP, 1},           {DropType::ExplosiveBarrel, 1}, {DropType::FenceTrigger, 1},
        {DropType::InfinityAmmo, 1}, {DropType::RapidReload, 1},     {DropType::Flamethrower, 1},
        {DropType::HandGrenade, 1},  {DropType::RPG, 1},             {DropType::Landmine, 1},
        {DropType::Flashbomb, 1},    {DropType::Spring, 1}};
    // Level -> the air drop assigned to it.
    static inline std::unordered_map<int, DropType> LevelAssignAirDrop = {
        {1, DropType::HP},           {2, DropType::ExplosiveBarrel}, {3, DropType::FenceTrigger},
        {4, DropType::InfinityAmmo}, {5, DropType::RapidReload},     {6, DropType::Flamethrower},
        {7, DropType::HandGrenade},  {8, DropType::RPG},             {9, DropType::Landmine},
        {10, DropType::Flashbomb}};
    static inline float RapidReloadSpeed = 5;
    static inline float PlayerHurtInvincibleDuration = 0.2f;
    static inline float PlayerHurtInvincibleHopelessDuration = 1.5f;
    static inline float PlayerReliveInvincibleTime = 5;
    static inline int PlayerBattleRewardMaxCount = 2;
    static inline std::vector<float> RewardCoinPowerProps = {0.5f, 0.4f, 0.09f, 0.01f};
    static inline std::vector<int> WeaponLevelStarLibrary = {5, 15, 30, 60, 100};
    static inline std::unordered_map<int, RewardType> BossPartyDropEquipmentPiece = {
        {880, RewardType::WeaponPiece},   {881, RewardType::BeltPiece},     {882, RewardType::ClothingPiece},
        {883, RewardType::GlovesPiece},   {884, RewardType::NecklacePiece}, {885, RewardType::ShoesPiece}};
    static inline std::unordered_map<int, EquipQuality> BossPartyDropEquipment = {
        {890, EquipQuality::White}, {891, EquipQuality::Green}, {892, EquipQuality::Blue}, {893, EquipQuality::Purple}};
    static RewardInfo FixedFirstSmallChestReward;

    static inline float MonthCardRechargePriceUSD = 6.99f;
    static inline int ShowMultiplicityEarningMinCycle = 88;
    static inline int MultiplicityEarningPower = 3;
    static inline int EnergyRecoverTime = 1200;
    static inline std::chrono::seconds RefreshDailyDataTime = std::chrono::hours{5};
    static inline int UserWeekDay = 7;
    static inline int RankingLikeDiamond = 20;
    static inline int VIPCardDayTime = 30;
    static inline int VIPCardDiamondAtOnce = 1000;
    static inline int VIPCardDiamondDaily = 300;
    static inline int VIPCardResultRatio = 2;
    static inline int VipVideoTicketEveryday = 5;
    static inline int VIPRMBPrice = 299;
    static inline float VIPOFFScale = 0.1f;
    static inline std::string VIPShopId = "qx_vip";

    // The tutorial guide's steps, in order; shared and read only.
    static const std::vector<GuideStaticData> GuideStaticDatas;
};
