// The road of one battle through the UI root: into the map's scene, the menu hidden, the battle's
// screens, and back to a rebuilt menu.

#include "engine/audio/AudioListener.h"
#include "engine/base/Debug.h"
#include "engine/object/Later.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Time.h"
#include "engine/platform/Resources.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/AutoBattleSettingUI.h"
#include "game/battle/hud/DefeatUI.h"
#include "game/battle/hud/ReliveUI.h"
#include "game/battle/hud/SkillChoiceUI.h"
#include "game/battle/hud/SuspendUI.h"
#include "game/battle/hud/SurvivalHUDPanel.h"
#include "game/battle/hud/VictoryUI.h"
#include "game/battle/hud/WorldBossResultUI.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/data/GameDataManager.h"
#include "game/data/MapPassInfo.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/player/UserData.h"
#include "game/startup/GameLauncher.h"
#include "game/startup/platform/IronSourceEvents.h"
#include "game/ui/account/AccountScreens.h"
#include "game/ui/defense/DefenseScreens.h"
#include "game/ui/equipment/EquipmentScreens.h"
#include "game/ui/hub/MessageBoxUI.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/widgets/WidgetScreens.h"
#include "game/ui/shop/ShopScreens.h"

namespace {

// The battle's objects live in the map's scene, loaded beside the persistent one and made active, so
// that unloading it takes them all. A map whose scene has no authored content known to this build
// gets an empty one.
void RegisterMapScene(const std::string& name) {
    // Registering happens once per name, so a scene that already has authored content keeps it.
    if (!engine::SceneManager::IsRegistered(name)) engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
}

// Returns null when the load gives no scene; the active scene is then left as it was.
engine::Scene* LoadMapScene(const std::string& name) {
    RegisterMapScene(name);
    engine::Scene* scene = engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
    if (scene) engine::SceneManager::SetActiveScene(scene);
    return scene;
}

// The name is used for the log. The switch has no default, so a compiler can warn when a new state
// is not handled here; a value outside the enum gives an empty text.
const char* StateName(GameState state) {
    switch (state) {
        case GameState::Ready: return "Ready";
        case GameState::Playing: return "Playing";
        case GameState::LevelUp: return "LevelUp";
        case GameState::Win: return "Win";
        case GameState::Lost: return "Lost";
    }
    return "";
}

template <class Screen>
void Hide(Screen* screen) {
    // Accepts null, so callers can pass a screen that does not exist without checking it.
    if (screen) screen->gameObject()->SetActive(false);
}

}  // namespace

void GameMenu::OnPlayerEnter() { EventDispatcher::TriggerEvent(Texts::EventShowLoading, false); }

// The three tests cover different stretches: the scene load, the time from Initialize until a
// result or exit changes the state, and the battle as the world itself sees it.
bool GameMenu::CanEnterBattle() const { return !IsSceneLoading && state != GameState::Playing && !GameWorld::IsInBattle(); }

// Sets the menu's record of the battle for both ways of starting one. `map` must not be null.
void GameMenu::RecordBattle(const std::shared_ptr<BigMapInfo>& map, MapCategory category) {
    CurrentBigMapInfo = map;
    CurrentMapCategory = category;
    CurrentMapLevel = 1;
    // Cleared first, so a map without hypers does not inherit the one of the map before.
    CurrentMapHyper.reset();
    if (map->Hypers && !map->Hypers->empty()) CurrentMapHyper = map->Hypers->front();
    LevelADReliveCount = 0;
    // A first entry creates the count at 0 and raises it to 1. CurrentMapEnterTimes reads it, and
    // FailBattleEntry does not take it back.
    ++mapEnterTimes[map->Id];
    // Arms DoBackToMain, which does nothing while this is false.
    battleEntered = true;
}

// The direct start: scene load and battle start happen within this call, with no loading masks,
// server id or start event. False means that no battle runs.
bool GameMenu::PlayWithSoul(std::shared_ptr<BigMapInfo> map, MapCategory category) {
    GameWorld* world = GameWorld::Instance();
    if (!world || !map || IsSceneLoading) return false;
    // A return to the menu may still be waiting for its delay. It is completed now, since its
    // rebuild of the menu would otherwise fall into the new battle.
    FinishPendingReturn();
    RecordBattle(map, category);
    // Read before the load, because LoadMapScene makes the map's scene the active one.
    menuScene = engine::SceneManager::GetActiveScene();
    mapSceneName.clear();
    // The name is stored only when a scene was loaded, so UnloadMapScene has nothing to unload
    // otherwise.
    if (!map->SceneName.empty() && LoadMapScene(map->SceneName)) mapSceneName = map->SceneName;
    if (world->PlaySurvival(map, CurrentMapHyper)) return true;
    // The battle was refused, so the scene, the flag and the state go back to what the menu
    // expects.
    UnloadMapScene();
    battleEntered = false;
    state = GameState::Ready;
    return false;
}

