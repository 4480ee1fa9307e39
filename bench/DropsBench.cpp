// Props in a started battle. The magnet pass with 500 props lying within its reach (each too far for
// its own small pick radius, so every frame visits all 500 and picks none), against the bare physics
// overlap of the same colliders in the same run. And 500 queued drops turned into pooled props by the
// hero's drop queue, against 500 bare pool spawns of the same template. Heap allocations are counted
// in the timed part only, after warm-up.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "BattleBenchScene.h"
#include "CountingNew.h"
#include "engine/base/Debug.h"
#include "engine/jobs/JobSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/flow/SurvivalPropHandler.h"
#include "game/battle/movement/PlayerUpdateManager.h"
#include "game/core/BatchPool.h"
#include "game/data/Texts.h"
#include "game/server/GameHelper.h"
#include "game/startup/GameStartup.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kProps = 500;
// Radius of the magnet pass and of the bare overlap alike. Spot() keeps every prop inside it.
constexpr float kReach = 20;

// The battle scene all four benchmarks share. Members initialise in declaration order, so the
// runtime exists before GameStartup::Start() runs, and both come before the menu and world objects
// are created. The constructor body then registers the prop template and starts the battle.
struct Battle {
    engine::Runtime runtime{battlebench::Options("drops-bench-persistent")};
    bool started = GameStartup::Start();
    GameMenu* menu = engine::GameObject::Create("GameMenu")->AddComponent<GameMenu>();
    GameWorld* world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
    Agent* hero = nullptr;
    engine::GameObject* prefab = nullptr;
    PropInfo row;
    std::shared_ptr<PropInfo> queuedRow;
    // Room for 1,024 hits, about twice the 500 props laid, so the buffer does not cut the overlap
    // short.
    std::vector<engine::Collider*> hits = std::vector<engine::Collider*>(1024);

    Battle() {
        engine::Debug::SetConsoleEnabled(false);
        engine::JobSystem::SetInlineMode(true);
        battlebench::PoolActorTemplates();
        prefab = engine::GameObject::CreateTemplate(std::string(Texts::PropPath) + "Gem");
        // The bare overlap filters on this same layer, so the template must carry it for its
        // colliders to be found.
        prefab->layer = GameHelper::PropLayer;
        prefab->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        prefab->AddComponent<SurvivalPropHandler>();
        // The pool is made before the battle starts and is sized by kProps, the number of props
        // each benchmark lays or spawns.
        GamePoolManager::instance.CreateTemplatePool(prefab, kProps, 0);
        battlebench::EnterFirstMap(runtime, kFrame, world, menu);
        world->StartBattle();
        hero = GameWorld::CurrentPlayer.Get();
        // Nothing drops from the map's tiles or is picked by the rules' own pass.
        GameDataManager::DropPropInfos.reset();
        hero->StatsInfo->magnet = 0.001f;
        row.Id = 800;
        row.Action = PropAction::EXP;
        row.Params = std::vector<int>{1};
        row.Prefab = "Gem";
        // Far below the distance of the nearest spot, which is 1 from the hero, so props lie
        // within the magnet's reach without being close enough to pick.
        row.PickRadius = 0.1f;
        // A copy taken once the row is filled in; later changes to row would not reach the queued
        // drops.
        queuedRow = std::make_shared<PropInfo>(row);
        runtime.Step(kFrame);
    }

    // Place of prop i on a spiral around the hero's feet. Each index turns 2.39996 radians
    // further, and the square root spreads the props evenly over the area instead of crowding the
    // centre. The distance runs from 1 at i = 0 through 1 + 18 * 0.5 = 10 at i = 125 to about
    // 18.98 at i = 499, always short of kReach.
    engine::Vector3 Spot(int i) const {
        const float turn = static_cast<float>(i) * 2.39996f;
        const float distance = 1 + (kReach - 2) * std::sqrt(static_cast<float>(i) / kProps);
        return hero->FeetPosition() + engine::Vector3(distance * std::cos(turn), 0.1f, distance * std::sin(turn));
    }

    // Starts from an empty registry, so repeated calls leave one set of kProps props rather than
    // piling them up.
    void LayProps() {
        BatchPool<SurvivalPropBase>::Clear();
        for (int i = 0; i < kProps; ++i) {
            SurvivalPropBase* prop = world->DropProp(Spot(i), row, false, nullptr);
            // A kinematic body is not moved by gravity or contacts, so the prop stays at the spot
            // set on the next line and each pass meets the same layout.
            prop->Rig->isKinematic = true;
            prop->transform()->SetPosition(Spot(i));
        }
    }
};

