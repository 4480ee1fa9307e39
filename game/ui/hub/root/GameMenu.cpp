#include "game/ui/hub/root/GameMenu.h"

#include "engine/object/SceneManager.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/battle/hud/ReliveUI.h"
#include "game/battle/hud/SurvivalHUDPanel.h"
#include "game/battle/flow/BlessingBuffSystem.h"
#include "game/battle/flow/GuideManager.h"
#include "game/battle/flow/GuidePanel.h"
#include "game/battle/hud/AutoBattleSettingUI.h"
#include "game/battle/hud/SkillChoiceUI.h"
#include "game/battle/actor/Agent.h"
#include "game/core/GameEventManager.h"
#include "game/battle/hud/DefeatUI.h"
#include "game/battle/hud/SuspendUI.h"
#include "game/battle/hud/VictoryUI.h"
#include "game/battle/hud/WorldBossResultUI.h"
#include "engine/audio/AudioListener.h"
#include "game/data/GameDataManager.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/startup/GameLauncher.h"
#include "game/ui/hub/MessageBoxUI.h"
#include "game/core/EventDispatcher.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/startup/GameLauncher.h"

GameMenu::GameMenu() : UIGrayMat(std::make_shared<engine::Material>("UIGray", "UI/Gray")) {}

void GameMenu::Awake() {
    Instance = this;
    // The lower layers read the live menu through these; a dead handle reads as the defaults.
    engine::Ref<GameMenu> self(this);
    MenuContext::Owner = this;
    MenuContext::CurrentMapCategory = [self] { return self ? self->CurrentMapCategory : MapCategory::Main; };
    MenuContext::State = [self] { return self ? self->state : GameState::Ready; };
    MenuContext::UIGrayMat = [self] { return self ? self->UIGrayMat : nullptr; };
    MenuContext::SetState = [self](GameState value) {
        if (self) self.Get()->state = value;
    };
    MenuContext::CurrentMapLevel = [self] { return self ? self->CurrentMapLevel : 1; };
    MenuContext::IsShowingPopup = [self] { return self && !self->ActivePopups.empty(); };
    StaticDatas::links.MenuUpdateBtnActivity = [self] {
        if (self) self.Get()->UpdateBtnActivity();
    };
    StaticDatas::links.MenuOnUpdateConfig = [self] {
        if (self) self.Get()->OnUpdateConfig();
    };
    GameWorld::links.OnPlayerEnter = [self] {
        if (self) self.Get()->OnPlayerEnter();
    };
    GameWorld::links.CurrentBigMapInfo = [self] { return self ? self->CurrentBigMapInfo : nullptr; };
    GameWorld::links.ShowPropTip = [self](IViewTipItem* item) {
        if (self) self.Get()->ShowPropTip(item, nullptr, false);
    };
    EventDispatcher::AddEventListener(Texts::EventOpenReliveUI, this, &GameMenu::OpenReliveUI);
    EventDispatcher::AddEventListener(Texts::EventOpenAutoBattleSettingUI, this, &GameMenu::OpenAutoBattleSettingUI);
    GameEventManager::AddEventListener(GameEvents::LevelUp, this, &GameMenu::OpenPlayerSkillChoiceUI);
    GameEventManager::AddEventListener(GameEvents::ShowBattleRewardOnStart, this, &GameMenu::OpenSkillChoiceUI);
    GameEventManager::AddEventListener(GameEvents::WaveRewardSkills, this, &GameMenu::OpenSkillChoiceUI);
    EventDispatcher::AddEventListener(Texts::EventOpenVictoryUI, this, &GameMenu::OpenVictoryUI);
    EventDispatcher::AddEventListener(Texts::EventOpenDefeatUI, this, &GameMenu::OpenDefeatUI);
    EventDispatcher::AddEventListener(Texts::EventOpenWorldBossResultUI, this, &GameMenu::OpenWorldBossResultUI);
    EventDispatcher::AddEventListener(Texts::EventOpenSuspendUI, this, &GameMenu::OpenSuspendUI);
    EventDispatcher::AddEventListener(Texts::EventShowMessageBoxUI, this, &GameMenu::ShowMessageBox);
    GuideManager::Instance().Panel = GuidePanel;
    GuideManager::links.CloseUIByGuide = [self] {
        if (self) self.Get()->CloseUIByGuide();
    };
    GuideManager::links.CheckRateShown = [self] {
        if (self) self.Get()->CheckRateShown();
    };
    GameLauncher::IsPauseHeldBack = [self] {
        if (!self) return false;
        const auto open = [](auto* screen) { return screen && screen->gameObject()->activeInHierarchy(); };
        return open(self->SkillChoiceUI.Get()) || open(self->AutoBattleSettingUI.Get());
    };
}