// The start with a role and a battle id: it checks, records the battle and leaves the loading to a
// routine. True means that the entry has begun; a load or start that fails later ends in
// FailBattleEntry.
bool GameMenu::PlayWithSoul(std::shared_ptr<EquipInfo> soul, int mainEquipId, MapCategory category,
                            std::shared_ptr<BigMapInfo> map, std::string battleId,
                            std::shared_ptr<PlayerRoleData> playerRoleData, std::optional<DefenseLevelState> levelState) {
    GameWorld* world = GameWorld::Instance();
    if (!world || !map) return false;
    // A second start (two replies of one request, a tap while the scene loads or the battle plays)
    // would enter the battle twice.
    if (!CanEnterBattle()) {
        engine::Debug::LogWarning("PlayWithSoul: a battle is already being entered or played");
        return false;
    }
    // Refused before anything changes: the scene would load only for the battle to refuse it.
    if (const std::string fault = GameWorld::CheckMap(*map, category); !fault.empty()) {
        engine::Debug::LogError("PlayWithSoul refused: " + fault);
        return false;
    }
    FinishPendingReturn();
    if (AudioController* audio = AudioController::Instance.Get()) audio->BGMStop();
    RecordBattle(map, category);
    GameDataManager::IsFromWin = false;
    // `playerRoleData` is passed as a copy here because the next line moves it into the routine.
    world->NewPlay(std::move(soul), mainEquipId, std::move(battleId), playerRoleData);
    StartRoutine(LoadSurvialSceneBG(false, std::move(playerRoleData), std::move(levelState)));
    // Set before the save below, so that the saved data includes it.
    if (category == MapCategory::Challenge) UserData::LastChallengeDateTime = UserData::Now();
    UserData::SaveUserData();
    // A category without a name in the table is logged with an empty battle type.
    const auto mode = Texts::String_BattleModeNameDic.find(category);
    GameHelper::TTLogEvent(Texts::StatisticsEventBattleStart,
                           {{"battle_type", mode == Texts::String_BattleModeNameDic.end() ? std::string() : mode->second},
                            {"map_id", std::to_string(map->Id)},
                            {"map_name", map->CNShowName}});
    return true;
}

// Starts the load of the map's scene and hands the running operation to SetSceneActive, which does
// the waiting. A map without a scene name passes on a null operation.
engine::Routine GameMenu::LoadSurvialSceneBG(bool isRestore, std::shared_ptr<PlayerRoleData> playerRoleData,
                                             std::optional<DefenseLevelState> levelState) {
    if (StaticDatas::IsBattleGc) engine::Resources::UnloadUnusedAssets();
    std::shared_ptr<engine::AsyncOperation> loading;
    menuScene = engine::SceneManager::GetActiveScene();
    mapSceneName.clear();
    if (CurrentBigMapInfo && !CurrentBigMapInfo->SceneName.empty()) {
        RegisterMapScene(CurrentBigMapInfo->SceneName);
        // A LoadSceneAsync that is set replaces the engine's own loader.
        loading = LoadSceneAsync ? LoadSceneAsync(CurrentBigMapInfo->SceneName)
                                 : engine::SceneManager::LoadSceneAsync(CurrentBigMapInfo->SceneName, engine::LoadSceneMode::Additive);
        // Stored when the load starts, not when it ends, so that a failed entry also unloads a
        // scene that comes only partly or late.
        if (loading) mapSceneName = CurrentBigMapInfo->SceneName;
    }
    StartRoutine(SetSceneActive(std::move(loading), CurrentBigMapInfo, isRestore, std::move(playerRoleData), std::move(levelState)));
    co_return;
}

