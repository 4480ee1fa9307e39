/*
 * Keeps tests from leaking configuration into each other by copying static settings when a guard
 * object is built and assigning them back when it is destroyed. The settings of StaticDatas are
 * listed once in an X-macro, which is expanded twice: into data members that hold the copies, and
 * into the assignments that restore them. The remaining settings are saved and restored by hand,
 * each with a member and a matching line in the destructor. The guard has to be built before the
 * test changes anything, since it restores whatever it found.
 */
#pragma once
// Saves every tunable, switch and ad setting that a configuration block can change, and puts them
// back when the test ends, so that the built-in defaults stay for the other tests.

#include "game/data/GameConfigUpdate.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/TextTranslateUpdate.h"
#include "game/startup/ByteDanceAD.h"

// Each entry must be a static member of StaticDatas. Adding a name here is enough to have it both
// saved and restored; a tunable left out keeps whatever a test gave it. A name entered twice would
// declare the same member twice and not compile.
#define SC_CONFIG_TUNABLES(X) \
    X(ADRefreshRewardMaxTimes) X(AdSkillMaxTimes) X(AirDropAnchorIds) X(AppResumeTime) X(BaseEnemyDropCoin) \
    X(BattlePassSeasonOneEndTime) X(BlessingBuffDuration) X(BossCoinRatio) X(BossLevelStartRandomLevel) \
    X(BossNoodLevel) X(CNewYearEndTimeAct) X(CNewYearGiftTimeAct) X(ChangeThrowEnemyToNomalMaxLevel) \
    X(ChristmasGiftAct) X(ConfigDate) X(DataCfgVersion) X(DefaultAUTOFire) X(DefaultHeadIconId) \
    X(DefaultTouchMoveFactorInt) X(DefenseEndTime) X(DefenseStartTime) X(DiamondDropCountPerLevel) \
    X(EarningCoinPerCycle) X(EarningCycleDuration) X(EarningMaxCycle) X(EnemeySpawnAmountFactor) \
    X(EnemyAttackWaveFactor) X(EnemyBossHPFactor) X(EnemyBossHeadHPFactor) X(EnemyDropCoinFactor) \
    X(EnemyHPCalculateFloatLevel) X(EnemyHPFactor) X(EnemyHPLevelSection) X(EnemyHPWaveFactor) \
    X(EnemyHeadHPFactor) X(EnemyHeadHPSection) X(EnenmyMoveSpeedFactor) X(HPConvertToCoinRatio) \
    X(HeadKillCoinRatio) X(InsterstitalOpenLevel) X(InsterstitialCD) X(InsterstitialFirstLoginDelay) \
    X(InsterstitialMinPlayTime) X(InsterstitialOtherTimesLoginDelay) X(InsterstitialResultCount) \
    X(IsActivityOpen) X(IsAntiAddict) X(IsBanner) X(IsBannerAutoOpen) X(IsBattleGc) X(IsBossGradeByTotal) \
    X(IsCNewYearGiftOpen) X(IsCNewYearOpen) X(IsChristmasGiftPackOpen) X(IsCodeVerify) \
    X(IsCumulativeRechargeOpen) X(IsDataCfgVersion) X(IsEnemyHPWaveFactorOpen) X(IsFastLoad) \
    X(IsHalloweenActivityOpen) X(IsHeadShotFX) X(IsInsterstitial) X(IsLegacyDamageNumber) X(IsLocalPush) \
    X(IsOnlineLimit) X(IsOpenSlopeToCamera) X(IsPrivateQuit) X(IsRewardRetry) X(IsRoleActivityOpen) \
    X(IsSdkVerify) X(IsServerVerify) X(IsSkinGiftOpen) X(IsSpringActivityOpen) X(IsVerifyAlways) \
    X(LevelAirDropProb) X(LevelDiamondDropProb) X(LevelDropTimes) X(LocationRetrySeconds) \
    X(MaxEnemyHPGrowLevel) X(MaxHealth) X(MaxLastBossCount) X(MaxLastLevelCount) X(MaxUserNameLength) \
    X(MaxWaveCount) X(MaxWaveStep) X(MinWaveCount) X(MinWaveStep) X(MonthCardRechargeDays) \
    X(MonthCardRechargePrice) X(MonthCardRechargeRemainCanDays) X(OpenCameraEffect) X(OpenCanChangeTimeScale) \
    X(OpenDebugConsole) X(OpenHopelessMode) X(OpenHpBar) X(OpenHpGrow20f) X(OpenNoLevelUnlockWeapon) \
    X(OpenRate) X(OpenSpecialPackage) X(OpenThrowShop) X(PermissionTimes) X(PlayerLevelUpBaseExp) \
    X(PlayerLevelUpGrowExp) X(PushTips) X(PushTipsDaily) X(QuicklyBattleTimeScale) \
    X(RandomRewardDefaultEnemyCount) X(RandomRewardEnemyMultiple) X(RankingLikeDiamond) X(RateMaxTimes) \
    X(RealNameDuration) X(ReliveMaxTimesPerSubLevel) X(RenameCost) X(RenameMonthlyTimes) X(RewardCDTimer) \
    X(RewardLoadWaitTime) X(RewardRetryWaitTime) X(SRoleEndTimeAct) X(SWeaponEndTimeAct) X(ShowFPS) \
    X(ShowRateTime) X(SkinGiftTimeAct) X(SkinMergeTotalProgress) X(SkinToDiamond) X(SlopeToCameraAngle) \
    X(SlopeToCameraSpeed) X(SpringCollideAct) X(StartRandomLevel) X(StartSpecialEnemyLevel) \
    X(SubscribeTemplateIds) X(SummerSurfAct) X(UFOBonusDiamondMax) X(UFOBonusDiamondMin) \
    X(UFOBonusDiamondProb) X(UFOSpawnInterval) X(UseBossWave) X(UseDamageNumbersJobs) X(VerifyCodeCount) \
    X(WaveEnemyGrowBalance) X(WaveEnemyGrowBan) X(WaveEnemyGrowStartLevel) X(WaveEnemyGrowStartWave) \
    X(WaveEnemyGrowWaveWidth) X(WorldBossEndTime) X(WorldBossStartTime) X(LevelAirDropProbDic) \
    X(LevelAssignAirDrop) X(ActivityStartDateTime) X(ActivityEndDateTime) X(_DataBaseURL) X(TranslateDate) \
    X(links)

