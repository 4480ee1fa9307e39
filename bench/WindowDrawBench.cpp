// One battle frame drawn offscreen by the window back end: 300 actors, 2,000 bullets and the battle
// HUD laid out as the client lays it, at 1080 x 1920. Its peer is the floor of any frame: clearing
// the picture. The counters say what a frame costs besides time: glyphs rendered anew once the
// labels were drawn once (an unchanged label must render none) and allocations.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "CountingNew.h"
#include "apps/client/StandInLooks.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/window/WindowBackEnd.h"
#include "game/battle/hud/SurvivalHUDPanel.h"
#include "game/server/GameHelper.h"

namespace {

constexpr int kActors = 300;
constexpr int kBullets = 2000;

struct Frame {
    engine::Runtime runtime;
    std::unique_ptr<engine::window::WindowBackEnd> backEnd;

    Frame() {
        engine::Screen::SetResolution(1080, 1920);
        std::string error;
        backEnd = engine::window::WindowBackEnd::Open({}, error);
        if (!backEnd) return;
        backEnd->scene().SetStyleHook(client::StandInStyle);
        engine::GameObject* rig = engine::GameObject::Create("camera");
        rig->tag = "MainCamera";
        rig->transform()->SetPositionAndRotation({0, 12, -9}, engine::Quaternion::Euler(50, 0, 0));
        rig->AddComponent<engine::Camera>();
        // Actors and bullets spread over the ground the camera sees, on a fixed pattern.
        for (int i = 0; i < kActors; ++i) {
            engine::GameObject* actor = engine::GameObject::Create("actor");
            actor->layer = GameHelper::ActorLayer;
            actor->transform()->SetPosition({std::fmod(i * 1.37f, 16.0f) - 8, 0, std::fmod(i * 2.71f, 20.0f) - 6});
            actor->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        }
        for (int i = 0; i < kBullets; ++i) {
            engine::GameObject* bullet = engine::GameObject::Create("bullet");
            bullet->layer = GameHelper::BulletLayer;
            bullet->transform()->SetPosition({std::fmod(i * 0.731f, 16.0f) - 8, 1, std::fmod(i * 0.377f, 20.0f) - 6});
            bullet->AddComponent<engine::MeshRenderer>();
        }
        engine::GameObject* screens = engine::ui::CreateUiObject("Screens");
        SurvivalHUDPanel::CreateLayout(screens->transform());
        client::LayOutScreens(*screens);
        const std::pair<const char*, const char*> labels[] = {{"TextTime", "02:15"}, {"TextKill", "182"}, {"TextCoin", "36"},
                                                              {"TextLevel", "4"}, {"TextEnemyTips", "第1波"}};
        for (const auto& [name, text] : labels) {
            if (engine::Transform* at = screens->transform()->FindInSubtree(name)) at->GetComponent<engine::ui::Text>()->text = text;
        }
    }
};

void BM_WindowDrawBattleFrame(benchmark::State& state) {
    Frame frame;
    if (!frame.backEnd) {
        state.SkipWithError("no font for the back end");
        return;
    }
    frame.backEnd->DrawFrame();
    const auto glyphs = frame.backEnd->text().glyphsRendered();
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        frame.backEnd->DrawFrame();
        benchmark::DoNotOptimize(frame.backEnd->picture().pixels().data());
    }
    state.counters["new_glyphs"] = static_cast<double>(frame.backEnd->text().glyphsRendered() - glyphs);
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchalloc::allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["shapes"] = frame.backEnd->scene().shapesDrawn();
}
BENCHMARK(BM_WindowDrawBattleFrame)->Unit(benchmark::kMillisecond);

void BM_WindowClearPicture(benchmark::State& state) {
    engine::window::Painter picture(1080, 1920);
    for (auto _ : state) {
        picture.Clear(engine::Color::black);
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
BENCHMARK(BM_WindowClearPicture)->Unit(benchmark::kMillisecond);

}  // namespace
