// A battle-sized physics frame: 500 actors (capsule colliders and kinematic bodies on objects that
// move every frame), each running one sphere overlap and one sphere cast, then the runtime's step.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Physics;
using engine::Vector3;

constexpr int kActors = 500;
constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
    engine::Runtime runtime;
    std::vector<engine::Transform*> actors;
    std::vector<Vector3> homes;

    Scene() {
        for (int i = 0; i < kActors; ++i) {
            engine::GameObject* actor = engine::GameObject::Create("actor");
            auto* capsule = actor->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(0.4f);
            capsule->SetHeight(1.8f);
            capsule->SetCenter({0, 0.9f, 0});
            actor->AddComponent<engine::Rigidbody>()->isKinematic = true;
            Vector3 home{static_cast<float>(i % 25) * 2.0f, 0.0f, static_cast<float>(i / 25) * 2.0f};
            actor->transform()->SetPosition(home);
            actors.push_back(actor->transform());
            homes.push_back(home);
        }
    }

    // Every actor walks a small circle.
    void Move(int frame) {
        for (int i = 0; i < kActors; ++i) {
            float angle = static_cast<float>(frame + i) * 0.05f;
            actors[static_cast<std::size_t>(i)]->SetPosition(homes[static_cast<std::size_t>(i)] +
                                                             Vector3(std::cos(angle), 0, std::sin(angle)) * 0.5f);
        }
    }

    int Query() {
        std::array<engine::Collider*, 64> near{};
        std::array<engine::RaycastHit, 64> hits;
        int found = 0;
        for (engine::Transform* actor : actors) {
            Vector3 at = actor->position() + Vector3(0, 0.9f, 0);
            found += Physics::OverlapSphereNonAlloc(at, 3.0f, near);
            found += Physics::SphereCastNonAlloc(at, 0.4f, actor->forward(), hits, 2.0f);
        }
        return found;
    }
};

void RunFrames(benchmark::State& state, bool syncEveryQuery) {
    engine::Debug::SetConsoleEnabled(false);
    Physics::SetAutoSyncTransforms(syncEveryQuery);
    Scene scene;
    int frame = 0;
    for (auto _ : state) {
        scene.Move(frame++);
        if (!syncEveryQuery) Physics::SyncTransforms();
        benchmark::DoNotOptimize(scene.Query());
        scene.runtime.Step(kFrame);
    }
    Physics::SetAutoSyncTransforms(true);
    state.counters["queries/frame"] = 2.0 * kActors;
}

// Colliders synced before every query (the default).
void BM_PhysicsFrameAutoSync(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_PhysicsFrameAutoSync)->Unit(benchmark::kMillisecond);

// Colliders synced once per frame, after the moves.
void BM_PhysicsFrameSyncOnce(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_PhysicsFrameSyncOnce)->Unit(benchmark::kMillisecond);

}  // namespace
