/*
 * Sets up a playable battle for each test and records the screens it asks for as short strings.
 * SetUp loads the tables, builds the menu, world and pooled hero, then starts listening; a test
 * calls Enter to begin a battle and Frames to move it on. Much of the game's state is static and
 * the runtime is shared by all tests, so SetUp and TearDown both put such state back, and the
 * order of their steps matters.
 */
#pragma once
// One runtime over the shipped resources for the process; per test the sample tables, the menu, the
// persistent battle world and a hero template, and a log of the screen events the battle raises.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/AgentController.h"
#include "game/ui/shop/ShopScreens.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/GameEventManager.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameDataReset.h"
#include "game/data/PropInfo.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/startup/GameStartup.h"
#include "game/ui/hub/root/GameMenu.h"

namespace flowtest {

// The runtime is created on the first call and never deleted, so no destructor runs for it at
// process exit. Later calls get the same object with the same options.
inline engine::Runtime& ProcessRuntime() {
    static engine::Runtime* runtime = [] {
        engine::RuntimeOptions options;
        options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
        options.persistentDataPath = std::filesystem::temp_directory_path() / "flow-tests-persistent";
        return new engine::Runtime(options);
    }();
    return *runtime;
}

constexpr float kFrame = 1.0f / 60.0f;

class BattleFlowTest : public ::testing::Test {
protected:
    // Declared first so that the runtime exists before the members after it are constructed and
    // before SetUp runs.
    engine::Runtime& runtime = ProcessRuntime();
    engine::LogCapture logs;
    // Entries stand in the order the events were raised, so a test can check the sequence as well
    // as the content.
    std::vector<std::string> screens;

    void SetUp() override {
        ResetGameDataTables();
        // LoadError is read only when the start fails, because the message after a passing
        // assertion is not evaluated.
        ASSERT_TRUE(GameStartup::Start()) << GameDataManager::LoadError->what();
        UserData::UsingQuicklyBattle = false;
        UserData::HasSpeedUpRight = false;
        GameWorld::SetBattleTimeScale(1);
        engine::Time::SetTimeScale(1);
        menuObject = engine::GameObject::Create("GameMenu");
        menu = menuObject->AddComponent<GameMenu>();
        worldObject = engine::GameObject::Create("GameWorld");
        world = worldObject->AddComponent<GameWorld>();
        engine::GameObject* hero = engine::GameObject::CreateTemplate("Actors/Hero");
        hero->AddComponent<Agent>();
        hero->AddComponent<AgentController>();
        heroTemplate = hero;
        GamePoolManager::instance.CreateTemplatePool(hero, 0, 0);
        // Listening begins before the first frame, so an event raised during that frame is
        // recorded too.
        Listen();
        runtime.Step(kFrame);
    }

    void TearDown() override {
        // The callbacks capture this fixture, so they go first; leaving the battle below then adds
        // nothing to screens.
        EventDispatcher::RemoveAllEventListeners(this);
        GameEventManager::RemoveAllEventListeners(this);
        // A test may end in mid-battle. The battle is left while the menu and world still exist,
        // since both are destroyed further down.
        if (GameWorld::IsInBattle()) menu->DoBackToMain();
        GameWorld::CurrentPlayer.Reset();
        GameWorld::GameTime = 0;
        engine::Object::Destroy(worldObject.Get());
        engine::Object::Destroy(menuObject.Get());
        engine::Object::DestroyImmediate(heroTemplate.Get());
        GameStartup::StopBattleServices();
        engine::Time::SetTimeScale(1);
        // This frame runs after the destroy calls but before the tables are reset, so work done in
        // it still finds them loaded.
        runtime.Step(kFrame);
        ResetGameDataTables();
    }

