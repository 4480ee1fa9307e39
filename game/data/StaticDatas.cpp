#include "game/data/StaticDatas.h"

#include <exception>

#include "engine/base/Debug.h"

// Build settings: the two data servers, the store identifier and the message templates.
#ifndef SC_PUBLIC_DATA_URL
#define SC_PUBLIC_DATA_URL "https://data.survival.example/Datas"
#endif
#ifndef SC_DEV_DATA_URL
#define SC_DEV_DATA_URL "http://127.0.0.1:8080/Datas"
#endif
#ifndef SC_APP_ID
#define SC_APP_ID "1000000000"
#endif

namespace {

RewardInfo Reward(RewardType type, int count, int itemId = 0, int quality = 0) {
    RewardInfo reward;
    reward.Type = type;
    reward.Count = count;
    reward.ItemId = itemId;
    reward.Quality = quality;
    return reward;
}

}  // namespace

const std::string StaticDatas::APP_ID = SC_APP_ID;
std::vector<std::string> StaticDatas::SubscribeTemplateIds = {"template-1", "template-2", "template-3"};

std::vector<std::vector<RewardInfo>> StaticDatas::ChallengeIndexRewards = {
    {Reward(RewardType::Diamond, 200)},
    {Reward(RewardType::TalentPoint, 1)},
    {Reward(RewardType::Diamond, 200), Reward(RewardType::TalentPoint, 1)}};
std::vector<RewardInfo> StaticDatas::HopelessRewards = {Reward(RewardType::Diamond, 200)};
std::vector<RewardInfo> StaticDatas::MonthCardRechargeReward = {
    Reward(RewardType::OfflineCoin, 12), Reward(RewardType::EquipLevelUpMaterial, 10), Reward(RewardType::RoleExp, 100),
    Reward(RewardType::ADTicket, 80)};
RewardInfo StaticDatas::FixedFirstSmallChestReward = Reward(RewardType::Equip, 0, 10001, 2);

std::string StaticDatas::DataBaseURL() {
    if (_DataBaseURL && !_DataBaseURL->empty()) return *_DataBaseURL;
    bool external = links.IsExternalFreeGame && links.IsExternalFreeGame();
    return external ? SC_PUBLIC_DATA_URL : SC_DEV_DATA_URL;
}

int StaticDatas::TouchMoveFactor() {
    bool changed = links.ChangedTouchFactor && links.ChangedTouchFactor();
    if (changed && links.TouchMoveFactor) return links.TouchMoveFactor();
    return DefaultTouchMoveFactorInt;
}

int StaticDatas::MaxEnergy() {
    return links.IsBugSeniorMonthCard && links.IsBugSeniorMonthCard() ? 50 : 30;
}

bool StaticDatas::IsRealNameVerify() {
    int playerCount = links.VerifyCodeCount ? links.VerifyCodeCount() : 0;
    return VerifyCodeCount < 0 || playerCount < VerifyCodeCount;
}

