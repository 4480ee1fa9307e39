// 200 live position tips a frame (a third on screen, a third held at the edge, a third behind the camera),
// each placed, scaled and given its arrow, against the same projections, clamps, scales and arrow turns
// into plain arrays.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "CountingNew.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/IViewTipItem.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/PropInViewPosTips.h"

namespace {

// Compares the game's tip component with the bare arithmetic behind it, over the same 200 targets.
// A single static Scene supplies the camera, panel, targets and tips to both benchmarks. One calls
// DoUpdate on each tip directly, without stepping the runtime, and the other projects the same
// positions into plain arrays. Both read the allocation counter around the whole timed loop and
// divide by the iterations.
constexpr int kTips = 200;

// The flags are constant and the position is set once, so a tip reads the same input from its
// target on each update.
struct Target final : IViewTipItem {
    int id = 0;
    engine::Vector3 at;
    int ViewTipId() const override { return id; }
    engine::Vector3 TipPos() const override { return at; }
    bool IsViewing() const override { return true; }
    ViewTipType TipType() const override { return ViewTipType::Enemy; }
    std::shared_ptr<const engine::Sprite> Icon() const override { return nullptr; }
    bool IsRemoveInView() const override { return false; }
    bool IsShowInOutView() const override { return true; }
    void OnTipRemoved() override {}
};

// Spreads the targets over three depth and width patterns, 67, 67 and 66 of them. For i = 1, x is
// 1 - 10 = -9 and the side case widens it to -72.
engine::Vector3 Place(int i) {
    const float x = static_cast<float>(i % 20) - 10;
    switch (i % 3) {
        case 0: return {x, 0, 15};  // on screen
        case 1: return {x * 8, 0, 15};  // off to the sides
        default: return {x, 0, -15};  // behind
    }
}

struct Scene {
    // Declared first because members are initialised in order, and the world and panel below
    // create game objects that need a running runtime.
    engine::Runtime runtime;
    GameWorld* world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
    engine::Camera* camera = nullptr;
    engine::GameObject* panel = engine::ui::CreateUiObject("Panel");
    // Sized in full at once: Init is handed the address of each element, and a later reallocation
    // would leave those pointers dangling.
    std::vector<Target> targets = std::vector<Target>(kTips);
    std::vector<PropInViewPosTips*> tips;

    Scene() {
        engine::GameObject* rig = engine::GameObject::Create("CameraBase");
        rig->transform()->SetPosition(engine::Vector3(0, 12, -8));
        rig->transform()->SetRotation(engine::Quaternion::Euler(50, 0, 0));
        camera = rig->AddComponent<engine::Camera>();
        // The same 1080 by 1920 is repeated in the panel's size and, halved, as the centre 540,
        // 960 in the plain version. Change all three together.
        camera->SetTargetSize(1080, 1920);
        world->CameraBase = engine::Ref<engine::GameObject>(rig);
        Agent* hero = engine::GameObject::Create("Hero")->AddComponent<Agent>();
        GameWorld::CurrentPlayer = engine::Ref<Agent>(hero);
        auto* rect = panel->GetComponent<engine::ui::RectTransform>();
        rect->sizeDelta = {1080, 1920};
        for (int i = 0; i < kTips; ++i) {
            targets[i].id = i + 1;
            targets[i].at = Place(i);
            engine::GameObject* object = engine::ui::CreateUiObject("Tip", panel->transform());
            auto* tip = object->AddComponent<PropInViewPosTips>();
            tip->arrow = engine::Ref<engine::ui::RectTransform>(
                engine::ui::CreateUiObject("arrow", object->transform())->GetComponent<engine::ui::RectTransform>());
            tip->ImgTipIcon = engine::Ref<engine::ui::Image>(
                engine::ui::CreateUiObject("ImgTipIcon", object->transform())->AddComponent<engine::ui::Image>());
            tip->Init(&targets[i], rect, false, [](PropInViewPosTips*) {});
            tips.push_back(tip);
        }
        runtime.Step(1.0f / 60);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_Tips200(benchmark::State& state) {
    Scene& scene = TheScene();
    // Ten untimed rounds let one-time allocations happen before the counter is read.
    for (int warm = 0; warm < 10; ++warm)
        for (PropInViewPosTips* tip : scene.tips) tip->DoUpdate();
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        for (PropInViewPosTips* tip : scene.tips) tip->DoUpdate();
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    // A check on the workload: a figure under 200 means some tips were no longer showing at the
    // end, so the time covers less work.
    int shown = 0;
    for (PropInViewPosTips* tip : scene.tips) shown += tip->IsShowing() ? 1 : 0;
    state.counters["live_tips"] = shown;
}
BENCHMARK(BM_Tips200)->Unit(benchmark::kMicrosecond);

// The peer: the same viewport projection with the behind-camera mirror, edge clamp, screen point, distance
// scale and arrow turn, written into plain arrays.
void BM_PlainTipMath200(benchmark::State& state) {
    Scene& scene = TheScene();
    const engine::Camera* camera = scene.camera;
    // Allocated before the counter is read, so the loop only overwrites existing elements.
    std::vector<engine::Vector3> screen(kTips), scale(kTips);
    std::vector<engine::Quaternion> turn(kTips);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < kTips; ++i) {
            const engine::Vector3 at = scene.targets[i].at;
            engine::Vector3 view = camera->WorldToViewportPoint(at);
            // A point behind the camera projects flipped through the centre, so it is turned back:
            // (0.3, 0.2) becomes (0.7, 0.8). This must precede the clamp, which then holds 1.4 at
            // 1 and -0.2 at 0.
            if (view.z < 0) view = {1 - view.x, 1 - view.y, view.z};
            view.x = engine::Mathf::Clamp01(view.x);
            view.y = engine::Mathf::Clamp01(view.y);
            screen[i] = camera->ViewportToScreenPoint(engine::Vector3(view.x, view.y, 0));
            // Distance is measured from the world origin; Scene gives the hero no other position.
            // A target at (-10, 0, 15) is about 18 away.
            const float s = PropInViewPosTips::ScaleAtDistance(at.magnitude());
            scale[i] = engine::Vector3(s, s, s);
            const engine::Vector3 toward(screen[i].x - 540, screen[i].y - 960, 0);
            // The right-hand factor acts first, a half turn about forward, so it is the arrow's
            // down side that ends up facing the target.
            turn[i] = engine::Quaternion::FromToRotation(engine::Vector3::up, toward.normalized()) *
                      engine::Quaternion::AngleAxis(180, engine::Vector3::forward);
        }
        benchmark::DoNotOptimize(screen.data());
        benchmark::DoNotOptimize(scale.data());
        benchmark::DoNotOptimize(turn.data());
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainTipMath200)->Unit(benchmark::kMicrosecond);

}  // namespace