    // Every listener is registered with this as its owner, which is what lets TearDown clear them
    // without naming events. Two dispatchers are used, so each needs its own removal.
    void Listen() {
        EventDispatcher::AddEventListener(Texts::EventOpenReliveUI, EventHandler<>(this, [this] { screens.push_back("relive"); }));
        EventDispatcher::AddEventListener(Texts::EventOpenVictoryUI, EventHandler<>(this, [this] { screens.push_back("victory"); }));
        EventDispatcher::AddEventListener(Texts::EventOpenDefeatUI, EventHandler<>(this, [this] { screens.push_back("defeat"); }));
        EventDispatcher::AddEventListener(Texts::EventOpenWorldBossResultUI,
                                          EventHandler<bool>(this, [this](bool won) { screens.push_back(won ? "boss-win" : "boss-lose"); }));
        EventDispatcher::AddEventListener(Texts::EventOpenDefenseResultUI,
                                          EventHandler<bool>(this, [this](bool won) { screens.push_back(won ? "defense-win" : "defense-lose"); }));
        // The chest's id becomes part of the entry: id 7 is recorded as "chest 7".
        EventDispatcher::AddEventListener(Texts::EventOpenLuckyTrainUI,
                                          EventHandler<PropInfo>(this, [this](PropInfo chest) { screens.push_back("chest " + std::to_string(chest.Id)); }));
        EventDispatcher::AddEventListener(Texts::EventShowBattleTips,
                                          EventHandler<std::string>(this, [this](std::string) { screens.push_back("tips"); }));
        GameEventManager::AddEventListener(GameEvents::LevelUp, EventHandler<>(this, [this] { screens.push_back("level-up"); }));
        // The offered choices and the callback are ignored, so recording "start-choice" picks
        // nothing for the player.
        GameEventManager::AddEventListener(
            GameEvents::ShowBattleRewardOnStart,
            EventHandler<SkillGroup, std::vector<int>, std::function<void(int)>>(
                this, [this](SkillGroup, std::vector<int>, std::function<void(int)>) { screens.push_back("start-choice"); }));
    }

    // A fresh copy of the sample main map.
    std::shared_ptr<BigMapInfo> SampleMap() { return std::make_shared<BigMapInfo>(*GameDataManager::GetMapInfo(1)); }

    // Writes the category into the caller's map, which is why SampleMap hands out a copy instead
    // of the table's own entry. The map must not be null. On false the battle was not started,
    // though NewPlay has already run.
    bool Enter(std::shared_ptr<BigMapInfo> map, MapCategory category = MapCategory::Main) {
        map->Category = category;
        // soul is null unless the test assigned it before entering.
        world->NewPlay(soul, 0, "battle-1");
        if (!menu->PlayWithSoul(map, category)) return false;
        world->StartBattle();
        return true;
    }

    // Frames(60) advances about one second at the default step; a larger dt covers more time in
    // fewer frames.
    void Frames(int count, float dt = kFrame) { runtime.StepFrames(count, dt); }
    // A screen of the battle's popup set shown or hidden: the month-card pop-up, which the battle
    // itself never opens.
    void ShowPopup(bool shown) {
        // The pop-up is built on the first call, even one that hides it, and later calls only
        // toggle it. As a child of the menu it belongs to that menu's hierarchy.
        if (!menu->MonthCardPopUpUIObject) {
            engine::GameObject* popup = engine::GameObject::Create("MonthCardPopUpUI");
            popup->transform()->SetParent(menu->transform());
            popup->AddComponent<MonthCardPopUpUI>();
            menu->MonthCardPopUpUIObject = engine::Ref<engine::GameObject>(popup);
        }
        menu->MonthCardPopUpUIObject->SetActive(shown);
    }

    std::shared_ptr<EquipInfo> soul;
    engine::Ref<engine::GameObject> menuObject;
    // A plain pointer to the component on menuObject, usable only until TearDown destroys that
    // object; world depends on worldObject in the same way.
    GameMenu* menu = nullptr;
    engine::Ref<engine::GameObject> worldObject;
    GameWorld* world = nullptr;
    engine::Ref<engine::GameObject> heroTemplate;
};

}  // namespace flowtest