// Built on the first call and kept until the program exits, so the setup cost is paid once. Props
// left by one benchmark are still there when the next begins, which is why each of them clears the
// registry before measuring.
Battle& TheBattle() {
    static Battle battle;
    return battle;
}

void BM_MagnetPassOver500Props(benchmark::State& state) {
    Battle& battle = TheBattle();
    battle.LayProps();
    // Sixty untimed passes come first, so growth of reused storage is over before the allocation
    // count is read.
    for (int i = 0; i < 60; ++i) battle.world->DoPlayerPick(kReach, -1);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) battle.world->DoPlayerPick(kReach, -1);
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchalloc::allocations.load() - before) / static_cast<double>(state.iterations());
    // Counts props in the picking state after the run. Anything above zero means some frames did
    // other work than visiting 500 resting props.
    int picking = 0;
    for (SurvivalPropBase* prop : BatchPool<SurvivalPropBase>::All()) picking += prop->IsPicking;
    state.counters["props"] = BatchPool<SurvivalPropBase>::Count();
    state.counters["picked"] = picking;
}
BENCHMARK(BM_MagnetPassOver500Props)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The peer: the same overlap query alone, looking each hit up in the props' registry.
void BM_BareOverlapOfTheSameColliders(benchmark::State& state) {
    Battle& battle = TheBattle();
    battle.LayProps();
    const engine::Vector3 feet = battle.hero->FeetPosition();
    const long long before = benchalloc::allocations.load();
    int found = 0;
    for (auto _ : state) {
        const int count = engine::Physics::OverlapSphereNonAlloc(feet, kReach, std::span<engine::Collider*>(battle.hits),
                                                                 1 << GameHelper::PropLayer,
                                                                 engine::QueryTriggerInteraction::Ignore);
        // A hit counts only when the registry knows a prop for that collider. The total runs over
        // all iterations and is divided by their number below.
        for (int i = 0; i < count; ++i) found += BatchPool<SurvivalPropBase>::Get(battle.hits[static_cast<std::size_t>(i)]) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchalloc::allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["found_per_frame"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareOverlapOfTheSameColliders)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Refills the queue with the timer paused, then times one GenerateDroppedItems call that works
// through it.
void BM_500QueuedDropsBecomeProps(benchmark::State& state) {
    Battle& battle = TheBattle();
    PlayerUpdateManager& rules = *battle.world->playerUpdateManager;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BatchPool<SurvivalPropBase>::Clear();
        // All 500 entries share the one queuedRow through its shared pointer, so no row is copied
        // per drop.
        for (int i = 0; i < kProps; ++i) rules.AddGameDropInfo({battle.Spot(i), battle.queuedRow, false, nullptr});
        state.ResumeTiming();
        const long long before = benchalloc::allocations.load();
        rules.GenerateDroppedItems(*battle.hero);
        allocations += benchalloc::allocations.load() - before;
    }
    // Averaged over every drop of the run: 50 iterations of 500 make 25,000.
    state.counters["allocs_per_drop"] = static_cast<double>(allocations) / static_cast<double>(state.iterations() * kProps);
    // The registry is cleared at the start of each iteration, so this shows the props of the last
    // one only.
    state.counters["props"] = BatchPool<SurvivalPropBase>::Count();
}
BENCHMARK(BM_500QueuedDropsBecomeProps)->Iterations(50)->Unit(benchmark::kMillisecond);

// The peer: 500 bare spawns of the same pooled template.
void BM_500BarePoolSpawns(benchmark::State& state) {
    Battle& battle = TheBattle();
    std::vector<engine::Transform*> spawned;
    // Reserved up front so that push_back in the timed loop never reallocates, which would be
    // counted as an allocation of the spawn.
    spawned.reserve(kProps);
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BatchPool<SurvivalPropBase>::Clear();
        // Hands back the previous iteration's instances in paused time, so later rounds can reuse
        // them; the first round has none. Clearing the vector afterwards keeps its reserved
        // capacity.
        for (engine::Transform* t : spawned) GamePoolManager::instance.Despawn(t, 0, false);
        spawned.clear();
        state.ResumeTiming();
        const long long before = benchalloc::allocations.load();
        for (int i = 0; i < kProps; ++i) {
            spawned.push_back(GamePoolManager::instance.Spawn(battle.prefab, battle.Spot(i), engine::Quaternion::identity, true));
        }
        allocations += benchalloc::allocations.load() - before;
    }
    state.counters["allocs_per_spawn"] = static_cast<double>(allocations) / static_cast<double>(state.iterations() * kProps);
}
BENCHMARK(BM_500BarePoolSpawns)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
