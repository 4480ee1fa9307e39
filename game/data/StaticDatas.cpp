/*
 * Supplies the game's shared settings: fixed tables and tunables, a few answers that depend on the
 * running game, and the list of tutorial steps. The dependent answers come from optional callbacks
 * in links, and a fallback is used while a callback is not set, so calling them before links is
 * filled gives the fallback rather than a failure. File-local helpers build the rewards and the
 * tutorial steps and therefore stand above the definitions that use them. Many of the tunables are
 * the coefficients of the reward formulas, so changing one number shifts the amounts for every
 * map.
 */
#include "game/data/StaticDatas.h"

#include <exception>

#include "engine/base/Debug.h"
#include "game/core/StaticsRegistry.h"

// Build settings: the two data servers, the store identifier and the message templates.
#ifndef SC_PUBLIC_DATA_URL
#define SC_PUBLIC_DATA_URL "https://data.survival.example/Datas"
#endif
#ifndef SC_DEV_DATA_URL
// Used only when the build defines no value of its own. The loopback host means the very machine
// the game runs on, so the data server has to run there too.
#define SC_DEV_DATA_URL "http://127.0.0.1:8080/Datas"
#endif
#ifndef SC_APP_ID
// Has to stay a string literal, because APP_ID is initialised from it as text.
#define SC_APP_ID "1000000000"
#endif