void StaticDatas::OnUpdateConfig(bool /*lastAntiAddict*/) {
    try {
        if (links.LauncherOnUpdateConfig) links.LauncherOnUpdateConfig();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
    if (links.LoaderDoLifeEasy) links.LoaderDoLifeEasy();
}

namespace {

using E = GuideEvent;

Condition Require(ConditionType type) {
    Condition condition;
    condition.ConditionType = type;
    return condition;
}

GuideStaticData Step(int id, int preId, std::string name, std::vector<GuideEvent> trigger,
                     std::vector<GuideEvent> complete, std::vector<Condition> conditions, GuideObject object,
                     int overlay, std::optional<std::vector<int>> closeIds, std::optional<std::vector<int>> jumpIds) {
    GuideStaticData step;
    step.Id = id;
    step.PreId = preId;
    step.Name = std::move(name);
    step.TriggerEvent = std::move(trigger);
    step.CompleteEvent = std::move(complete);
    step.Conditions = std::move(conditions);
    step.GuideObject = object;
    step.PassEventType = object == GuideObject::None ? GuideObjectEventType::None : GuideObjectEventType::Click;
    step.GuidePrefabPath = "UIAssets/UIPrefabs/Guide/GuideStep" + std::to_string(overlay);
    step.CloseIds = std::move(closeIds);
    step.JumpIds = std::move(jumpIds);
    return step;
}

GuideStaticData WithSpecial(GuideStaticData step, GuideSpecialAction action) {
    step.SpecialAction = action;
    return step;
}

GuideStaticData Paused(GuideStaticData step) {
    step.PauseGame = true;
    return step;
}

std::vector<GuideStaticData> MakeGuideSteps() {
    using C = ConditionType;
    using O = GuideObject;
    const std::optional<std::vector<int>> none;
    const std::vector<int> talent{103, 104, 105}, shop{106, 107, 108}, equip{109, 110, 111}, bless{130, 131},
        secret{113, 114}, actor{115, 116, 117, 118, 119}, expedition{120, 121};
    return {
        Step(101, 0, "点击开始游戏", {E::UpdateMainMenu}, {E::StartPlay}, {}, O::MainPlayBtn, 1,
             std::vector<int>{101}, none),
        Paused(Step(102, 101, "划动屏幕移动", {E::BattleInitOver}, {E::PlayerMove}, {}, O::None, 2,
                    std::vector<int>{102}, std::vector<int>{102})),
        Step(103, 101, "点击主界面天赋", {E::UpdateMainMenu}, {E::OnClickTalentBtn}, {Require(C::TalentUnlocked)},
             O::TalentBtn, 3, none, talent),
        Step(104, 103, "点击天赋界面第一个天赋", {E::AtOnce}, {E::OnClickFirstTalentItem}, {}, O::FirstTalentItem, 4,
             none, talent),
        Step(105, 104, "点击解锁第一个天赋", {E::AtOnce}, {E::OnClickUnlockTalentBtn}, {}, O::UnlockTalentBtn, 5,
             talent, talent),
        Step(106, 105, "点击商店按钮", {E::AtOnce, E::UpdateMainMenu}, {E::OnClickShopBtn},
             {Require(C::ShopUnlocked), Require(C::OpenShopChestTimes)}, O::ShopBtn, 6, none, shop),
        Step(107, 106, "点击宝箱标签", {E::AtOnce}, {E::OnClickChestTab}, {}, O::ChestTab, 7, none, shop),
        Step(108, 107, "点击打开宝箱", {E::AtOnce}, {E::OnClickOpenSilverChestBtn}, {}, O::OpenSilverChestBtn, 8,
             shop, shop),
        Step(109, 105, "点击装备按钮",
             {E::OnCloseChestReward, E::UpdateMainMenu, E::AtOnce, E::OnCloseMail, E::OnCloseBag},
             {E::OnClickEquipmentBtn}, {Require(C::EquipmentUnlocked)}, O::EquipmentBtn, 9, none, equip),
        Step(110, 109, "点击第一件装备", {E::AtOnce}, {E::OnClickFirstEquipmentItem}, {}, O::FirstEquipmentItem, 10,
             none, equip),
        WithSpecial(Step(111, 110, "点击装备装备", {E::AtOnce}, {E::OnClickEquipEquipmentBtn}, {},
                         O::EquipEquipmentBtn, 11, equip, equip),
                    GuideSpecialAction::OpenRate),
        Step(130, 111, "点击主界面祝福按钮", {E::UpdateMainMenu}, {E::OnClickBlessBtn}, {Require(C::BlessUnlocked)},
             O::BlessBtn, 30, none, bless),
        WithSpecial(Step(131, 130, "点击祝福界面第一个祝福", {E::AtOnce}, {E::OnClickFirstBlessItem}, {},
                         O::FirstBlessItem, 31, bless, bless),
                    GuideSpecialAction::OpenAddUpMonthCardAutoOpen),
        Step(112, 0, "点击巡逻界面", {E::UpdateMainMenu}, {E::OnClickPatrolBtn}, {Require(C::MapUnlocked)},
             O::PatrolBtn, 12, std::vector<int>{112}, std::vector<int>{112}),
        Step(113, 109, "点击秘境按钮", {E::UpdateMainMenu}, {E::OnClickSecretBtn}, {Require(C::SecretUnlocked)},
             O::SecretBtn, 13, none, secret),
        Step(114, 113, "点击进入秘境按钮", {E::AtOnce}, {E::OnClickSecretPlayBtn}, {}, O::SecretPlayBtn, 14, secret,
             secret),
        Step(115, 109, "点击装备按钮（角色引导）", {E::UpdateMainMenu}, {E::OnClickEquipmentBtn},
             {Require(C::ActorUnlocked)}, O::EquipmentBtn, 15, none, actor),
        Step(116, 115, "点击角色按钮", {E::AtOnce}, {E::OnClickActorBtn}, {}, O::EquipmentActorBtn, 16, none, actor),
        Step(117, 116, "点击角色强化按钮", {E::AtOnce}, {E::OnClickActorUpgradeBtn}, {}, O::ActorUpgradeBtn, 17, none,
             actor),
        Step(118, 117, "点击角色升星标签", {E::AtOnce}, {E::OnClickActorStarUpTab}, {}, O::ActorStarUpTab, 18, none,
             actor),
        Step(119, 118, "点击角色升星按钮", {E::AtOnce}, {E::OnClickActorStarUpBtn}, {}, O::ActorStarUpBtn, 19, actor,
             actor),
        Step(120, 119, "点击远征按钮", {E::UpdateMainMenu}, {E::OnClickExpeditionBtn},
             {Require(C::ExpeditionUnlocked)}, O::ExpeditionBtn, 20, none, expedition),
        Step(121, 120, "点击远征按钮", {E::AtOnce}, {E::OnClickFirstExpeditionStartBtn}, {},
             O::FirstExpeditionStartBtn, 21, expedition, expedition),
    };
}

}  // namespace

const std::vector<GuideStaticData> StaticDatas::GuideStaticDatas = MakeGuideSteps();

// ---- Configuration values and tunables ----
StaticDatas::Links StaticDatas::links;
std::optional<std::string> StaticDatas::ConfigDate = "2024-08-11";
std::string StaticDatas::TranslateDate = "2024-11-15";
std::string StaticDatas::ProductDate = "2024-11-20";
std::string StaticDatas::DataVersion = "202507151500";
bool StaticDatas::IsDataCfgVersion = false;
std::string StaticDatas::DataCfgVersion = "A";
std::optional<std::string> StaticDatas::_DataBaseURL;
int StaticDatas::targetFrameRate = 60;
bool StaticDatas::CNVersion = true;
bool StaticDatas::IsBattleGc = true;
bool StaticDatas::ShowFPS = false;
bool StaticDatas::OpenDebugConsole = false;
bool StaticDatas::IsLegacyDamageNumber = false;
bool StaticDatas::UseDamageNumbersJobs = true;
bool StaticDatas::IsOpenSlopeToCamera = false;
int StaticDatas::SlopeToCameraAngle = -20;
float StaticDatas::SlopeToCameraSpeed = 3;
int StaticDatas::DefaultTouchMoveFactorInt = 100;
int StaticDatas::AppResumeTime = 600;
bool StaticDatas::IsInsterstitial = false;
bool StaticDatas::IsBanner = false;
int StaticDatas::InsterstitialResultCount = 3;
float StaticDatas::InsterstitialFirstLoginDelay = 180;
float StaticDatas::InsterstitialOtherTimesLoginDelay = 60;
float StaticDatas::InsterstitialCD = 40;
float StaticDatas::InsterstitialMinPlayTime = 30;
bool StaticDatas::IsRewardRetry = true;
std::vector<int> StaticDatas::AdSkillMaxTimes = {1, 3, 5};
bool StaticDatas::OpenRate = false;
int StaticDatas::RateMaxTimes = 2;
bool StaticDatas::IsLocalPush = false;
std::unordered_map<int, std::vector<std::string>> StaticDatas::PushTips = {
        {480, {"巡逻奖励已近上限,速来领取"}},
        {720, {"能量已满,不消耗会亏奥", "快速巡逻还没有消耗,速来"}},
    };
std::unordered_map<int, std::vector<std::string>> StaticDatas::PushTipsDaily;
bool StaticDatas::IsVerifyAlways = true;
int StaticDatas::VerifyCodeCount = 1;
bool StaticDatas::IsPrivateQuit = true;
bool StaticDatas::IsActivityOpen = false;
bool StaticDatas::IsRoleActivityOpen = false;
bool StaticDatas::IsSpringActivityOpen = false;
bool StaticDatas::IsHalloweenActivityOpen = false;
bool StaticDatas::IsCumulativeRechargeOpen = false;
bool StaticDatas::IsChristmasGiftPackOpen = false;
bool StaticDatas::IsCNewYearOpen = false;
bool StaticDatas::IsCNewYearGiftOpen = false;
bool StaticDatas::IsSkinGiftOpen = false;
bool StaticDatas::IsBattleAchievementOpen = false;
std::string StaticDatas::SWeaponEndTimeAct = "2024-11-20-07:00:00";
std::string StaticDatas::ChristmasGiftAct = "2024-12-19-23:00:00";
std::string StaticDatas::CNewYearEndTimeAct = "2025-02-20-23:00:00";
std::string StaticDatas::CNewYearGiftTimeAct = "2025-02-20-23:00:00";
std::string StaticDatas::SkinGiftTimeAct = "2025-05-20-23:00:00";
std::string StaticDatas::BattlePassSeasonOneEndTime = "2025-02-28-23:00:00";
std::optional<std::string> StaticDatas::SummerSurfAct = "2025-09-20-23:59:59";
std::string StaticDatas::WorldBossStartTime = "07:00:00";
std::string StaticDatas::WorldBossEndTime = "23:00:00";
std::string StaticDatas::DefenseStartTime = "07:00:00";
std::string StaticDatas::DefenseEndTime = "23:00:00";
int StaticDatas::DefenseEndDay = 7;
std::vector<std::string> StaticDatas::ChristmasRoleIconSkin = {
        "UIAssets/UISprites/RoleShowIcons/101001", "UIAssets/UISprites/RoleShowIcons/102001",
        "UIAssets/UISprites/RoleShowIcons/103001", "UIAssets/UISprites/RoleShowIcons/104001",
        "UIAssets/UISprites/RoleShowIcons/105001"};
bool StaticDatas::IsPopGift = false;
bool StaticDatas::OpenHopelessMode = true;
bool StaticDatas::OpenSpecialPackage = false;
bool StaticDatas::OpenSpy = true;
float StaticDatas::EnemyHPWaveFactor = 0.8f;
int StaticDatas::EnemyHeadHPSection = 5;
float StaticDatas::EnemyAttackWaveFactor = 0.07f;
float StaticDatas::EnenmyMoveSpeedFactor = 1;
float StaticDatas::EnemeySpawnAmountFactor = 1;
bool StaticDatas::IsEnemyHPWaveFactorOpen = false;
float StaticDatas::WaveEnemyGrowBalance = -0.75f;
float StaticDatas::WaveEnemyGrowBan = 0.15f;
int StaticDatas::WaveEnemyGrowStartWave = 7;
int StaticDatas::WaveEnemyGrowWaveWidth = 1;
int StaticDatas::WaveEnemyGrowStartLevel = 30;
float StaticDatas::EnemySpawnRadius = 15;
int StaticDatas::SpawnEnemyPerWaiter = 5;
float StaticDatas::HopelessGroundOffsetY = -1.05f;
float StaticDatas::EnemyRecycleRadius = 20;
float StaticDatas::HopelessEnemyRecycleBackDis = 5;
float StaticDatas::EnemyTransferDistance = 20;
float StaticDatas::PlayerVisibleRadius = 30;
int StaticDatas::MaxExpPropCount = 500;
float StaticDatas::PlayerMagnetToRadius = 2;
float StaticDatas::PlayerChestRadius = 0.5f;
float StaticDatas::PlayerMapVisibleRadius = 12;
float StaticDatas::UnitRespawnTime = 60;
float StaticDatas::DefaultAimDistance = 50;
float StaticDatas::BattleClosestTargetWeightByForward = 0.1f;
float StaticDatas::WeaponSpeed = 30;
float StaticDatas::WeaponRotateSpeed = 90;
float StaticDatas::PlayerForceFactor = 15;
int StaticDatas::MaxSlotWeaponCount = 6;
int StaticDatas::MaxSlotEquipCount = 6;
float StaticDatas::ReliveInvincibleDuration = 5;
float StaticDatas::PlayerReliveWaitTime = 9;
float StaticDatas::PlayerReliveDamageRadius = 5;
float StaticDatas::PlayerReliveDamage = 30;
int StaticDatas::PlayerAdReliveMaxCount = 1;
int StaticDatas::ReliveDiamondCost = 80;
int StaticDatas::BattleRewardCount = 3;
float StaticDatas::EnemyDropExpFactor = 0.3f;
float StaticDatas::EnemyDropPropFactor = 0.3f;
std::vector<int> StaticDatas::EnemyDropPropIds = {809, 810, 811};
std::vector<int> StaticDatas::EnemyDropPropRarities = {9600, 385, 15};
int StaticDatas::EnemyDropHPPropId = 808;
int StaticDatas::EnemyDropCoinPropId = 1010;
int StaticDatas::MaxEnemyDropEquipCount = 2;
int StaticDatas::BossPartyMustEquip = 10;
float StaticDatas::EnemyTipDistanceMax = 20;
float StaticDatas::EnemyTipDistanceMin = 3;
float StaticDatas::EnemyTipScaleMax = 1;
float StaticDatas::EnemyTipScaleMin = 0.8f;
std::vector<int> StaticDatas::DefaultBuffAttachedIds;
int StaticDatas::BlessingBuffDuration = 7200;
int StaticDatas::BlessingAttackMinValue = 5;
int StaticDatas::BlessingHpMinValue = 100;
bool StaticDatas::OpenCanChangeTimeScale = true;
float StaticDatas::QuicklyBattleTimeScale = 2;
int StaticDatas::WeaponTrialModeSkillDefaultLevel = 2;
int StaticDatas::RandomRewardDefaultEnemyCount = 100;
int StaticDatas::PlayerLevelUpBaseExp = 250;
int StaticDatas::PlayerLevelUpGrowExp = 500;
std::vector<int> StaticDatas::ChallengeExpPerLevels = {15, 20, 25, 30, 35, 40, 50, 60, 70};
float StaticDatas::ChallengeCooldownMinutes = 360;
float StaticDatas::EarningCycleDuration = 600;
int StaticDatas::EarningCoinPerCycle = 5;
int StaticDatas::EarningMaxCycle = 144;
int StaticDatas::EarningTimeTotal = 86400;
int StaticDatas::PatrolCoinParamB = 50;
int StaticDatas::PatrolCoinParamF = 5;
int StaticDatas::PatrolCoinParam1 = 1;
int StaticDatas::PassLevelEquipParamM = 5;
int StaticDatas::PassLevelEquipParamF = 8;
int StaticDatas::PassLevelEquipParam1 = 1;
float StaticDatas::PassLevelEquipMaterialParamA = 0.06f;
float StaticDatas::PassLevelEquipMaterialParamB = 0.01f;
int StaticDatas::PassLevelEquipMaterialParam1 = 1;
int StaticDatas::PassLevelEquipMaterialParam2 = 3;
int StaticDatas::PassLevelEquipMaterialParam3 = 5;
int StaticDatas::PassLevelEquipMaterialParam4 = 2;
int StaticDatas::PassLevelExpParamB = 20;
int StaticDatas::PassLevelExpParamF = 2;
int StaticDatas::PassLevelExpParam1 = 1;
int StaticDatas::PassLevelExpParam2 = 100;
int StaticDatas::PassLevelCoinParamB = 50;
int StaticDatas::PassLevelCoinParamF = 5;
int StaticDatas::PassLevelCoinParam1 = 1;
int StaticDatas::PassLevelCoinParam2 = 100;
int StaticDatas::EnergyRecoverCount = 1;
int StaticDatas::EnergyNormalCost = 5;
int StaticDatas::EnergyMaxDiamondCount = 3;
int StaticDatas::MonthCardRechargeDays = 30;
int StaticDatas::MonthCardRechargeRemainCanDays = 5;
int StaticDatas::MonthCardRechargePrice = 50;
int StaticDatas::GoldPigVictoryProgress = 2;
int StaticDatas::GoldPigDefeatProgress = 1;
int StaticDatas::GoldPigMaxProgress = 10;
int StaticDatas::BossPartyCostTicket = 10;
int StaticDatas::BossPartyCostEnergy = 3;
int StaticDatas::BossPartyCostSweep = 1;
int StaticDatas::ExpeditionCostSweep = 1;
int StaticDatas::ExpeditionMaxADCount = 5;
int StaticDatas::MaxFriendCount = 20;
int StaticDatas::MaxFriendGetEnergy = 10;
int StaticDatas::MakeUpEquipmentCanMerge = 20;
float StaticDatas::SActorBasePropertiesFactor = 1.2f;
int StaticDatas::SkinToDiamond = 2000;
int StaticDatas::WeaponSkinToDiamond = 2000;
int StaticDatas::SkinMergeTotalProgress = 10;
int StaticDatas::DefaultSoulId = 900;
int StaticDatas::DefaultTroopId = 101;
int StaticDatas::DefaultWeaponId = 100;
int StaticDatas::DefaultMountId = 0;
int StaticDatas::DefaultHeadIconId = 100;
int StaticDatas::RenameMonthlyTimes = 2;
std::vector<int> StaticDatas::RenameCost = {300, 500};
int StaticDatas::MaxUserNameLength = 20;
bool StaticDatas::IsFastLoad = true;
float StaticDatas::forceQuitTime = 2;
bool StaticDatas::OpenLog = false;
bool StaticDatas::OpenNewShootingMode = false;
bool StaticDatas::OpenManyEnemies = false;
bool StaticDatas::OpenMinEnemyHP = false;
bool StaticDatas::OpenUnbeatable = false;
bool StaticDatas::OpenManyAmmo = false;
bool StaticDatas::IsAutoBattleOpen = false;
bool StaticDatas::OpenCanChangeAutoBattle = true;
bool StaticDatas::OpenCameraEffect = true;
bool StaticDatas::IsHeadShotFX = false;
bool StaticDatas::IsBannerAutoOpen = false;
int StaticDatas::InsterstitalOpenLevel = 5;
float StaticDatas::RewardRetryWaitTime = 6;
float StaticDatas::RewardLoadWaitTime = 5;
float StaticDatas::RewardCDTimer = 30;
int StaticDatas::ADRefreshRewardMaxTimes = 3;
float StaticDatas::RewardRetryDelayTime = 3;
float StaticDatas::RewardLoadRetryTime = 60;
int StaticDatas::NoADCardDays = 30;
float StaticDatas::ShowRateTime = 180;
bool StaticDatas::IsOnlineLimit = true;
bool StaticDatas::IsAntiAddict = true;
bool StaticDatas::IsSdkVerify = true;
bool StaticDatas::IsCodeVerify = true;
float StaticDatas::RealNameDuration = -1;
bool StaticDatas::IsServerVerify = true;
int StaticDatas::PermissionTimes = 1;
int StaticDatas::LocationRetrySeconds = 900;
std::string StaticDatas::SRoleEndTimeAct = "2024-12-15-23:00:00";
std::string StaticDatas::SpringCollideAct = "2024-12-15-23:00:00";
std::chrono::local_seconds StaticDatas::ActivityStartDateTime = std::chrono::local_days{std::chrono::year{2019} / 9 / 30};
std::chrono::local_seconds StaticDatas::ActivityEndDateTime = std::chrono::local_days{std::chrono::year{2019} / 10 / 7};
std::chrono::seconds StaticDatas::CooldownDuration = std::chrono::hours{6};
int StaticDatas::OpenChallengeLevel = 15;
int StaticDatas::DefaultRoleBigChestSMustTime = 50;
int StaticDatas::MaxLastLevelCount = 20;
int StaticDatas::MaxLastBossCount = 5;
int StaticDatas::StartRandomLevel = 5;
int StaticDatas::BossLevelStartRandomLevel = 5;
int StaticDatas::BaseEnemyDropCoin = 2;
int StaticDatas::HeadKillCoinRatio = 2;
int StaticDatas::BossCoinRatio = 10;
int StaticDatas::HPConvertToCoinRatio = 5;
float StaticDatas::EnemyDropCoinFactor = 3;
int StaticDatas::MaxEnemyHPGrowLevel = 10000;
float StaticDatas::LevelAirDropProb = 0.65f;
float StaticDatas::LevelDiamondDropProb = 0.5f;
int StaticDatas::MaxHealth = 5;
int StaticDatas::ReliveMaxTimesPerSubLevel = -1;
int StaticDatas::EnemyHPCalculateFloatLevel = 10000;
int StaticDatas::EnemyHPLevelSection = 20;
float StaticDatas::EnemyBossHPFactor = 20;
float StaticDatas::EnemyBossHeadHPFactor = 10;
float StaticDatas::EnemyHPFactor = 5;
float StaticDatas::EnemyHeadHPFactor = 2.5f;
bool StaticDatas::DefaultAUTOFire = false;
int StaticDatas::MinWaveCount = 3;
int StaticDatas::MaxWaveCount = 10;
int StaticDatas::MinWaveStep = 10;
int StaticDatas::MaxWaveStep = 8;
int StaticDatas::BossNoodLevel = 10;
int StaticDatas::StartSpecialEnemyLevel = 20;
bool StaticDatas::OpenThrowShop = true;
int StaticDatas::ChangeThrowEnemyToNomalMaxLevel = 25;
bool StaticDatas::OpenHpBar = true;
bool StaticDatas::OpenHpGrow20f = false;
bool StaticDatas::UseBossWave = false;
float StaticDatas::UFOSpawnInterval = 60;
float StaticDatas::UFOBonusDiamondProb = 0.5f;
int StaticDatas::UFOBonusDiamondMin = 300;
int StaticDatas::UFOBonusDiamondMax = 600;
int StaticDatas::RandomRewardEnemyMultiple = 10;
bool StaticDatas::IsBossGradeByTotal = true;
bool StaticDatas::OpenNoLevelUnlockWeapon = false;
std::vector<std::string> StaticDatas::AirDropAnchorIds = {"236", "234", "235", "233", "216", "215"};
std::vector<int> StaticDatas::LevelDropTimes = {1, 4};
std::vector<int> StaticDatas::DiamondDropCountPerLevel = {10, 20};
std::unordered_map<DropType, float> StaticDatas::LevelAirDropProbDic = {
        {DropType::HP, 1},           {DropType::ExplosiveBarrel, 1}, {DropType::FenceTrigger, 1},
        {DropType::InfinityAmmo, 1}, {DropType::RapidReload, 1},     {DropType::Flamethrower, 1},
        {DropType::HandGrenade, 1},  {DropType::RPG, 1},             {DropType::Landmine, 1},
        {DropType::Flashbomb, 1},    {DropType::Spring, 1}};
std::unordered_map<int, DropType> StaticDatas::LevelAssignAirDrop = {
        {1, DropType::HP},           {2, DropType::ExplosiveBarrel}, {3, DropType::FenceTrigger},
        {4, DropType::InfinityAmmo}, {5, DropType::RapidReload},     {6, DropType::Flamethrower},
        {7, DropType::HandGrenade},  {8, DropType::RPG},             {9, DropType::Landmine},
        {10, DropType::Flashbomb}};
float StaticDatas::RapidReloadSpeed = 5;
float StaticDatas::PlayerHurtInvincibleDuration = 0.2f;
float StaticDatas::PlayerHurtInvincibleHopelessDuration = 1.5f;
float StaticDatas::PlayerReliveInvincibleTime = 5;
int StaticDatas::PlayerBattleRewardMaxCount = 2;
std::vector<float> StaticDatas::RewardCoinPowerProps = {0.5f, 0.4f, 0.09f, 0.01f};
std::vector<int> StaticDatas::WeaponLevelStarLibrary = {5, 15, 30, 60, 100};
std::unordered_map<int, RewardType> StaticDatas::BossPartyDropEquipmentPiece = {
        {880, RewardType::WeaponPiece},   {881, RewardType::BeltPiece},     {882, RewardType::ClothingPiece},
        {883, RewardType::GlovesPiece},   {884, RewardType::NecklacePiece}, {885, RewardType::ShoesPiece}};
std::unordered_map<int, EquipQuality> StaticDatas::BossPartyDropEquipment = {
        {890, EquipQuality::White}, {891, EquipQuality::Green}, {892, EquipQuality::Blue}, {893, EquipQuality::Purple}};
float StaticDatas::MonthCardRechargePriceUSD = 6.99f;
int StaticDatas::ShowMultiplicityEarningMinCycle = 88;
int StaticDatas::MultiplicityEarningPower = 3;
int StaticDatas::EnergyRecoverTime = 1200;
std::chrono::seconds StaticDatas::RefreshDailyDataTime = std::chrono::hours{5};
int StaticDatas::UserWeekDay = 7;
int StaticDatas::RankingLikeDiamond = 20;
int StaticDatas::VIPCardDayTime = 30;
int StaticDatas::VIPCardDiamondAtOnce = 1000;
int StaticDatas::VIPCardDiamondDaily = 300;
int StaticDatas::VIPCardResultRatio = 2;
int StaticDatas::VipVideoTicketEveryday = 5;
int StaticDatas::VIPRMBPrice = 299;
float StaticDatas::VIPOFFScale = 0.1f;
std::string StaticDatas::VIPShopId = "qx_vip";