// Second half of the entry: puts up the masks, waits for the scene, makes it active, starts the
// battle and switches to its screens. Each failure on the way leaves through FailBattleEntry,
// which clears the loading flag again.
engine::Routine GameMenu::SetSceneActive(std::shared_ptr<engine::AsyncOperation> operation, std::shared_ptr<BigMapInfo> map,
                                         bool, std::shared_ptr<PlayerRoleData> playerRoleData,
                                         std::optional<DefenseLevelState> levelState) {
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    EventDispatcher::TriggerEvent(Texts::EventShowChangeScenesLoading);
    IsSceneLoading = true;
    const float since = engine::Time::realtimeSinceStartup();
    const bool named = map && !map->SceneName.empty();
    // A scene that never loads would keep the masks up for ever.
    while (named && operation && !operation->isDone()) {
        // Measured in real time, so it also runs out at time scale 0. Breaking out leaves the
        // operation unfinished, which the check after the loop treats as a failed load.
        if (engine::Time::realtimeSinceStartup() - since > SceneLoadLimitSeconds) break;
        UpdateLoadingProgress(operation->progress());
        co_await engine::WaitForEndOfFrame();
    }
    // A map without a scene name counts as loaded and plays in the scene that is active now. With
    // a name, a null operation counts as failed.
    const bool loaded = !named || (operation && operation->isDone());
    engine::Scene* scene = loaded && named ? engine::SceneManager::GetSceneByName(map->SceneName) : nullptr;
    GameWorld* world = GameWorld::Instance();
    if (!loaded || (named && !scene) || !world) {
        engine::Debug::LogError("SetSceneActive: the scene of map " + std::to_string(map ? map->Id : 0) + " did not load");
        FailBattleEntry();
        co_return;
    }
    // Comes before PlaySurvival, so that objects the battle creates land in the map's scene and go
    // with it when it is unloaded.
    if (scene) engine::SceneManager::SetActiveScene(scene);
    if (!world->PlaySurvival(map, CurrentMapHyper, false, std::move(playerRoleData), std::move(levelState))) {
        FailBattleEntry();
        co_return;
    }
    // Must be cleared before the next call, because GoToPlaySurvival returns at once while it is
    // set.
    IsSceneLoading = false;
    GoToPlaySurvival();
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
}

// Takes the menu back to a state in which CanEnterBattle can pass again: flags down, scene
// unloaded, masks off, menu music on.
void GameMenu::FailBattleEntry() {
    IsSceneLoading = false;
    battleEntered = false;
    state = GameState::Ready;
    // Also gives the active scene back to the menu.
    UnloadMapScene();
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
    ShowBlackLoading(false);
    if (AudioController* audio = AudioController::Instance.Get())
        audio->BGMPlay(Texts::SoundPathMenuBGM, UserData::EnableSound ? 1.0f : 0.0f);
    // The server opened a battle that will not be played: it hears that it was broken off.
    const GameWorld* world = GameWorld::Instance();
    MapPassInfo report;
    report.Category = CurrentMapCategory;
    report.MapId = CurrentBigMapInfo ? CurrentBigMapInfo->Id : 0;
    report.BattleId = world ? world->BattleId : std::string();
    // Without a battle id there is nothing to report. The answer is ignored, as the menu is
    // already restored.
    if (!report.BattleId.empty()) UserData::DoMapBreakOff(std::move(report), [](bool) {});
}

void GameMenu::UpdateLoadingProgress(float) {}

void GameMenu::UnloadMapScene() {
    // The menu's scene becomes active first, so that the map's scene is not the active one while
    // it is unloaded.
    if (menuScene) engine::SceneManager::SetActiveScene(menuScene);
    if (!mapSceneName.empty()) engine::SceneManager::UnloadScene(mapSceneName);
    // Both fields are cleared, which makes a second call do nothing.
    mapSceneName.clear();
    menuScene = nullptr;
}

// Gives 0 both when no map is recorded and when this one has not been entered.
int GameMenu::CurrentMapEnterTimes() const {
    if (!CurrentBigMapInfo) return 0;
    auto found = mapEnterTimes.find(CurrentBigMapInfo->Id);
    return found == mapEnterTimes.end() ? 0 : found->second;
}

