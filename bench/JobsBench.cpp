// The per-frame shapes of the job path, each against its peer in the same run:
// - one parallel-for over 5,000 records in batches of 64, against the same loop inline;
// - 5,000 batched rays among 300 colliders (batches of 32), against the same rays asked one by one
//   on the main thread;
// - a frame of the jobs mover with 5,000 movers, against the same rays and moves done on the main
//   thread by a plain script.
// Allocations are counted per frame after warm-up.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "CountingNew.h"
#include "engine/base/Debug.h"
#include "engine/jobs/IJobParallelFor.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/NativeArray.h"
#include "engine/jobs/RaycastCommand.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Runtime.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/bullets/BulletManager.h"

namespace {

using engine::Vector3;

// Measures three workloads, each through one function whose flag picks the job path or its
// main-thread peer, so both sides share the same setup code and data. Scene supplies the runtime,
// the colliders and a fixed-seed Scatter, from which the rays or movers are then drawn. The ray
// and mover runs warm up before reading the allocation counter; the parallel-for run reports items
// processed instead. Native arrays are persistent and are disposed by hand after the loop.
constexpr int kRays = 5000;
constexpr int kColliders = 300;
constexpr float kField = 60.0f;
constexpr int kWarmUp = 5;

// A fixed scatter (no clock, no shared random state): the same scene in every run.
struct Scatter {
    unsigned seed = 12345u;
    float Next() {
        // Unsigned overflow wraps by definition, so the sequence is well defined. Dropping the low
        // eight bits leaves 24, which a float holds exactly, so the result is at least 0 and never
        // reaches 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    }
    // Braced arguments are evaluated left to right, so x always takes the first draw and z the
    // second. Everything lies at y = 0, which keeps the rays in the plane of the sphere centres.
    Vector3 Point() { return {Next() * kField, 0.0f, Next() * kField}; }
    Vector3 Direction() {
        const float angle = Next() * 6.2831853f;
        return {std::cos(angle), 0.0f, std::sin(angle)};
    }
};

struct Scene {
    // Declared before the runtime, so it is in place when the runtime starts and is destroyed
    // after it.
    engine::LogCapture logs;
    engine::Runtime runtime;
    Scatter scatter;

