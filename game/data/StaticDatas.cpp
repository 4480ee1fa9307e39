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