// Turns the HUD on and the menu off once the battle runs. While the scene loads, without a HUD
// panel or outside a battle it changes nothing.
void GameMenu::GoToPlaySurvival() {
    if (IsSceneLoading) return;
    ::SurvivalHUDPanel* panel = SurvivalHUDPanel.Get();
    if (!panel || !GameWorld::IsInBattle()) return;
    engine::Debug::Log("GoToPlay");
    if (AudioController* audio = AudioController::Instance.Get()) {
        // A map without a track plays in silence, so that the menu's music does not run on.
        if (!CurrentBigMapInfo || CurrentBigMapInfo->BGMPath.empty()) {
            audio->BGMStop();
        } else {
            // With sound off the track is still started, at volume 0.
            audio->BGMPlay(CurrentBigMapInfo->BGMPath, UserData::EnableSound ? 1.0f : 0.0f);
        }
    }
    panel->gameObject()->SetActive(true);
    panel->OnPlay();
    HideAndMoveMainUI();
    LevelADReliveCount = 0;
    Initialize();
    // Counts just the battles begun after the guide was completed.
    if (UserData::IsBlessingGuideOver) ++UserData::IsBlessingGuideOverFightTimes;
}

void GameMenu::HideAndMoveMainUI() {
    Hide(MainUITopBar());
    Hide(MainUIBottomBarMenu());
    for (auto& [type, page] : mainMenuUIs) {
        engine::GameObject* live = page.Get();
        if (!live) continue;
        live->SetActive(false);
        // The pages are moved out as well as hidden, so making one active again is not enough to
        // bring it back into place.
        live->transform()->SetLocalPosition(mainPanelOutPos);
    }
    NotifyMainUIMenuHide(MainUIBottomMenuType::MainUI);
    // Besides the main pages, the screen belonging to this kind of battle has to go too; the main
    // category has none.
    switch (CurrentMapCategory) {
        case MapCategory::Main: break;
        case MapCategory::Challenge: Hide(ChallengePopUpUI()); break;
        case MapCategory::Hopeless:
            Hide(HopelessUI());
            Hide(HopelessPopUpUI());
            break;
        case MapCategory::WeaponTrial: EventDispatcher::TriggerEvent(Texts::EventCloseActivityUIButtonBarMenuUI); break;
        case MapCategory::BossParty: Hide(SecretRealmUI()); break;
        case MapCategory::Expedition: Hide(ExpeditionUI()); break;
        case MapCategory::WorldBoss: Hide(WorldBossUI()); break;
        case MapCategory::Defense: Hide(DefendModeUI()); break;
    }
}

void GameMenu::Initialize() {
    EventDispatcher::TriggerEvent(Texts::EventUpdateWeaponTrial);
    // Logged before the assignment, so the line shows the state being left, such as
    // "initialize:Ready".
    engine::Debug::Log(std::string("initialize:") + StateName(state));
    // From here CanEnterBattle refuses a new battle and OpenSkillChoiceUI accepts a choice.
    state = GameState::Playing;
    if (engine::GameObject* mask = LoadingMask.Get()) mask->SetActive(false);
    if (engine::GameObject* mask = BlackLoadingMask.Get()) mask->SetActive(false);
    UpdateRedDot();
}

void GameMenu::PlayInitializeInterstitialAd() {
    LevelADReliveCount = 0;
    Initialize();
}

// Leaves the battle in two steps: screens, world and scene are cleared up now, and the menu is
// rebuilt by FinishPendingReturn after a delay or by the next start, whichever comes first.
void GameMenu::DoBackToMain() {
    // Once per battle: a second call (two close buttons, a close and a quit) would rebuild twice.
    if (!battleEntered) return;
    battleEntered = false;
    // A mute of the pause screen lasts for the battle only.
    engine::AudioListener::SetVolume(1);
    HideSkillChoice();
    Hide(ReliveUI.Get());
    Hide(VictoryUI.Get());
    Hide(DefeatUI.Get());
    Hide(WorldBossResultUI.Get());
    Hide(SuspendUI.Get());
    GameLauncher::GameResume();
    GameWorld* world = GameWorld::Instance();
    // Called while the map's scene is still loaded; the unload follows further down.
    if (world) world->OnExitBattle();
    UserData::SaveUserData();
    EquipSystem::OnBattleEnd();
    TroopSystem::OnBattleEnd();
    // The black mask covers the menu's rebuild only when a map scene goes.
    const bool sceneLoaded = world && world->BigMapInfo && !mapSceneName.empty() && engine::SceneManager::GetSceneByName(mapSceneName);
    // Clears mapSceneName, which is why sceneLoaded is worked out before this call.
    UnloadMapScene();
    if (sceneLoaded) EventDispatcher::TriggerEvent(Texts::EventShowBlackLoading, true);
    if (StaticDatas::IsBattleGc) engine::Resources::UnloadUnusedAssets();
    // On real time, so that a battle left at time scale 0 still comes back.
    const int token = ++returnToken;
    returnPending = true;
    engine::Ref<GameMenu> self(this);
    engine::RunAfterRealtime(BackToMainSeconds, [self, token] {
        GameMenu* menu = self.Get();
        // The token tells returns apart. If return 1 was completed early by a new start and that
        // battle has already ended as return 2, the first timer finds 2 instead of 1 and leaves
        // the second return to its own timer.
        if (menu && menu->returnPending && menu->returnToken == token) menu->FinishPendingReturn();
    });
}