void GameMenu::Start() { OnRefreshMainMenu(true); }

void GameMenu::Update() {
    BlessingBuffSystem::OnUpdate();
    GuideManager::Instance().OnUpdate();
}

void GameMenu::OnRefreshMainMenu(bool) {
    if (state != GameState::Ready) return;
    // The level-up, unlocked-skill and gift popups join ActivePopups once the hub has them.
    if (ActivePopups.empty()) GuideManager::Instance().OnGuideEvent(GuideEvent::UpdateMainMenu);
}

void GameMenu::CloseUIByGuide() {
    // Each screen that could cover the target closes on its own event.
    EventDispatcher::TriggerEvent(Texts::EventCloseActivityUIButtonBarMenuUI);
    EventDispatcher::TriggerEvent(Texts::EventCloseCNewYearUIButtonBarMenuUI);
    EventDispatcher::TriggerEvent(Texts::EventCloseActivityUI);
    EventDispatcher::TriggerEvent(Texts::EventCloseAccRecharge);
    EventDispatcher::TriggerEvent(Texts::EventCloseRechargeActivityUI);
    GameEventManager::TriggerEvent(GameEvents::CloseRechargeUI);
    EventDispatcher::TriggerEvent(Texts::EventCloseAddUpRechargeUI);
    EventDispatcher::TriggerEvent(Texts::EventCloseAddUpMonthCardUI);
    // The first-discount gift screen closes here once the hub has it.
}

bool GameMenu::CheckRateShown() {
    if (GuideManager::Instance().IsGuiding) return false;
    // Once the rating panel exists, it opens here.
    return false;
}

void GameMenu::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventOpenReliveUI, this, &GameMenu::OpenReliveUI);
    EventDispatcher::RemoveEventListener(Texts::EventOpenAutoBattleSettingUI, this, &GameMenu::OpenAutoBattleSettingUI);
    GameEventManager::RemoveEventListener(GameEvents::LevelUp, this, &GameMenu::OpenPlayerSkillChoiceUI);
    GameEventManager::RemoveEventListener(GameEvents::ShowBattleRewardOnStart, this, &GameMenu::OpenSkillChoiceUI);
    GameEventManager::RemoveEventListener(GameEvents::WaveRewardSkills, this, &GameMenu::OpenSkillChoiceUI);
    EventDispatcher::RemoveEventListener(Texts::EventOpenVictoryUI, this, &GameMenu::OpenVictoryUI);
    EventDispatcher::RemoveEventListener(Texts::EventOpenDefeatUI, this, &GameMenu::OpenDefeatUI);
    EventDispatcher::RemoveEventListener(Texts::EventOpenWorldBossResultUI, this, &GameMenu::OpenWorldBossResultUI);
    EventDispatcher::RemoveEventListener(Texts::EventOpenSuspendUI, this, &GameMenu::OpenSuspendUI);
    EventDispatcher::RemoveEventListener(Texts::EventShowMessageBoxUI, this, &GameMenu::ShowMessageBox);
    if (Instance.Get() == this) Instance.Reset();
    // The hooks go with the menu that installed them, even when Instance was pointed elsewhere.
    if (MenuContext::Owner.Get() != this) return;
    GuideManager::links.CloseUIByGuide = nullptr;
    GuideManager::links.CheckRateShown = nullptr;
    GameLauncher::IsPauseHeldBack = nullptr;
    MenuContext::Clear();
    StaticDatas::links.MenuUpdateBtnActivity = nullptr;
    StaticDatas::links.MenuOnUpdateConfig = nullptr;
    GameWorld::links.OnPlayerEnter = nullptr;
    GameWorld::links.CurrentBigMapInfo = nullptr;
    GameWorld::links.ShowPropTip = nullptr;
}

// The loading indicator comes with the hub's widgets; the hero's entry has nothing to hide yet.
void GameMenu::OnPlayerEnter() {}

namespace {

// The battle's objects live in the map's scene, loaded beside the persistent one and made active, so
// that unloading it takes them all. A map whose scene has no authored content known to this build
// gets an empty one.
engine::Scene* LoadMapScene(const std::string& name) {
    if (!engine::SceneManager::IsRegistered(name)) engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
    engine::Scene* scene = engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
    if (scene) engine::SceneManager::SetActiveScene(scene);
    return scene;
}

}  // namespace