namespace {

// Fills the four fields the tables below need and leaves the rest at the defaults of RewardInfo,
// so Level is 1 and the name, description and icon are empty. Currencies leave out the last two
// arguments and get item id 0 and quality 0.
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
SC_STATIC(StaticDatas, SubscribeTemplateIds, "template-1", "template-2", "template-3");

// A list of three reward lists, not one flat list: 200 diamonds, then one talent point, then both
// together. The inner braces are needed even around a single reward to keep that nesting.
SC_STATIC(StaticDatas, ChallengeIndexRewards, {Reward(RewardType::Diamond, 200)},
    {Reward(RewardType::TalentPoint, 1)},
    {Reward(RewardType::Diamond, 200), Reward(RewardType::TalentPoint, 1)});
SC_STATIC(StaticDatas, HopelessRewards, Reward(RewardType::Diamond, 200));
// One list of four rewards, unlike the nested table above. The number in each entry is the Count
// of that reward type.
SC_STATIC(StaticDatas, MonthCardRechargeReward, Reward(RewardType::OfflineCoin, 12), Reward(RewardType::EquipLevelUpMaterial, 10), Reward(RewardType::RoleExp, 100),
    Reward(RewardType::ADTicket, 80));
// Here the arguments are count 0, item id 10001 and quality 2. The zero count still yields one
// piece, since the granting routine raises counts below 1 to 1.
SC_STATIC(StaticDatas, FixedFirstSmallChestReward, Reward(RewardType::Equip, 0, 10001, 2));

// Picks the address in a fixed order: an explicit override first, then the public or the
// development server depending on the callback. With no override and no callback the result is the
// development address.
std::string StaticDatas::DataBaseURL() {
    // An override that is present but empty counts as no override, so clearing the text has the
    // same effect as removing the value.
    if (_DataBaseURL && !_DataBaseURL->empty()) return *_DataBaseURL;
    bool external = links.IsExternalFreeGame && links.IsExternalFreeGame();
    return external ? SC_PUBLIC_DATA_URL : SC_DEV_DATA_URL;
}

// The callback's factor is used only if the game reports a changed factor and also supplies one.
// If either callback is unset, or the report is false, the default of 100 is returned.
int StaticDatas::TouchMoveFactor() {
    // Tests the callback before calling it; the short circuit makes an unset one read as "not
    // changed".
    bool changed = links.ChangedTouchFactor && links.ChangedTouchFactor();
    if (changed && links.TouchMoveFactor) return links.TouchMoveFactor();
    return DefaultTouchMoveFactorInt;
}

// The cap is 50 when the callback reports the card and 30 otherwise, including the time before the
// callback is set. Callers should ask again rather than keep the number, as the answer can change
// while the game runs.
int StaticDatas::MaxEnergy() {
    return links.IsBugSeniorMonthCard && links.IsBugSeniorMonthCard() ? 50 : 30;
}

// Tells whether the player is still below the limit. With the limit of 1 set further down, a
// player count of 0 gives true and a count of 1 gives false. A negative limit switches the
// comparison off and the answer is true for any count.
bool StaticDatas::IsRealNameVerify() {
    // Two different values share one name: links.VerifyCodeCount yields the player's own count,
    // while the plain VerifyCodeCount in the next line is the configured limit.
    int playerCount = links.VerifyCodeCount ? links.VerifyCodeCount() : 0;
    return VerifyCodeCount < 0 || playerCount < VerifyCodeCount;
}

// Runs the launcher's step and then the loader's step, in that order. The argument is accepted but
// has no effect.
void StaticDatas::OnUpdateConfig(bool /*lastAntiAddict*/) {
    try {
        if (links.LauncherOnUpdateConfig) links.LauncherOnUpdateConfig();
    } catch (const std::exception& e) {
        // A failure in the launcher's step is logged and goes no further, so the loader's step
        // below still runs. Only exceptions derived from std::exception are caught; anything else
        // leaves the method at once.
        engine::Debug::LogException(e);
    }
    // Stands outside the try block, so an exception thrown here reaches the caller.
    if (links.LoaderDoLifeEasy) links.LoaderDoLifeEasy();
}

namespace {

using E = GuideEvent;

// Sets nothing but the type; the other members of the condition keep their defaults.
Condition Require(ConditionType type) {
    Condition condition;
    condition.ConditionType = type;
    return condition;
}

// Builds one tutorial step from its table row and derives two fields instead of taking them as
// arguments: the kind of input and the prefab path. Special action and pausing are left at their
// defaults for WithSpecial and Paused to change.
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
    // A step that points at an object is passed by a click on it. Step 102 is the only row without
    // an object, so it gets None and relies on its completion event, the player's movement.
    step.PassEventType = object == GuideObject::None ? GuideObjectEventType::None : GuideObjectEventType::Click;
    // The overlay number becomes the suffix of the asset name: 7 gives a path ending in
    // GuideStep7. In the table below the number is the step id less 100, so step 107 uses overlay
    // 7 and step 130 uses overlay 30.
    step.GuidePrefabPath = "UIAssets/UIPrefabs/Guide/GuideStep" + std::to_string(overlay);
    step.CloseIds = std::move(closeIds);
    step.JumpIds = std::move(jumpIds);
    return step;
}

// Takes the step by value and hands back the changed one, so it can be wrapped around a Step call
// inside the table. Paused works the same way, and the two can be nested.
GuideStaticData WithSpecial(GuideStaticData step, GuideSpecialAction action) {
    step.SpecialAction = action;
    return step;
}

GuideStaticData Paused(GuideStaticData step) {
    step.PauseGame = true;
    return step;
}

// Lists the steps with the links between them. PreId names the step that comes before, and 0 marks
// a start: 101 and 112 are such starts. Several steps may share a predecessor: 106 and 109 both
// follow 105, so the equipment branch does not depend on the shop branch, and 113 and 115 both
// follow 109.
std::vector<GuideStaticData> MakeGuideSteps() {
    using C = ConditionType;
    using O = GuideObject;
    // Marks a row without a list; this is an absent value, which differs from a list with no
    // entries.
    const std::optional<std::vector<int>> none;
    // The step ids of each group. Every step of a group passes the whole list as its JumpIds, but
    // only the last one also passes it as its CloseIds: 103 and 104 pass none there, and 105
    // passes 103, 104 and 105. A step added to a group needs its id in the list, and if it becomes
    // the last step it also takes over the CloseIds.
    const std::vector<int> talent{103, 104, 105}, shop{106, 107, 108}, equip{109, 110, 111}, bless{130, 131},
        secret{113, 114}, actor{115, 116, 117, 118, 119}, expedition{120, 121};
    // In the groups, the opening step carries the unlock condition and has UpdateMainMenu among
    // its triggers, while the steps after it have no condition and trigger on AtOnce. Rows are not
    // sorted by id: 130 and 131 stand between 111 and 112, so a step has to be found by its Id and
    // not by its position.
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

// Built once during static initialisation and constant afterwards. Initialisers of static objects
// in other source files must not read it, since the order between source files is not fixed and
// the list may still be empty.
const std::vector<GuideStaticData> StaticDatas::GuideStaticDatas = MakeGuideSteps();

// ---- Configuration values and tunables ----
StaticDatas::Links StaticDatas::links;
SC_STATIC(StaticDatas, ConfigDate, "2024-08-11");
SC_STATIC(StaticDatas, TranslateDate, "2024-11-15");
SC_STATIC(StaticDatas, ProductDate, "2024-11-20");
SC_STATIC(StaticDatas, DataVersion, "202507151500");
SC_STATIC(StaticDatas, IsDataCfgVersion, false);
SC_STATIC(StaticDatas, DataCfgVersion, "A");
// Starts without a value, which leaves the choice of server to DataBaseURL.
SC_STATIC(StaticDatas, _DataBaseURL);
SC_STATIC(StaticDatas, targetFrameRate, 60);
SC_STATIC(StaticDatas, CNVersion, true);
SC_STATIC(StaticDatas, IsBattleGc, true);
SC_STATIC(StaticDatas, ShowFPS, false);
SC_STATIC(StaticDatas, OpenDebugConsole, false);
SC_STATIC(StaticDatas, IsLegacyDamageNumber, false);
SC_STATIC(StaticDatas, UseDamageNumbersJobs, true);
SC_STATIC(StaticDatas, IsOpenSlopeToCamera, false);
SC_STATIC(StaticDatas, SlopeToCameraAngle, -20);
SC_STATIC(StaticDatas, SlopeToCameraSpeed, 3);
// The value TouchMoveFactor falls back to.
SC_STATIC(StaticDatas, DefaultTouchMoveFactorInt, 100);
SC_STATIC(StaticDatas, AppResumeTime, 600);
SC_STATIC(StaticDatas, IsInsterstitial, false);
SC_STATIC(StaticDatas, IsBanner, false);
SC_STATIC(StaticDatas, InsterstitialResultCount, 3);
SC_STATIC(StaticDatas, InsterstitialFirstLoginDelay, 180);
SC_STATIC(StaticDatas, InsterstitialOtherTimesLoginDelay, 60);
SC_STATIC(StaticDatas, InsterstitialCD, 40);
SC_STATIC(StaticDatas, InsterstitialMinPlayTime, 30);
SC_STATIC(StaticDatas, IsRewardRetry, true);
SC_STATIC(StaticDatas, AdSkillMaxTimes, 1, 3, 5);
SC_STATIC(StaticDatas, OpenRate, false);
SC_STATIC(StaticDatas, RateMaxTimes, 2);
SC_STATIC(StaticDatas, IsLocalPush, false);
// Each entry pairs a number with a list of messages, so one key can offer several texts: 480 has
// one and 720 has two.
SC_STATIC(StaticDatas, PushTips, {480, {"巡逻奖励已近上限,速来领取"}},
        {720, {"能量已满,不消耗会亏奥", "快速巡逻还没有消耗,速来"}},);
SC_STATIC(StaticDatas, PushTipsDaily);
SC_STATIC(StaticDatas, IsVerifyAlways, true);
// The limit IsRealNameVerify compares with. Zero would refuse a player whose count is 0, and a
// negative value removes the limit.
SC_STATIC(StaticDatas, VerifyCodeCount, 1);
SC_STATIC(StaticDatas, IsPrivateQuit, true);
SC_STATIC(StaticDatas, IsActivityOpen, false);
SC_STATIC(StaticDatas, IsRoleActivityOpen, false);
SC_STATIC(StaticDatas, IsSpringActivityOpen, false);
SC_STATIC(StaticDatas, IsHalloweenActivityOpen, false);
SC_STATIC(StaticDatas, IsCumulativeRechargeOpen, false);
SC_STATIC(StaticDatas, IsChristmasGiftPackOpen, false);
SC_STATIC(StaticDatas, IsCNewYearOpen, false);
SC_STATIC(StaticDatas, IsCNewYearGiftOpen, false);
SC_STATIC(StaticDatas, IsSkinGiftOpen, false);
SC_STATIC(StaticDatas, IsBattleAchievementOpen, false);
// This and the other end times below are text made of a date and a time joined by a hyphen. The
// text names no time zone.
SC_STATIC(StaticDatas, SWeaponEndTimeAct, "2024-11-20-07:00:00");
SC_STATIC(StaticDatas, ChristmasGiftAct, "2024-12-19-23:00:00");
SC_STATIC(StaticDatas, CNewYearEndTimeAct, "2025-02-20-23:00:00");
SC_STATIC(StaticDatas, CNewYearGiftTimeAct, "2025-02-20-23:00:00");
SC_STATIC(StaticDatas, SkinGiftTimeAct, "2025-05-20-23:00:00");
SC_STATIC(StaticDatas, BattlePassSeasonOneEndTime, "2025-02-28-23:00:00");
SC_STATIC(StaticDatas, SummerSurfAct, "2025-09-20-23:59:59");
// Unlike the activity end times, this and the next three values are a time of day without a date.
SC_STATIC(StaticDatas, WorldBossStartTime, "07:00:00");
SC_STATIC(StaticDatas, WorldBossEndTime, "23:00:00");
SC_STATIC(StaticDatas, DefenseStartTime, "07:00:00");
SC_STATIC(StaticDatas, DefenseEndTime, "23:00:00");
SC_STATIC(StaticDatas, DefenseEndDay, 7);
SC_STATIC(StaticDatas, ChristmasRoleIconSkin, "UIAssets/UISprites/RoleShowIcons/101001", "UIAssets/UISprites/RoleShowIcons/102001",
        "UIAssets/UISprites/RoleShowIcons/103001", "UIAssets/UISprites/RoleShowIcons/104001",
        "UIAssets/UISprites/RoleShowIcons/105001");
SC_STATIC(StaticDatas, IsPopGift, false);
SC_STATIC(StaticDatas, OpenHopelessMode, true);
SC_STATIC(StaticDatas, OpenSpecialPackage, false);
SC_STATIC(StaticDatas, OpenSpy, true);
SC_STATIC(StaticDatas, EnemyHPWaveFactor, 0.8f);
SC_STATIC(StaticDatas, EnemyHeadHPSection, 5);
SC_STATIC(StaticDatas, EnemyAttackWaveFactor, 0.07f);
SC_STATIC(StaticDatas, EnenmyMoveSpeedFactor, 1);
SC_STATIC(StaticDatas, EnemeySpawnAmountFactor, 1);
SC_STATIC(StaticDatas, IsEnemyHPWaveFactorOpen, false);
SC_STATIC(StaticDatas, WaveEnemyGrowBalance, -0.75f);
SC_STATIC(StaticDatas, WaveEnemyGrowBan, 0.15f);
SC_STATIC(StaticDatas, WaveEnemyGrowStartWave, 7);
SC_STATIC(StaticDatas, WaveEnemyGrowWaveWidth, 1);
SC_STATIC(StaticDatas, WaveEnemyGrowStartLevel, 30);
SC_STATIC(StaticDatas, EnemySpawnRadius, 15);
SC_STATIC(StaticDatas, SpawnEnemyPerWaiter, 5);
SC_STATIC(StaticDatas, HopelessGroundOffsetY, -1.05f);
SC_STATIC(StaticDatas, EnemyRecycleRadius, 20);
SC_STATIC(StaticDatas, HopelessEnemyRecycleBackDis, 5);
SC_STATIC(StaticDatas, EnemyTransferDistance, 20);
SC_STATIC(StaticDatas, PlayerVisibleRadius, 30);
SC_STATIC(StaticDatas, MaxExpPropCount, 500);
SC_STATIC(StaticDatas, PlayerMagnetToRadius, 2);
SC_STATIC(StaticDatas, PlayerChestRadius, 0.5f);
SC_STATIC(StaticDatas, PlayerMapVisibleRadius, 12);
SC_STATIC(StaticDatas, UnitRespawnTime, 60);
SC_STATIC(StaticDatas, DefaultAimDistance, 50);
SC_STATIC(StaticDatas, BattleClosestTargetWeightByForward, 0.1f);
SC_STATIC(StaticDatas, WeaponSpeed, 30);
SC_STATIC(StaticDatas, WeaponRotateSpeed, 90);
SC_STATIC(StaticDatas, PlayerForceFactor, 15);
SC_STATIC(StaticDatas, MaxSlotWeaponCount, 6);
SC_STATIC(StaticDatas, MaxSlotEquipCount, 6);
SC_STATIC(StaticDatas, ReliveInvincibleDuration, 5);
SC_STATIC(StaticDatas, PlayerReliveWaitTime, 9);
SC_STATIC(StaticDatas, PlayerReliveDamageRadius, 5);
SC_STATIC(StaticDatas, PlayerReliveDamage, 30);
SC_STATIC(StaticDatas, PlayerAdReliveMaxCount, 1);
SC_STATIC(StaticDatas, ReliveDiamondCost, 80);
SC_STATIC(StaticDatas, BattleRewardCount, 3);
SC_STATIC(StaticDatas, EnemyDropExpFactor, 0.3f);
SC_STATIC(StaticDatas, EnemyDropPropFactor, 0.3f);
SC_STATIC(StaticDatas, EnemyDropPropIds, 809, 810, 811);
// Three numbers, as many as there are ids in the list above, adding up to 10000. As shares of that
// sum they are 96%, 3.85% and 0.15%, so changing one number alone also shifts the shares of the
// others.
SC_STATIC(StaticDatas, EnemyDropPropRarities, 9600, 385, 15);
SC_STATIC(StaticDatas, EnemyDropHPPropId, 808);
SC_STATIC(StaticDatas, EnemyDropCoinPropId, 1010);
SC_STATIC(StaticDatas, MaxEnemyDropEquipCount, 2);
SC_STATIC(StaticDatas, BossPartyMustEquip, 10);
SC_STATIC(StaticDatas, EnemyTipDistanceMax, 20);
SC_STATIC(StaticDatas, EnemyTipDistanceMin, 3);
SC_STATIC(StaticDatas, EnemyTipScaleMax, 1);
SC_STATIC(StaticDatas, EnemyTipScaleMin, 0.8f);
SC_STATIC(StaticDatas, DefaultBuffAttachedIds);
SC_STATIC(StaticDatas, BlessingBuffDuration, 7200);
SC_STATIC(StaticDatas, BlessingAttackMinValue, 5);
SC_STATIC(StaticDatas, BlessingHpMinValue, 100);
SC_STATIC(StaticDatas, OpenCanChangeTimeScale, true);
SC_STATIC(StaticDatas, QuicklyBattleTimeScale, 2);
SC_STATIC(StaticDatas, WeaponTrialModeSkillDefaultLevel, 2);
SC_STATIC(StaticDatas, RandomRewardDefaultEnemyCount, 100);
SC_STATIC(StaticDatas, PlayerLevelUpBaseExp, 250);
SC_STATIC(StaticDatas, PlayerLevelUpGrowExp, 500);
SC_STATIC(StaticDatas, ChallengeExpPerLevels, 15, 20, 25, 30, 35, 40, 50, 60, 70);
SC_STATIC(StaticDatas, ChallengeCooldownMinutes, 360);
SC_STATIC(StaticDatas, EarningCycleDuration, 600);
SC_STATIC(StaticDatas, EarningCoinPerCycle, 5);
SC_STATIC(StaticDatas, EarningMaxCycle, 144);
// Equals EarningCycleDuration times EarningMaxCycle, 600 * 144 = 86400. The product is written
// out, not computed, so a change to either factor has to be repeated here to keep the three in
// step.
SC_STATIC(StaticDatas, EarningTimeTotal, 86400);
// GetPatrolCoin multiplies the minutes by B + F * (index - Param1 + 1). With these values that is
// 50 + 5 * index per minute: 50 on map index 0, 65 on index 3, and so 650 for ten minutes there.
SC_STATIC(StaticDatas, PatrolCoinParamB, 50);
SC_STATIC(StaticDatas, PatrolCoinParamF, 5);
SC_STATIC(StaticDatas, PatrolCoinParam1, 1);
// The divisor in GetPassLevelEquipCount, so it must not be zero. The count is the floor of (index
// + 1) / 5, plus 1, capped at 8: index 0 gives 1, index 4 gives 2, and from index 34 on the cap
// holds.
SC_STATIC(StaticDatas, PassLevelEquipParamM, 5);
SC_STATIC(StaticDatas, PassLevelEquipParamF, 8);
SC_STATIC(StaticDatas, PassLevelEquipParam1, 1);
// Used with n = index + 1: the floor of (n - 1) / (0.06n + 3) plus the floor of 0.01n + 5, halved
// and rounded with halves going to the even neighbour. Index 0 gives (0 + 5) / 2 = 2.5, which
// becomes 2; index 9 gives (2 + 5) / 2 = 3.5, which becomes 4.
SC_STATIC(StaticDatas, PassLevelEquipMaterialParamA, 0.06f);
SC_STATIC(StaticDatas, PassLevelEquipMaterialParamB, 0.01f);
SC_STATIC(StaticDatas, PassLevelEquipMaterialParam1, 1);
SC_STATIC(StaticDatas, PassLevelEquipMaterialParam2, 3);
SC_STATIC(StaticDatas, PassLevelEquipMaterialParam3, 5);
// Divides the sum of both parts, so it must not be zero.
SC_STATIC(StaticDatas, PassLevelEquipMaterialParam4, 2);
// GetPassLevelExp works out to 100 * (20 + 2 * index), which is 2000 on index 0 and 3000 on index
// 5. GetBattleRewardExp scales this by 0.7 to 1.0 depending on the time played: with a 900 time
// limit, 400 seconds on index 0 give 0.9 * 2000 = 1800.
SC_STATIC(StaticDatas, PassLevelExpParamB, 20);
SC_STATIC(StaticDatas, PassLevelExpParamF, 2);
SC_STATIC(StaticDatas, PassLevelExpParam1, 1);
SC_STATIC(StaticDatas, PassLevelExpParam2, 100);
// The coin formula has the same form, 100 * (50 + 5 * index): 5000 on index 0 and 7000 on index 4.
SC_STATIC(StaticDatas, PassLevelCoinParamB, 50);
SC_STATIC(StaticDatas, PassLevelCoinParamF, 5);
SC_STATIC(StaticDatas, PassLevelCoinParam1, 1);
SC_STATIC(StaticDatas, PassLevelCoinParam2, 100);
SC_STATIC(StaticDatas, EnergyRecoverCount, 1);
SC_STATIC(StaticDatas, EnergyNormalCost, 5);
SC_STATIC(StaticDatas, EnergyMaxDiamondCount, 3);
SC_STATIC(StaticDatas, MonthCardRechargeDays, 30);
SC_STATIC(StaticDatas, MonthCardRechargeRemainCanDays, 5);
SC_STATIC(StaticDatas, MonthCardRechargePrice, 50);
SC_STATIC(StaticDatas, GoldPigVictoryProgress, 2);
SC_STATIC(StaticDatas, GoldPigDefeatProgress, 1);
SC_STATIC(StaticDatas, GoldPigMaxProgress, 10);
SC_STATIC(StaticDatas, BossPartyCostTicket, 10);
SC_STATIC(StaticDatas, BossPartyCostEnergy, 3);
SC_STATIC(StaticDatas, BossPartyCostSweep, 1);
SC_STATIC(StaticDatas, ExpeditionCostSweep, 1);
SC_STATIC(StaticDatas, ExpeditionMaxADCount, 5);
SC_STATIC(StaticDatas, MaxFriendCount, 20);
SC_STATIC(StaticDatas, MaxFriendGetEnergy, 10);
SC_STATIC(StaticDatas, MakeUpEquipmentCanMerge, 20);
SC_STATIC(StaticDatas, SActorBasePropertiesFactor, 1.2f);
SC_STATIC(StaticDatas, SkinToDiamond, 2000);
SC_STATIC(StaticDatas, WeaponSkinToDiamond, 2000);
SC_STATIC(StaticDatas, SkinMergeTotalProgress, 10);
SC_STATIC(StaticDatas, DefaultSoulId, 900);
SC_STATIC(StaticDatas, DefaultTroopId, 101);
SC_STATIC(StaticDatas, DefaultWeaponId, 100);
SC_STATIC(StaticDatas, DefaultMountId, 0);
SC_STATIC(StaticDatas, DefaultHeadIconId, 100);
SC_STATIC(StaticDatas, RenameMonthlyTimes, 2);
SC_STATIC(StaticDatas, RenameCost, 300, 500);
SC_STATIC(StaticDatas, MaxUserNameLength, 20);
SC_STATIC(StaticDatas, IsFastLoad, true);
SC_STATIC(StaticDatas, forceQuitTime, 2);
SC_STATIC(StaticDatas, OpenLog, false);
SC_STATIC(StaticDatas, OpenNewShootingMode, false);
SC_STATIC(StaticDatas, OpenManyEnemies, false);
SC_STATIC(StaticDatas, OpenMinEnemyHP, false);
SC_STATIC(StaticDatas, OpenUnbeatable, false);
SC_STATIC(StaticDatas, OpenManyAmmo, false);
SC_STATIC(StaticDatas, IsAutoBattleOpen, false);
SC_STATIC(StaticDatas, OpenCanChangeAutoBattle, true);
SC_STATIC(StaticDatas, OpenCameraEffect, true);
SC_STATIC(StaticDatas, IsHeadShotFX, false);
SC_STATIC(StaticDatas, IsBannerAutoOpen, false);
SC_STATIC(StaticDatas, InsterstitalOpenLevel, 5);
SC_STATIC(StaticDatas, RewardRetryWaitTime, 6);
SC_STATIC(StaticDatas, RewardLoadWaitTime, 5);
SC_STATIC(StaticDatas, RewardCDTimer, 30);
SC_STATIC(StaticDatas, ADRefreshRewardMaxTimes, 3);
SC_STATIC(StaticDatas, RewardRetryDelayTime, 3);
SC_STATIC(StaticDatas, RewardLoadRetryTime, 60);
SC_STATIC(StaticDatas, NoADCardDays, 30);
SC_STATIC(StaticDatas, ShowRateTime, 180);
SC_STATIC(StaticDatas, IsOnlineLimit, true);
SC_STATIC(StaticDatas, IsAntiAddict, true);
SC_STATIC(StaticDatas, IsSdkVerify, true);
SC_STATIC(StaticDatas, IsCodeVerify, true);
SC_STATIC(StaticDatas, RealNameDuration, -1);
SC_STATIC(StaticDatas, IsServerVerify, true);
SC_STATIC(StaticDatas, PermissionTimes, 1);
SC_STATIC(StaticDatas, LocationRetrySeconds, 900);
SC_STATIC(StaticDatas, SRoleEndTimeAct, "2024-12-15-23:00:00");
SC_STATIC(StaticDatas, SpringCollideAct, "2024-12-15-23:00:00");
// A local_days value is midnight at the start of the day, with no time zone attached. The first
// operand has to be a std::chrono::year; with plain integers the slashes would be ordinary
// division.
SC_STATIC(StaticDatas, ActivityStartDateTime, std::chrono::local_days{std::chrono::year{2019} / 9 / 30});
// Also the midnight that begins its day, so the span from the start is exactly seven days and does
// not include the day named here.
SC_STATIC(StaticDatas, ActivityEndDateTime, std::chrono::local_days{std::chrono::year{2019} / 10 / 7});
// The duration type carries the unit, unlike the bare numbers around it. The length equals the 360
// of ChallengeCooldownMinutes, but the two are separate values and changing one leaves the other
// as it is.
SC_STATIC(StaticDatas, CooldownDuration, std::chrono::hours{6});
SC_STATIC(StaticDatas, OpenChallengeLevel, 15);
SC_STATIC(StaticDatas, DefaultRoleBigChestSMustTime, 50);
SC_STATIC(StaticDatas, MaxLastLevelCount, 20);
SC_STATIC(StaticDatas, MaxLastBossCount, 5);
SC_STATIC(StaticDatas, StartRandomLevel, 5);
SC_STATIC(StaticDatas, BossLevelStartRandomLevel, 5);
SC_STATIC(StaticDatas, BaseEnemyDropCoin, 2);
SC_STATIC(StaticDatas, HeadKillCoinRatio, 2);
SC_STATIC(StaticDatas, BossCoinRatio, 10);
SC_STATIC(StaticDatas, HPConvertToCoinRatio, 5);
SC_STATIC(StaticDatas, EnemyDropCoinFactor, 3);
SC_STATIC(StaticDatas, MaxEnemyHPGrowLevel, 10000);
SC_STATIC(StaticDatas, LevelAirDropProb, 0.65f);
SC_STATIC(StaticDatas, LevelDiamondDropProb, 0.5f);
SC_STATIC(StaticDatas, MaxHealth, 5);
SC_STATIC(StaticDatas, ReliveMaxTimesPerSubLevel, -1);
SC_STATIC(StaticDatas, EnemyHPCalculateFloatLevel, 10000);
SC_STATIC(StaticDatas, EnemyHPLevelSection, 20);
SC_STATIC(StaticDatas, EnemyBossHPFactor, 20);
SC_STATIC(StaticDatas, EnemyBossHeadHPFactor, 10);
SC_STATIC(StaticDatas, EnemyHPFactor, 5);
SC_STATIC(StaticDatas, EnemyHeadHPFactor, 2.5f);
SC_STATIC(StaticDatas, DefaultAUTOFire, false);
SC_STATIC(StaticDatas, MinWaveCount, 3);
SC_STATIC(StaticDatas, MaxWaveCount, 10);
SC_STATIC(StaticDatas, MinWaveStep, 10);
SC_STATIC(StaticDatas, MaxWaveStep, 8);
SC_STATIC(StaticDatas, BossNoodLevel, 10);
SC_STATIC(StaticDatas, StartSpecialEnemyLevel, 20);
SC_STATIC(StaticDatas, OpenThrowShop, true);
SC_STATIC(StaticDatas, ChangeThrowEnemyToNomalMaxLevel, 25);
SC_STATIC(StaticDatas, OpenHpBar, true);
SC_STATIC(StaticDatas, OpenHpGrow20f, false);
SC_STATIC(StaticDatas, UseBossWave, false);
SC_STATIC(StaticDatas, UFOSpawnInterval, 60);
SC_STATIC(StaticDatas, UFOBonusDiamondProb, 0.5f);
SC_STATIC(StaticDatas, UFOBonusDiamondMin, 300);
SC_STATIC(StaticDatas, UFOBonusDiamondMax, 600);
SC_STATIC(StaticDatas, RandomRewardEnemyMultiple, 10);
SC_STATIC(StaticDatas, IsBossGradeByTotal, true);
SC_STATIC(StaticDatas, OpenNoLevelUnlockWeapon, false);
SC_STATIC(StaticDatas, AirDropAnchorIds, "236", "234", "235", "233", "216", "215");
SC_STATIC(StaticDatas, LevelDropTimes, 1, 4);
SC_STATIC(StaticDatas, DiamondDropCountPerLevel, 10, 20);
// Eleven drop types with the same weight of 1, so no type is favoured over another by these
// numbers.
SC_STATIC(StaticDatas, LevelAirDropProbDic, {DropType::HP, 1},           {DropType::ExplosiveBarrel, 1}, {DropType::FenceTrigger, 1},
        {DropType::InfinityAmmo, 1}, {DropType::RapidReload, 1},     {DropType::Flamethrower, 1},
        {DropType::HandGrenade, 1},  {DropType::RPG, 1},             {DropType::Landmine, 1},
        {DropType::Flashbomb, 1},    {DropType::Spring, 1});
// Maps the keys 1 to 10 to one drop type each, in the order of the table above. Spring appears in
// that table but has no key here, and a lookup has to allow for keys beyond 10.
SC_STATIC(StaticDatas, LevelAssignAirDrop, {1, DropType::HP},           {2, DropType::ExplosiveBarrel}, {3, DropType::FenceTrigger},
        {4, DropType::InfinityAmmo}, {5, DropType::RapidReload},     {6, DropType::Flamethrower},
        {7, DropType::HandGrenade},  {8, DropType::RPG},             {9, DropType::Landmine},
        {10, DropType::Flashbomb});
SC_STATIC(StaticDatas, RapidReloadSpeed, 5);
SC_STATIC(StaticDatas, PlayerHurtInvincibleDuration, 0.2f);
SC_STATIC(StaticDatas, PlayerHurtInvincibleHopelessDuration, 1.5f);
SC_STATIC(StaticDatas, PlayerReliveInvincibleTime, 5);
SC_STATIC(StaticDatas, PlayerBattleRewardMaxCount, 2);
// The four values add up to 1, so raising one means lowering another to keep the sum.
SC_STATIC(StaticDatas, RewardCoinPowerProps, 0.5f, 0.4f, 0.09f, 0.01f);
SC_STATIC(StaticDatas, WeaponLevelStarLibrary, 5, 15, 30, 60, 100);
SC_STATIC(StaticDatas, BossPartyDropEquipmentPiece, {880, RewardType::WeaponPiece},   {881, RewardType::BeltPiece},     {882, RewardType::ClothingPiece},
        {883, RewardType::GlovesPiece},   {884, RewardType::NecklacePiece}, {885, RewardType::ShoesPiece});
SC_STATIC(StaticDatas, BossPartyDropEquipment, {890, EquipQuality::White}, {891, EquipQuality::Green}, {892, EquipQuality::Blue}, {893, EquipQuality::Purple});
SC_STATIC(StaticDatas, MonthCardRechargePriceUSD, 6.99f);
SC_STATIC(StaticDatas, ShowMultiplicityEarningMinCycle, 88);
SC_STATIC(StaticDatas, MultiplicityEarningPower, 3);
SC_STATIC(StaticDatas, EnergyRecoverTime, 1200);
SC_STATIC(StaticDatas, RefreshDailyDataTime, std::chrono::hours{5});
SC_STATIC(StaticDatas, UserWeekDay, 7);
SC_STATIC(StaticDatas, RankingLikeDiamond, 20);
SC_STATIC(StaticDatas, VIPCardDayTime, 30);
SC_STATIC(StaticDatas, VIPCardDiamondAtOnce, 1000);
SC_STATIC(StaticDatas, VIPCardDiamondDaily, 300);
SC_STATIC(StaticDatas, VIPCardResultRatio, 2);
SC_STATIC(StaticDatas, VipVideoTicketEveryday, 5);
SC_STATIC(StaticDatas, VIPRMBPrice, 299);
SC_STATIC(StaticDatas, VIPOFFScale, 0.1f);
SC_STATIC(StaticDatas, VIPShopId, "qx_vip");
