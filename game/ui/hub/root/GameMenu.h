#pragma once
// The one UI root that owns and opens every screen. For now: the instance, the battle state it shows
// and the grey material.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Scene.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/data/EquipInfo.h"
#include "game/data/MapCategory.h"
#include "game/data/SkillGroup.h"
#include "game/data/GameState.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/MapHyper.h"

class SurvivalHUDPanel;
class ReliveUI;
class IViewTipItem;
class PropInViewPosTips;
class AutoBattleSettingUI;
class GuidePanel;
class SkillChoiceUI;
class VictoryUI;
class DefeatUI;
class WorldBossResultUI;
class SuspendUI;
class MessageBoxUI;
struct MessageBoxUIModel;

class GameMenu : public engine::MonoBehaviour {
public:
    GameMenu();
    GameMenu(const GameMenu& other) = default;

    // The live menu; reads as null before the menu exists and once it is gone.
    static inline engine::Ref<GameMenu> Instance;

    // The category of the map being played or last selected.
    MapCategory CurrentMapCategory = MapCategory::Main;
    GameState state = GameState::Ready;
    // The map of the battle being played, its difficulty set and its 1-based level.
    std::shared_ptr<BigMapInfo> CurrentBigMapInfo;
    std::optional<MapHyper> CurrentMapHyper;
    int CurrentMapLevel = 1;
    // The expedition card chosen for the battle being played.
    int CurrentExpeditionCardIndex = 0;
    // The battle screens of the popup set that are open; each adds its name when it opens and removes
    // it when it closes.
    std::set<std::string> ActivePopups;

    // The battle path: keeps the map, its category and its first difficulty set (none for an empty
    // list) and has the battle world build the battle. False when the world refuses the map; the menu
    // then stays Ready.
    bool PlayWithSoul(std::shared_ptr<BigMapInfo> map, MapCategory category);
    // A map button's whole entry: the world is told what to play, the map is entered as above, and the
    // battle panel is shown, which starts the battle. False, with nothing shown, when the world refuses.
    bool PlayWithSoul(std::shared_ptr<EquipInfo> soul, int mainEquipId, MapCategory category,
                      std::shared_ptr<BigMapInfo> map, std::string battleId);
    // Leaves the battle: the sound back on, the battle screens hidden, the pause lifted, the battle
    // left, the player data saved and the map scene unloaded.
    void DoBackToMain();
    // The hero is in the battle: the loading indicator goes.
    void OnPlayerEnter();

    // ---- Battle screens ----
    // The battle panel and the relive screen, placed inactive in the menu scene; the interface camera.
    engine::Ref<::SurvivalHUDPanel> SurvivalHUDPanel;
    engine::Ref<::ReliveUI> ReliveUI;
    engine::Ref<engine::Camera> UICamera;
    // Revivals in the battle being played; entering a battle resets it.
    int LevelADReliveCount = 0;
    // Times the current map was entered in this session, 1 on its first entry.
    int CurrentMapEnterTimes() const;
    // Shows the battle panel and starts the battle through it.
    void GoToPlaySurvival();
    // The relive screen, on the battle's relive event.
    void OpenReliveUI();
    // The result and pause screens, placed inactive in the menu scene, and the two-button dialog.
    engine::Ref<::VictoryUI> VictoryUI;
    engine::Ref<::DefeatUI> DefeatUI;
    engine::Ref<::WorldBossResultUI> WorldBossResultUI;
    engine::Ref<::SuspendUI> SuspendUI;
    engine::Ref<::MessageBoxUI> MessageBoxUI;
    // On the battle's result events: the state, the result screen, the analytics event. A defeat
    // first raises the map's best survival time. Nothing happens outside a battle or without the screen.
    void OpenVictoryUI();
    // A result ends the battle: its skill choice goes.
    void HideSkillChoice();
    void OpenDefeatUI();
    void OpenWorldBossResultUI(bool bossBeaten);
    // On the pause event.
    void OpenSuspendUI();
    // An analytics event of the current battle: "scene_lev", "battle_type", "map_id", "map_name", then `extra`.
    void LogBattleEvent(const char* eventName, std::vector<std::pair<std::string, std::string>> extra = {}) const;
    // On the dialog event: shows (or hides) the two-button dialog.
    void ShowMessageBox(bool show, std::shared_ptr<MessageBoxUIModel> model);
    // Forwarded to the battle panel; nothing (none, false) without one.
    PropInViewPosTips* ShowPropTip(IViewTipItem* item, engine::GameObject* tipTemplate, bool ignoreScale);
    void RemovePropTip(PropInViewPosTips* tip);
    bool IsPropTipExist(int uniqueId) const;

    // Greys what it is put on once its "_Gray" is 1.
    std::shared_ptr<engine::Material> UIGrayMat;

    // The frame-rate display.
    engine::Ref<engine::GameObject> GroupTextFps;
    // After the saved game configuration is applied: the frame-rate display shows in the test build
    // or when the configuration asks for it.
    void OnUpdateConfig();
    // The skill choice panel, placed inactive. Opened only while a battle plays; with the level-up
    // prop switch on, the hero gets prop 808 when hurt (else 1010) instead of the panel.
    engine::Ref<::SkillChoiceUI> SkillChoiceUI;
    void OpenSkillChoiceUI(SkillGroup group, std::vector<int> ids, std::function<void(int)> callback);
    void OpenPlayerSkillChoiceUI();

    // The auto-battle settings screen, placed inactive; opened on its event.
    engine::Ref<::AutoBattleSettingUI> AutoBattleSettingUI;
    void OpenAutoBattleSettingUI();

    // The tutorial's layer, set in the scene before the menu wakes.
    engine::Ref<::GuidePanel> GuidePanel;
    // Closes the screens that would cover a tutorial step's target.
    void CloseUIByGuide();
    // The main menu refreshes: at start-up and back from a main-map battle. Only while no battle
    // runs; with no popup showing, the guide hears of it.
    void OnRefreshMainMenu(bool popupGifts);
    // Whether the rating panel opened; never while a tutorial step is shown.
    bool CheckRateShown();

    // Nothing to refresh on the hub.
    void UpdateBtnActivity();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void UnloadMapScene();
    engine::Scene* menuScene = nullptr;
    std::string mapSceneName;
    std::map<int, int> mapEnterTimes;

    void OnDestroy() override;
};