void GameMenu::FinishPendingReturn() {
    if (!returnPending) return;
    // Lowered before the rebuild, so that a call arriving during it, or the timer afterwards,
    // finds nothing to do.
    returnPending = false;
    OnStart();
    OnStartEnd();
    EventDispatcher::TriggerEvent(Texts::EventShowBlackLoading, false);
    if (GameWorld* world = GameWorld::Instance()) {
        if (engine::Camera* camera = world->MainCamera()) camera->SetEnabled(false);
    }
}

void GameMenu::OnVideoEnd() {
    // Both handlers are removed, so whichever of the two events comes first ends the wait and the
    // other does not run this again.
    IronSourceEvents::onRewardedVideoAdEndedEvent.Remove(this);
    IronSourceEvents::onRewardedVideoAdClosedEvent.Remove(this);
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
}

// The box shows one fixed text; the error itself is not used.
void GameMenu::OnVideoFailed(IronSourceError) {
    IronSourceEvents::onRewardedVideoAdShowFailedEvent.Remove(this);
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
    auto model = std::make_shared<MessageBoxUIModel>();
    model->Content = Texts::String_VideoFailedContent();
    EventDispatcher::TriggerEvent(Texts::EventShowMessageBoxUI, true, model);
}

void GameMenu::OpenReliveUI() {
    ::ReliveUI* relive = ReliveUI.Get();
    if (!relive) return;
    relive->gameObject()->SetActive(true);
    relive->Init();
}

// Returns null while there is no HUD panel, so callers have to check the result.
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

// Opens the choice only during play; a request in another state is dropped. With the world's
// automatic option on, one prop is granted in place of the panel, and `ids` and `callback` are not
// used.
void GameMenu::OpenSkillChoiceUI(SkillGroup group, std::vector<int> ids, std::function<void(int)> callback) {
    if (state != GameState::Playing) return;
    GameWorld* world = GameWorld::Instance();
    if (world && world->IsOpenAUTOLevelUpProp) {
        const Agent* hero = GameWorld::CurrentPlayer.Get();
        SurvivalRewardInfo prop;
        prop.Type = SurvivalRewardType::Prop;
        prop.Count = 1;
        // A living hero below full health, say 60 of 100, gets prop 808. At full health, or with
        // no living hero, it is 1010.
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

// Puts the data common to battle events first and the caller's extra pairs after it. Without a
// recorded map the id and name are empty texts.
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

// The result screens and the way back to the menu call this first, so that no open choice stays up
// behind them.
void GameMenu::HideSkillChoice() {
    Hide(SkillChoiceUI.Get());
    Hide(LuckyTrainUI());
}

void GameMenu::OpenVictoryUI() {
    // A result raised once the battle is left (or with no screen to show it) changes nothing.
    ::VictoryUI* screen = VictoryUI.Get();
    if (!screen || !GameWorld::IsInBattle()) return;
    // Leaving Playing also makes OpenSkillChoiceUI refuse further choices while the result is
    // shown.
    state = GameState::Win;
    HideSkillChoice();
    screen->gameObject()->SetActive(true);
    screen->Init();
    // The start with a battle id resets this to false, so OpenDefeatUI can leave it alone.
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
    // The count is logged one higher: a CurrentWaveCount of 4 is sent as "5", and a missing world
    // as "1".
    LogBattleEvent(Texts::StatisticsEventBattleDefeat, {{"wave", std::to_string((world ? world->CurrentWaveCount : 0) + 1)}});
}

// One screen serves both outcomes, so the state, the win flag and the logged event are all chosen
// by `bossBeaten`.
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