// Meant as a local variable at the start of a test. Nested guards unwind in reverse order, so the
// outermost one has the last word.
class ConfigStateGuard {
public:
    // Has to be spelled out, because declaring the copy constructor suppresses the implicit
    // default one. The saving itself is done by the member initializers.
    ConfigStateGuard() = default;
    // A copy would write the same saved values back a second time, at whatever later moment it was
    // destroyed.
    ConfigStateGuard(const ConfigStateGuard&) = delete;
    ConfigStateGuard& operator=(const ConfigStateGuard&) = delete;
    // Runs on an early return from a failed ASSERT and on an exception as well, so a failing test
    // restores the settings too. The saved members are still alive here, as they are destroyed
    // after the body.
    ~ConfigStateGuard() {
// Token pasting adds the underscore: MaxHealth becomes StaticDatas::MaxHealth = MaxHealth_.
#define SC_RESTORE_TUNABLE(name) StaticDatas::name = name##_;
        SC_CONFIG_TUNABLES(SC_RESTORE_TUNABLE)
#undef SC_RESTORE_TUNABLE
        GameDataManager::channel = channel_;
        // From here on the pairs are kept by hand: a new setting outside StaticDatas needs a line
        // here and a saving member below.
        GameDataManager::SuperGame = superGame_;
        GameDataManager::IsUpdateData = isUpdateData_;
        GameDataManager::IsAntiAddiction = isAntiAddiction_;
        GameDataManager::AntiAddictionHolidays = antiAddictionHolidays_;
        GameDataManager::SupportAD = supportAD_;
        GameDataManager::texts = texts_;
        GameDataManager::images = images_;
        GameDataManager::CurrentLanguage = language_;
        ByteDanceAD::ConfigVersion = configVersion_;
        ByteDanceAD::rewardCodeIds = rewardCodeIds_;
        ByteDanceAD::UseMediation = useMediation_;
        ByteDanceAD::UseGDTAds = useGDTAds_;
        // The started flags go back along with the values, so the next test finds the updates in
        // the state they had before this one.
        GameConfigUpdate::IsStarted = configStarted_;
        GameConfigUpdate::ActivityConfigVersion = activityConfigVersion_;
        TextTranslateUpdate::IsStarted = translateStarted_;
    }

private:
// decltype gives the saved copy the exact type of the tunable, so changing a tunable's type needs
// no edit here. The initializer runs when the guard is constructed.
#define SC_SAVE_TUNABLE(name) decltype(StaticDatas::name) name##_ = StaticDatas::name;
    SC_CONFIG_TUNABLES(SC_SAVE_TUNABLE)
#undef SC_SAVE_TUNABLE
    std::string channel_ = GameDataManager::channel;
    bool superGame_ = GameDataManager::SuperGame;
    bool isUpdateData_ = GameDataManager::IsUpdateData;
    bool isAntiAddiction_ = GameDataManager::IsAntiAddiction;
    std::string antiAddictionHolidays_ = GameDataManager::AntiAddictionHolidays;
    bool supportAD_ = GameDataManager::SupportAD;
    // The optional is copied whole, so a table that was not set when the guard was built becomes
    // unset again.
    std::optional<GameDataManager::TranslationTable> texts_ = GameDataManager::texts;
    std::optional<GameDataManager::TranslationTable> images_ = GameDataManager::images;
    GameLanguage language_ = GameDataManager::CurrentLanguage;
    std::string configVersion_ = ByteDanceAD::ConfigVersion;
    // The vector is copied element by element, so changes made in place to the list are undone
    // too.
    std::vector<int> rewardCodeIds_ = ByteDanceAD::rewardCodeIds;
    bool useMediation_ = ByteDanceAD::UseMediation;
    bool useGDTAds_ = ByteDanceAD::UseGDTAds;
    bool configStarted_ = GameConfigUpdate::IsStarted;
    // Taken with decltype so that the member follows the type of the static if that changes.
    decltype(GameConfigUpdate::ActivityConfigVersion) activityConfigVersion_ = GameConfigUpdate::ActivityConfigVersion;
    bool translateStarted_ = TextTranslateUpdate::IsStarted;
};
