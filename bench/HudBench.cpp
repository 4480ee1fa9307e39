// The battle panel's frame in a running battle: its counters, 100 position tips and 50 reload bars
// following their actors, and the hero's health bar, against the same projections and eases into a
// plain array (the least any panel must do for them).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "CountingNew.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiObject.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/IViewTipItem.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/SurvivalHUDPanel.h"
#include "game/battle/movement/AgentController.h"
#include "game/core/GameEventManager.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/startup/GameStartup.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

// Times one HUD frame in a started battle against a bare loop that does only the projection and
// easing. Both benchmarks go through TheBattle, which builds the game, the map, the tips and the
// bars once, so the peer projects through the same camera. Frame calls the panel's update directly
// instead of stepping the runtime, which keeps the rest of the engine out of the timing. Both
// benchmarks read the allocation counter just before and just after the timed loop.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTips = 100;
constexpr int kBars = 50;

// A prop that stays in view: its tip lives for the whole run.
struct StillProp final : IViewTipItem {
    int id = 0;
    engine::Vector3 at;
    int ViewTipId() const override { return id; }
    engine::Vector3 TipPos() const override { return at; }
    bool IsViewing() const override { return true; }
    ViewTipType TipType() const override { return ViewTipType::Prop; }
    std::shared_ptr<const engine::Sprite> Icon() const override { return nullptr; }
    bool IsRemoveInView() const override { return false; }
    bool IsShowInOutView() const override { return true; }
    void OnTipRemoved() override {}
};

// The panel's own frame call, reached from the benchmark.
struct PanelFrame : SurvivalHUDPanel {
    // Naming the member through a derived class gives access to it even when it is protected. The
    // pointer's type still belongs to the class that declares Update, so Frame can apply it to a
    // plain SurvivalHUDPanel; no PanelFrame is ever created.
    static constexpr auto update = &PanelFrame::Update;
};

struct Battle {
    // Members are initialized in declaration order, so the runtime exists before startup runs and
    // before the menu and world are created; moving it down would break that.
    engine::Runtime runtime{[] {
        engine::RuntimeOptions options;
        options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
        options.persistentDataPath = std::filesystem::temp_directory_path() / "hud-bench-persistent";
        return options;
    }()};
    bool started = GameStartup::Start();
    GameMenu* menu = engine::GameObject::Create("GameMenu")->AddComponent<GameMenu>();
    GameWorld* world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
    SurvivalHUDPanel* panel = nullptr;
    // Sized once, because ShowTargetTip is handed the address of each element and growing the
    // vector would move them.
    std::vector<StillProp> props = std::vector<StillProp>(kTips);
    std::vector<Agent*> reloading;

    Battle() {
        engine::GameObject* hero = engine::GameObject::CreateTemplate("Actors/Hero");
        hero->AddComponent<Agent>();
        hero->AddComponent<AgentController>();
        GamePoolManager::instance.CreateTemplatePool(hero, 0, 0);
        panel = SurvivalHUDPanel::CreateLayout(engine::ui::CreateUiObject("Screens")->transform());
        menu->SurvivalHUDPanel = engine::Ref<SurvivalHUDPanel>(panel);
        runtime.Step(kFrame);
        world->NewPlay(nullptr, 0, "bench");
        // Hands over a copy of map 1's record; the loaded data must contain that map, as the
        // lookup result is dereferenced.
        menu->PlayWithSoul(std::make_shared<BigMapInfo>(*GameDataManager::GetMapInfo(1)), MapCategory::Main);
        if (engine::Transform* pivot = world->CameraBase ? world->CameraBase->transform()->Find("Pivot") : nullptr)
            pivot->gameObject()->AddComponent<engine::Camera>();
        menu->GoToPlaySurvival();
        for (int i = 0; i < kTips; ++i) {
            props[i].id = 10000 + i;
            // Integer division gives a ten by ten grid from -5 to 4 on both axes: i = 37 lands at
            // x = 2, z = -2.
            props[i].at = engine::Vector3(static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10) - 5);
            panel->ShowTargetTip(&props[i], nullptr, false);
        }
        for (int i = 0; i < kBars; ++i) {
            engine::GameObject* actor = engine::GameObject::Create("Reloading");
            actor->transform()->SetPosition(engine::Vector3(static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10)));
            auto* agent = actor->AddComponent<Agent>();
            agent->UniqueId = 20000 + i;
            reloading.push_back(agent);
            GameEventManager::TriggerEvent(GameEvents::UpdateReload, agent, 0.5f);
        }
        runtime.Step(kFrame);
    }

    // What the panel does in one frame: its update, then the hero's statistics event.
    void Frame(int frame) {
        // The runtime is not stepped here, so the battle clock is moved by hand. The kill count
        // rises once every seven frames: frames 0 to 6 give 0, frame 7 gives 1.
        world->BattleDuration += kFrame;
        world->LevelKillEnemyCount = frame / 7;
        (panel->*PanelFrame::update)();
        GameEventManager::TriggerEvent(GameEvents::UpdatePlayerStats, GameWorld::CurrentPlayer.Get());
    }
};

Battle& TheBattle() {
    // Built on the first call and kept until the program exits, since the library may call a
    // benchmark function several times with different iteration counts.
    static Battle battle;
    return battle;
}

void BM_HudFrame100Tips50Bars(benchmark::State& state) {
    Battle& battle = TheBattle();
    int frame = 0;
    // Two seconds' worth of frames run first, so that one-time growth is not charged to the timed
    // loop.
    for (int i = 0; i < 120; ++i) battle.Frame(frame++);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) battle.Frame(frame++);
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["tips"] = battle.panel->PropTipCount();
    state.counters["bars"] = battle.panel->ReloadBarCount();
}
BENCHMARK(BM_HudFrame100Tips50Bars)->Unit(benchmark::kMicrosecond);

// The peer: the same 151 points projected through the battle camera and eased toward, in a plain
// array, with the two counters formatted.
void BM_PlainProjectAndEase151(benchmark::State& state) {
    Battle& battle = TheBattle();
    const engine::Camera* camera = battle.world->MainCamera();
    std::vector<engine::Vector3> points(kTips + kBars + 1), shown(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = engine::Vector3(static_cast<float>(i % 10) - 5, 1, static_cast<float>(i / 10) - 5);
    char text[16];
    int frame = 0;
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(points[i]) : points[i];
            // The weight is 20/60, so each pass closes a third of the gap that is left: from 0
            // toward 300 a coordinate goes to 100, then about 167.
            shown[i] = engine::Vector3::Lerp(shown[i], engine::Vector3(screen.x - 540, screen.y - 960, 0), kFrame * 20);
        }
        std::snprintf(text, sizeof text, "%d", ++frame / 7);
        benchmark::DoNotOptimize(shown.data());
        benchmark::DoNotOptimize(text);
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainProjectAndEase151)->Unit(benchmark::kMicrosecond);

}  // namespace
