// The wave spawner's hot steps in a started battle: a frame's placing of 5 of 200 queued requests,
// against the same 5 actors spawned straight through the world; the force-clearing of 1,000 live
// enemies, against ForceDestroy over a list of the same actors; and a top-up of 200 requests into the
// spawner's queue, against a std::deque of the same requests.

#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include "BattleBenchScene.h"
#include "CountingNew.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/AgentController.h"
#include "game/battle/spawn/SurvivalSpawner.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/startup/GameStartup.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kQueued = 200;
constexpr int kPerFrame = 5;
constexpr int kField = 1000;

using Clock = std::chrono::steady_clock;

struct Battle {
    engine::Runtime runtime{battlebench::Options("spawner-bench-persistent")};
    bool started = GameStartup::Start();
    GameMenu* menu = engine::GameObject::Create("GameMenu")->AddComponent<GameMenu>();
    GameWorld* world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
    SurvivalSpawner* spawner = nullptr;

    Battle() {
        battlebench::PoolActorTemplates();
        battlebench::EnterFirstMap(runtime, kFrame, world, menu);
        // One quiet row: the bench places every request itself.
        auto row = std::make_shared<AgentSpawnInfo>();
        row->Duration = 1000000000;
        row->Interval = 1000000000;
        GameDataManager::SpawnInfos = std::vector<std::shared_ptr<AgentSpawnInfo>>{row};
        world->StartBattle();
        spawner = world->agentSpawner.Get();
        runtime.StepFrames(12, kFrame);
        // Warm the pool to the largest field of the run.
        Fill(kField);
        Clear();
    }

    void Queue(int count) {
        for (int i = 0; i < count; ++i) {
            const engine::Vector3 at(static_cast<float>(i % 40) * 2 + 50, 0, static_cast<float>(i / 40) * 2);
            spawner->AddEnemyToWorldQueue(1001, at, engine::Quaternion::identity, AgentUtils::GroupEnemyId,
                                          EnemyGrade::Normal, engine::Vector3::zero, TroopMoveType::None, 0, 1, false,
                                          0, {}, false, false);
        }
    }
    void Fill(int count) {
        Queue(count);
        spawner->PlaceQueued(0);
    }
    // The field back to empty and the actors back in their pool.
    void Clear() {
        spawner->CleanEnemies();
        runtime.StepFrames(2, kFrame);
    }
};

Battle& TheBattle() {
    static Battle battle;
    return battle;
}