    Scene() {
        for (int i = 0; i < kColliders; ++i) {
            auto* sphere = engine::GameObject::Create("target")->AddComponent<engine::SphereCollider>();
            sphere->SetRadius(0.6f);
            sphere->transform()->SetPosition(scatter.Point());
        }
    }
};

void CountAllocations(benchmark::State& state, long long before) {
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}

struct Animate : engine::IJobParallelFor<Animate> {
    engine::NativeArray<float> spawn;
    engine::NativeArray<float> scale;
    float now = 0.5f;
    void Execute(int i) {
        const float t = now - spawn[i];
        // Each index writes only its own slot, so batches can run side by side without a lock.
        // With now at 0.5, a spawn of 0.3 gives t = 0.2 and a scale of 1.24; a spawn of 0.1 gives
        // t = 0.4 and a scale of 1.
        scale[i] = t < 0.25f ? 1.0f + 1.2f * t : 1.0f - 0.5f * std::fmax(0.0f, t - 0.75f) * 4.0f;
    }
};

void Run(benchmark::State& state, bool runInline) {
    constexpr int kRecords = 5000;
    // This mode is global to the job system, so it is set back to false at the end; otherwise it
    // would leak into the benchmarks that follow.
    engine::JobSystem::SetInlineMode(runInline);
    Animate job;
    job.spawn = engine::NativeArray<float>(kRecords, engine::Allocator::Persistent);
    job.scale = engine::NativeArray<float>(kRecords, engine::Allocator::Persistent);
    for (int i = 0; i < kRecords; ++i) job.spawn[i] = static_cast<float>(i % 100) / 100.0f;
    for (auto _ : state) {
        // Complete waits inside the timed loop, so both scheduling and work are measured. Batches
        // of 64 split the 5,000 records into 78 full ones and a last one of 8.
        job.Schedule(kRecords, 64).Complete();
        benchmark::DoNotOptimize(job.scale[kRecords - 1]);
    }
    job.spawn.Dispose();
    job.scale.Dispose();
    engine::JobSystem::SetInlineMode(false);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ParallelFor5000Pool(benchmark::State& state) { Run(state, false); }
void BM_ParallelFor5000Inline(benchmark::State& state) { Run(state, true); }

void Rays(benchmark::State& state, bool batched) {
    Scene scene;
    engine::NativeArray<engine::RaycastCommand> commands(kRays, engine::Allocator::Persistent);
    engine::NativeArray<engine::RaycastHit> hits(kRays, engine::Allocator::Persistent);
    for (auto& command : commands) command = engine::RaycastCommand(scene.scatter.Point(), scene.scatter.Direction(), 8.0f);
    auto frame = [&] {
        if (batched) {
            engine::RaycastCommand::ScheduleBatch(commands, hits, 32).Complete();
            return;
        }
        for (int i = 0; i < kRays; ++i) {
            const engine::RaycastCommand& c = commands[i];
            // The one-element span makes ray i write to slot i, the same layout as the batched
            // path.
            engine::Physics::RaycastNonAlloc(c.from, c.direction, hits.AsSpan().subspan(static_cast<std::size_t>(i), 1),
                                             c.distance, c.layerMask);
        }
    };
    for (int i = 0; i < kWarmUp; ++i) frame();
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(hits[kRays - 1]);
    }
    CountAllocations(state, before);
    int found = 0;
    // A slot with a non-zero normal counts as a hit. Rays and colliders stay put, so the count can
    // be compared between the two variants.
    for (const auto& hit : hits) found += hit.normal != Vector3::zero;
    state.counters["hits"] = found;
    commands.Dispose();
    hits.Dispose();
}

void BM_Raycast5000Batched(benchmark::State& state) { Rays(state, true); }
void BM_Raycast5000OneByOne(benchmark::State& state) { Rays(state, false); }

class Mover : public Game::Weapon::IMove {
public:
    Mover(Vector3 position, Vector3 dir) : dir_(dir) {
        transform_ = engine::GameObject::Create("mover")->transform();
        transform_->SetPosition(position);
    }
    int ArrayIndex() const override { return index_; }
    void SetArrayIndex(int index) override { index_ = index; }
    float Speed() const override { return 2.0f; }
    Vector3 Dir() const override { return dir_; }
    engine::Transform* Transform() const override { return transform_; }

private:
    Vector3 dir_;
    // Stays -1 until SetArrayIndex is called; the main-thread peer never calls it.
    int index_ = -1;
    engine::Transform* transform_;
};

// The mover's work on the main thread: every ray first (moving between rays would make each ray
// sync the world again), then every move.
class MainThreadMover : public engine::MonoBehaviour {
public:
    std::vector<Mover*> movers;
    // Kept as a member so that its storage is reused from frame to frame.
    std::vector<char> blocked;

protected:
    void Update() override {
        const float dt = engine::Time::deltaTime();
        blocked.resize(movers.size());
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const Mover* mover = movers[i];
            // The ray is only as long as this frame's travel, so a mover stops just when something
            // lies within its next step.
            blocked[i] = engine::Physics::Raycast(mover->Transform()->position(), mover->Dir(), mover->Speed() * dt, -5);
        }
        for (std::size_t i = 0; i < movers.size(); ++i) {
            if (blocked[i]) continue;
            engine::Transform* transform = movers[i]->Transform();
            const Vector3 heading = movers[i]->Dir().normalized();
            // Used twice: as the distance moved and as the weight of the turn. At speed 2 and 60
            // frames per second it is about 0.033, so a mover turns roughly a thirtieth of the
            // remaining way each frame.
            const float travel = movers[i]->Speed() * dt;
            transform->SetPositionAndRotation(
                transform->position() + heading * travel,
                engine::Quaternion::Lerp(transform->rotation(), engine::Quaternion::LookRotation(heading), travel));
        }
    }
};

void MoverFrame(benchmark::State& state, bool jobs) {
    Scene scene;
    // Held by pointer because raw addresses are handed out while this vector is still growing.
    // Exactly one of manager and peer is non-null.
    std::vector<std::unique_ptr<Mover>> movers;
    auto* host = engine::GameObject::Create("movers");
    Game::Weapon::BulletManager* manager = jobs ? host->AddComponent<Game::Weapon::BulletManager>() : nullptr;
    MainThreadMover* peer = jobs ? nullptr : host->AddComponent<MainThreadMover>();
    for (int i = 0; i < kRays; ++i) {
        movers.push_back(std::make_unique<Mover>(scene.scatter.Point(), scene.scatter.Direction()));
        if (manager) manager->AddBullet(movers.back().get());
        if (peer) peer->movers.push_back(movers.back().get());
    }
    constexpr float kFrame = 1.0f / 60.0f;
    scene.runtime.StepFrames(kWarmUp, kFrame);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) scene.runtime.Step(kFrame);
    CountAllocations(state, before);
}

void BM_MoverFrame5000Jobs(benchmark::State& state) { MoverFrame(state, true); }
void BM_MoverFrame5000MainThread(benchmark::State& state) { MoverFrame(state, false); }

}  // namespace

BENCHMARK(BM_ParallelFor5000Pool);
BENCHMARK(BM_ParallelFor5000Inline);
BENCHMARK(BM_Raycast5000Batched)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast5000OneByOne)->Unit(benchmark::kMicrosecond);
// Movers travel on from one iteration to the next, so the work depends on how many frames have
// passed. A fixed count makes both variants cover the same stretch: 5 warm-up and 300 timed
// frames, about 5 seconds and at most some 10 units of travel.
BENCHMARK(BM_MoverFrame5000Jobs)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoverFrame5000MainThread)->Iterations(300)->Unit(benchmark::kMicrosecond);
