#pragma once
// The battle fixture with the battle screens on top: the panel and the relive screen built by their
// layouts under a screen-overlay root, given to the menu, and a driver that works them as a player
// would. A battle is entered through the menu, which shows the panel, which starts it.

#include <string>
#include <vector>

#include "../flow/BattleFlowFixture.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiObject.h"
#include "game/battle/hud/ReliveUI.h"
#include "game/battle/hud/SurvivalHUDPanel.h"
#include "game/data/GuideEvent.h"
#include "game/meta/progress/WorldBossSystem.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/server/GameHelper.h"
#include "game/startup/ByteDanceAD.h"
#include "game/startup/GameLauncher.h"
#include "sdk/analytics/RecordingAnalytics.h"
#include "sdk/android/ScriptedActivity.h"

namespace hudtest {

using flowtest::kFrame;

class HudTest : public flowtest::BattleFlowTest {
protected:
    engine::Ref<engine::GameObject> screensRoot;
    SurvivalHUDPanel* panel = nullptr;
    ReliveUI* relive = nullptr;
    std::vector<GuideEvent> guide;
    int battleStarts = 0;
    // The analytics events the screens send, as the activity receives them.
    sdk::analytics::RecordingAnalytics analytics;
    sdk::android::ScriptedActivity activity{{}, &analytics};

    void SetUp() override {
        flowtest::BattleFlowTest::SetUp();
        ByteDanceAD::mainActivity = &activity;
        screensRoot = engine::Ref<engine::GameObject>(engine::ui::CreateUiObject("Screens"));
        panel = SurvivalHUDPanel::CreateLayout(screensRoot->transform());
        relive = ReliveUI::CreateLayout(screensRoot->transform());
        menu->SurvivalHUDPanel = engine::Ref<SurvivalHUDPanel>(panel);
        menu->ReliveUI = engine::Ref<ReliveUI>(relive);
        SurvivalHUDPanel::RaiseGuideEvent = [this](GuideEvent e) { guide.push_back(e); };
        GameEventManager::AddEventListener(GameEvents::BattleStart, EventHandler<>(this, [this] { ++battleStarts; }));
    }

    void TearDown() override {
        ByteDanceAD::mainActivity = nullptr;
        GameLauncher::GameResume();
        if (screensRoot) engine::Object::Destroy(screensRoot.Get());
        flowtest::BattleFlowTest::TearDown();
        GameStartup::ResetStatics();
    }

    // Enters the map as the menu does and shows the panel, which starts the battle.
    // `beforeStart` runs once the hero is in the map, before the panel starts the battle.
    bool Play(std::shared_ptr<BigMapInfo> map, MapCategory category = MapCategory::Main,
              const std::function<void()>& beforeStart = {}) {
        map->Category = category;
        world->NewPlay(soul, 0, "battle-1");
        if (!menu->PlayWithSoul(map, category)) return false;
        if (beforeStart) beforeStart();
        // The sample camera rig carries no camera; the screens need one to place what follows actors.
        if (world->CameraBase && !world->MainCamera()) {
            engine::Transform* pivot = world->CameraBase->transform()->Find("Pivot");
            (pivot ? pivot->gameObject() : world->CameraBase.Get())->AddComponent<engine::Camera>();
        }
        menu->GoToPlaySurvival();
        return true;
    }

    engine::ui::UiDriver Driver() const { return engine::ui::UiDriver(screensRoot.Get()); }
    std::string Read(const char* name) const { return Driver().ReadText(name).value_or("<none>"); }
    bool Shown(const char* name) const { return Driver().IsShown(name); }
};

}  // namespace hudtest