template <class Body, class Reset>
void Timed(benchmark::State& state, Body body, Reset reset, const char* allocsName) {
    long long allocs = 0;
    for (auto _ : state) {
        reset();
        const long long before = benchalloc::allocations.load();
        const auto start = Clock::now();
        body();
        const auto end = Clock::now();
        allocs += benchalloc::allocations.load() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters[allocsName] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

void BM_PlaceFiveOf200Queued(benchmark::State& state) {
    Battle& battle = TheBattle();
    int placedSinceClear = 0;
    Timed(
        state, [&] { benchmark::DoNotOptimize(battle.spawner->PlaceQueued(kPerFrame)); },
        [&] {
            // Keep 200 waiting and the field small.
            if (placedSinceClear >= 100) {
                battle.Clear();
                placedSinceClear = 0;
            }
            const int missing = kQueued - static_cast<int>(battle.spawner->SpawnQueue().Count());
            if (missing > 0) battle.Queue(missing);
            placedSinceClear += kPerFrame;
        },
        "allocs_per_frame");
    battle.Clear();
}
BENCHMARK(BM_PlaceFiveOf200Queued)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The peer: the same five actors spawned straight through the world.
void BM_SpawnFiveThroughTheWorld(benchmark::State& state) {
    Battle& battle = TheBattle();
    int placedSinceClear = 0;
    Timed(
        state,
        [&] {
            for (int i = 0; i < kPerFrame; ++i) {
                benchmark::DoNotOptimize(GameWorld::AddAgentToWorld(1001, {50.0f + static_cast<float>(i) * 2, 0, 0},
                                                                    engine::Quaternion::identity,
                                                                    AgentUtils::GroupEnemyId, EnemyGrade::Normal,
                                                                    false, -1, 0, {}));
            }
        },
        [&] {
            if (placedSinceClear >= 100) {
                battle.Clear();
                placedSinceClear = 0;
            }
            placedSinceClear += kPerFrame;
        },
        "allocs_per_frame");
    battle.Clear();
}
BENCHMARK(BM_SpawnFiveThroughTheWorld)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CleanEnemiesOf1000(benchmark::State& state) {
    Battle& battle = TheBattle();
    Timed(
        state, [&] { battle.spawner->CleanEnemies(); },
        [&] {
            battle.runtime.StepFrames(2, kFrame);
            battle.Fill(kField);
        },
        "allocs_per_clear");
    battle.runtime.StepFrames(2, kFrame);
}
BENCHMARK(BM_CleanEnemiesOf1000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60);

// The peer: ForceDestroy over a list of the same 1,000 actors, without walking the actor pool.
void BM_ForceDestroyListOf1000(benchmark::State& state) {
    Battle& battle = TheBattle();
    std::vector<Agent*> field;
    field.reserve(kField);
    Timed(
        state,
        [&] {
            for (Agent* agent : field) agent->ForceDestroy();
        },
        [&] {
            battle.runtime.StepFrames(2, kFrame);
            battle.Fill(kField);
            field.clear();
            for (const auto& [id, agent] : battle.world->currentAgentEnemies) field.push_back(agent.Get());
        },
        "allocs_per_clear");
    battle.runtime.StepFrames(2, kFrame);
}
BENCHMARK(BM_ForceDestroyListOf1000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_TopUpOf200(benchmark::State& state) {
    Battle& battle = TheBattle();
    std::vector<int> ids{1001};
    std::vector<int> noElites;
    Timed(
        state,
        [&] {
            battle.spawner->SpawnKeepEnemyAmount(kQueued, ids, noElites, 15, battle.world->BigMapInfo.get(), {});
        },
        [&] { battle.spawner->CleanEnemies(); }, "allocs_per_top_up");
}
BENCHMARK(BM_TopUpOf200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A frame of the running battle with its wave row topped up: the runner's passes, the drainer and
// the clocks, with nothing left to place. Its peer is the same frame with the spawner's physics-step
// and after-frame calls switched off (its routines still run).
void WaveFrame(benchmark::State& state, bool spawnerOn) {
    Battle& battle = TheBattle();
    battle.spawner->SetEnabled(spawnerOn);
    battle.runtime.StepFrames(30, kFrame);
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = benchalloc::allocations.load();
        battle.runtime.Step(kFrame);
        allocs += benchalloc::allocations.load() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    battle.spawner->SetEnabled(true);
}
void BM_WaveFrame(benchmark::State& state) { WaveFrame(state, true); }
void BM_FrameWithoutTheSpawner(benchmark::State& state) { WaveFrame(state, false); }
BENCHMARK(BM_WaveFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutTheSpawner)->Unit(benchmark::kMicrosecond);

// The peer: the same 200 requests pushed onto a std::deque.
void BM_DequeOf200Requests(benchmark::State& state) {
    std::deque<EnemySpawnQueueInfo> queue;
    Timed(
        state,
        [&] {
            for (int i = 0; i < kQueued; ++i) {
                EnemySpawnQueueInfo info;
                info.ActorName = 1001;
                info.Position = engine::Vector3(static_cast<float>(i), 0, 0);
                queue.push_back(info);
            }
            benchmark::DoNotOptimize(queue);
        },
        [&] { queue.clear(); queue.shrink_to_fit(); }, "allocs_per_top_up");
}
BENCHMARK(BM_DequeOf200Requests)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