bool GameMenu::PlayWithSoul(std::shared_ptr<BigMapInfo> map, MapCategory category) {
    GameWorld* world = GameWorld::Instance();
    if (!world || !map) return false;
    CurrentBigMapInfo = map;
    CurrentMapCategory = category;
    CurrentMapHyper.reset();
    LevelADReliveCount = 0;
    ++mapEnterTimes[map->Id];
    if (map->Hypers && !map->Hypers->empty()) CurrentMapHyper = map->Hypers->front();
    menuScene = engine::SceneManager::GetActiveScene();
    mapSceneName.clear();
    if (!map->SceneName.empty() && LoadMapScene(map->SceneName)) mapSceneName = map->SceneName;
    if (world->PlaySurvival(map, CurrentMapHyper)) return true;
    UnloadMapScene();
    state = GameState::Ready;
    return false;
}

bool GameMenu::PlayWithSoul(std::shared_ptr<EquipInfo> soul, int mainEquipId, MapCategory category,
                            std::shared_ptr<BigMapInfo> map, std::string battleId) {
    GameWorld* world = GameWorld::Instance();
    if (!world || !map) return false;
    world->NewPlay(std::move(soul), mainEquipId, std::move(battleId));
    if (!PlayWithSoul(std::move(map), category)) return false;
    GoToPlaySurvival();
    return true;
}

void GameMenu::UnloadMapScene() {
    if (menuScene) engine::SceneManager::SetActiveScene(menuScene);
    if (!mapSceneName.empty()) engine::SceneManager::UnloadScene(mapSceneName);
    mapSceneName.clear();
    menuScene = nullptr;
}

void GameMenu::DoBackToMain() {
    // A mute of the pause screen lasts for the battle only.
    engine::AudioListener::SetVolume(1);
    if (::ReliveUI* relive = ReliveUI.Get()) relive->gameObject()->SetActive(false);
    HideSkillChoice();
    if (::VictoryUI* victory = VictoryUI.Get()) victory->gameObject()->SetActive(false);
    if (::DefeatUI* defeat = DefeatUI.Get()) defeat->gameObject()->SetActive(false);
    if (::WorldBossResultUI* boss = WorldBossResultUI.Get()) boss->gameObject()->SetActive(false);
    if (::SuspendUI* pause = SuspendUI.Get()) pause->gameObject()->SetActive(false);
    GameLauncher::GameResume();
    if (GameWorld* world = GameWorld::Instance()) world->OnExitBattle();
    UserData::SaveUserData();
    UnloadMapScene();
    state = GameState::Ready;
    if (CurrentMapCategory == MapCategory::Main) OnRefreshMainMenu(true);
}

int GameMenu::CurrentMapEnterTimes() const {
    if (!CurrentBigMapInfo) return 0;
    auto found = mapEnterTimes.find(CurrentBigMapInfo->Id);
    return found == mapEnterTimes.end() ? 0 : found->second;
}

void GameMenu::GoToPlaySurvival() {
    ::SurvivalHUDPanel* panel = SurvivalHUDPanel.Get();
    if (!panel || !GameWorld::IsInBattle()) return;
    panel->gameObject()->SetActive(true);
    panel->OnPlay();
}

void GameMenu::OpenReliveUI() {
    ::ReliveUI* relive = ReliveUI.Get();
    if (!relive) return;
    relive->gameObject()->SetActive(true);
    relive->Init();
}

PropInViewPosTips* GameMenu::ShowPropTip(IViewTipItem* item, engine::GameObject* tipTemplate, bool ignoreScale) {
    ::SurvivalHUDPanel* panel = SurvivalHUDPanel.Get();
    return panel ? panel->ShowTargetTip(item, tipTemplate, ignoreScale) : nullptr;
}

void GameMenu::RemovePropTip(PropInViewPosTips* tip) {
    if (::SurvivalHUDPanel* panel = SurvivalHUDPanel.Get()) panel->RemovePropTip(tip);
}

bool GameMenu::IsPropTipExist(int uniqueId) const {
    const ::SurvivalHUDPanel* panel = SurvivalHUDPanel.Get();
    return panel && panel->IsPropTipExist(uniqueId);
}

