// Battle actors on the sample set: spawning 1,000 zombies from a warm pool, the 60 frames after such
// a spawn (fade-in running), a steady frame of the batched update with 1,000 live actors, and the
// whole spawn-and-destroy cycle. Allocations are counted in each.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/CountingNew.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/startup/GameStartup.h"

namespace {

constexpr int kActors = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// The manager and the pool live for the process, so the battle is set up once for every benchmark.
engine::Runtime& Battle() {
    static engine::Runtime* runtime = [] {
        engine::RuntimeOptions options;
        options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
        options.persistentDataPath = std::filesystem::temp_directory_path() / "agent-bench-persistent";
        auto* made = new engine::Runtime(options);
        GameDataManager::InitDatas();
        GameStartup::StartBattleServices();
        engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();

        // A zombie body with two anchors, a two-material mesh and a clip player's idle and walk.
        engine::GameObject* prefab = engine::GameObject::CreateTemplate("Actors/Zombie");
        Agent* agent = prefab->AddComponent<Agent>();
        prefab->AddComponent<AgentController>();
        prefab->AddComponent<engine::ClipPlayer>();
        engine::GameObject* body = engine::GameObject::Create("Body", prefab->transform());
        engine::GameObject::Create("ef_01", body->transform());
        engine::GameObject::Create("ef_02", prefab->transform());
        body->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
            {std::make_shared<engine::Material>("skin"), std::make_shared<engine::Material>("cloth")});
        agent->Animations["Idle"].clip = std::make_shared<engine::AnimationClip>("idle", 1.0f, true);
        agent->Animations["Walk"].clip = std::make_shared<engine::AnimationClip>("walk", 1.0f, true);
        GamePoolManager::instance.CreateTemplatePool(prefab, kActors, 0);
        return made;
    }();
    return *runtime;
}

Agent* SpawnZombie(int i) {
    const engine::Vector3 at{static_cast<float>(i % 40), 0, static_cast<float>(i / 40)};
    return GameWorld::AddAgentToWorld(1001, at, engine::Quaternion::identity, AgentUtils::GroupEnemyId,
                                      EnemyGrade::Normal, false, -1, -1, {});
}

void CountAllocations(benchmark::State& state, long long made, double perIteration, const char* name) {
    state.counters[name] = static_cast<double>(made) / (static_cast<double>(state.iterations()) * perIteration);
}

void SpawnAll(std::vector<engine::Ref<Agent>>& live) {
    for (int i = 0; i < kActors; ++i) live.emplace_back(SpawnZombie(i));
}

void DestroyAll(engine::Runtime& runtime, std::vector<engine::Ref<Agent>>& live) {
    for (const engine::Ref<Agent>& agent : live) agent->ForceDestroy();
    live.clear();
    // Queued batch registrations and removals are applied by the frame.
    runtime.Step(kFrame);
}

void BM_SpawnAndDestroy1000(benchmark::State& state) {
    engine::Runtime& runtime = Battle();
    std::vector<engine::Ref<Agent>> live;
    live.reserve(kActors);
    for (int warm = 0; warm < 2; ++warm) {
        SpawnAll(live);
        DestroyAll(runtime, live);
    }
    long long made = 0;
    for (auto _ : state) {
        const long long before = benchalloc::allocations.load();
        SpawnAll(live);
        DestroyAll(runtime, live);
        made += benchalloc::allocations.load() - before;
    }
    state.counters["actors"] = kActors;
    CountAllocations(state, made, 1.0, "allocs_per_cycle");
}
BENCHMARK(BM_SpawnAndDestroy1000)->Unit(benchmark::kMillisecond);

// Out of line so that a profiler can count the timed spawns alone
// (valgrind --tool=callgrind --toggle-collect='*SpawnWarm*').
[[gnu::noinline]] void SpawnWarm(std::vector<engine::Ref<Agent>>& live) { SpawnAll(live); }

// Spawning alone, from a pool that already held 1,000 zombies once.
void BM_SpawnFromWarmPool1000(benchmark::State& state) {
    engine::Runtime& runtime = Battle();
    std::vector<engine::Ref<Agent>> live;
    live.reserve(kActors);
    for (int warm = 0; warm < 2; ++warm) {
        SpawnAll(live);
        DestroyAll(runtime, live);
    }
    long long made = 0;
    for (auto _ : state) {
        const long long before = benchalloc::allocations.load();
        SpawnWarm(live);
        made += benchalloc::allocations.load() - before;
        state.PauseTiming();
        DestroyAll(runtime, live);
        state.ResumeTiming();
    }
    state.counters["actors"] = kActors;
    CountAllocations(state, made, 1.0, "allocs_per_spawn_of_1000");
}
BENCHMARK(BM_SpawnFromWarmPool1000)->Unit(benchmark::kMillisecond);

// The 60 frames after a spawn of 1,000: fade-ins running, registrations applied.
void BM_60FramesAfterSpawn1000(benchmark::State& state) {
    constexpr int kFrames = 60;
    engine::Runtime& runtime = Battle();
    std::vector<engine::Ref<Agent>> live;
    live.reserve(kActors);
    for (int warm = 0; warm < 2; ++warm) {
        SpawnAll(live);
        for (int frame = 0; frame < kFrames; ++frame) runtime.Step(kFrame);
        DestroyAll(runtime, live);
    }
    long long made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SpawnAll(live);
        state.ResumeTiming();
        const long long before = benchalloc::allocations.load();
        for (int frame = 0; frame < kFrames; ++frame) runtime.Step(kFrame);
        made += benchalloc::allocations.load() - before;
        state.PauseTiming();
        DestroyAll(runtime, live);
        state.ResumeTiming();
    }
    state.counters["actors"] = kActors;
    state.counters["frames"] = kFrames;
    CountAllocations(state, made, kFrames, "allocs_per_frame");
}
BENCHMARK(BM_60FramesAfterSpawn1000)->Unit(benchmark::kMillisecond);

// Out of line so that a profiler can count the steady frames alone
// (valgrind --tool=callgrind --toggle-collect='*SteadyFrame*').
[[gnu::noinline]] void SteadyFrame(engine::Runtime& runtime) { runtime.Step(kFrame); }

// A steady frame: 1,000 live actors long past their fade-in.
void BM_BatchPass1000Live(benchmark::State& state) {
    engine::Runtime& runtime = Battle();
    std::vector<engine::Ref<Agent>> live;
    SpawnAll(live);
    for (int i = 0; i < 90; ++i) runtime.Step(kFrame);  // registrations applied, fade-ins over
    long long made = 0;
    for (auto _ : state) {
        const long long before = benchalloc::allocations.load();
        SteadyFrame(runtime);
        made += benchalloc::allocations.load() - before;
    }
    state.counters["actors"] = kActors;
    CountAllocations(state, made, 1.0, "allocs_per_frame");
    DestroyAll(runtime, live);
}
BENCHMARK(BM_BatchPass1000Live)->Unit(benchmark::kMicrosecond);

}  // namespace