void GameMenu::OpenAutoBattleSettingUI() {
    ::AutoBattleSettingUI* screen = AutoBattleSettingUI.Get();
    if (!screen) return;
    screen->gameObject()->SetActive(true);
    screen->Init();
}

void GameMenu::OpenSkillChoiceUI(SkillGroup group, std::vector<int> ids, std::function<void(int)> callback) {
    if (state != GameState::Playing) return;
    GameWorld* world = GameWorld::Instance();
    if (world && world->IsOpenAUTOLevelUpProp) {
        const Agent* hero = GameWorld::CurrentPlayer.Get();
        SurvivalRewardInfo prop;
        prop.Type = SurvivalRewardType::Prop;
        prop.Count = 1;
        prop.Id = engine::IsAlive(hero) && hero->Health < hero->MaxHealth() ? 808 : 1010;
        if (GameWorld::DoGameReward) GameWorld::DoGameReward(prop, SkillGroup::Player);
        return;
    }
    ::SkillChoiceUI* panel = SkillChoiceUI.Get();
    if (!panel) return;
    panel->gameObject()->SetActive(true);
    panel->Init(group, std::move(ids), std::move(callback));
}

void GameMenu::OpenPlayerSkillChoiceUI() { OpenSkillChoiceUI(SkillGroup::Player, {}, nullptr); }
void GameMenu::LogBattleEvent(const char* eventName, std::vector<std::pair<std::string, std::string>> extra) const {
    const auto mode = Texts::String_BattleModeNameDic.find(CurrentMapCategory);
    std::vector<std::pair<std::string, std::string>> pairs{
        {"scene_lev", std::to_string(UserData::BattleUserLevel)},
        {"battle_type", mode == Texts::String_BattleModeNameDic.end() ? std::string() : mode->second},
        {"map_id", CurrentBigMapInfo ? std::to_string(CurrentBigMapInfo->Id) : std::string()},
        {"map_name", CurrentBigMapInfo ? CurrentBigMapInfo->CNShowName : std::string()}};
    for (auto& pair : extra) pairs.push_back(std::move(pair));
    GameHelper::TTLogEvent(eventName, pairs);
}

void GameMenu::HideSkillChoice() {
    if (::SkillChoiceUI* choice = SkillChoiceUI.Get()) choice->gameObject()->SetActive(false);
}

void GameMenu::OpenVictoryUI() {
    // A result raised once the battle is left (or with no screen to show it) changes nothing.
    ::VictoryUI* screen = VictoryUI.Get();
    if (!screen || !GameWorld::IsInBattle()) return;
    state = GameState::Win;
    HideSkillChoice();
    screen->gameObject()->SetActive(true);
    screen->Init();
    GameDataManager::IsFromWin = true;
    LogBattleEvent(Texts::StatisticsEventBattleVictory);
}

void GameMenu::OpenDefeatUI() {
    ::DefeatUI* screen = DefeatUI.Get();
    if (!screen || !GameWorld::IsInBattle()) return;
    state = GameState::Lost;
    UserData::BigMapDefeat();
    HideSkillChoice();
    screen->gameObject()->SetActive(true);
    screen->Init();
    const GameWorld* world = GameWorld::Instance();
    LogBattleEvent(Texts::StatisticsEventBattleDefeat, {{"wave", std::to_string((world ? world->CurrentWaveCount : 0) + 1)}});
}

void GameMenu::OpenWorldBossResultUI(bool bossBeaten) {
    ::WorldBossResultUI* screen = WorldBossResultUI.Get();
    if (!screen || !GameWorld::IsInBattle()) return;
    state = bossBeaten ? GameState::Win : GameState::Lost;
    HideSkillChoice();
    screen->gameObject()->SetActive(true);
    screen->Init(bossBeaten);
    GameDataManager::IsFromWin = bossBeaten;
    LogBattleEvent(bossBeaten ? Texts::StatisticsEventBattleVictory : Texts::StatisticsEventBattleDefeat);
}

void GameMenu::OpenSuspendUI() {
    ::SuspendUI* screen = SuspendUI.Get();
    if (!screen) return;
    screen->gameObject()->SetActive(true);
    screen->Init();
}

void GameMenu::ShowMessageBox(bool show, std::shared_ptr<MessageBoxUIModel> model) {
    ::MessageBoxUI* box = MessageBoxUI.Get();
    if (!box) return;
    box->gameObject()->SetActive(show);
    if (show) box->Init(std::move(model));
}
