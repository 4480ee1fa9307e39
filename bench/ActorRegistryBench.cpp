// The battle's actor registries: 1,000 enemies reported dead and revived through the world (the
// kill conditions, the registries, the spawners and the events of each), against the bare erase and
// insert of the same ids in a map; and a blast of radius 0 over the 1,000 enemies, against a plain
// loop that subtracts the damage from 1,000 health values.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unordered_map>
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
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/startup/GameStartup.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemies = 1000;

// Members are built in the order they are declared, and that order matters here: the runtime must
// exist before the startup runs, and both come before the menu and the world are created as game
// objects. The constructor body runs last, when all of them are ready.
struct Battle {
    engine::Runtime runtime{battlebench::Options("registry-bench-persistent")};
    bool started = GameStartup::Start();
    GameMenu* menu = engine::GameObject::Create("GameMenu")->AddComponent<GameMenu>();
    GameWorld* world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
    std::vector<Agent*> enemies;

    Battle() {
        battlebench::PoolActorTemplates();
        battlebench::EnterFirstMap(runtime, kFrame, world, menu);
        world->StartBattle();
        for (int i = 0; i < kEnemies; ++i) {
            // Forty enemies to a row, 2 units apart, the first column at x = 50. Enemy 85 falls in
            // column 5 of row 2, which gives (60, 0, 4).
            const engine::Vector3 at(static_cast<float>(i % 40) * 2 + 50, 0, static_cast<float>(i / 40) * 2);
            // Every tenth enemy is an elite, so the thousand holds 100 elites and 900 normal ones.
            Agent* enemy = GameWorld::AddAgentToWorld(1001, at, engine::Quaternion::identity, AgentUtils::GroupEnemyId,
                                                      i % 10 == 0 ? EnemyGrade::Elite : EnemyGrade::Normal, false, -1, -1,
                                                      {});
            // Enough health for every blast of the run.
            enemy->SetMaxHealth(1e30f);
            enemy->Health = 1e30f;
            enemies.push_back(enemy);
        }
        // One frame passes before anything is measured, so work that the spawns left for the next
        // frame is not charged to the first benchmark.
        runtime.Step(kFrame);
    }
};

// Built at the first call and then shared by the benchmarks that ask for it, so each of them must
// leave the enemies fit for the next one.
Battle& TheBattle() {
    static Battle battle;
    return battle;
}

// All the deaths are reported before the first revival. A pass ends with each enemy reported alive
// again, so the next pass starts from the same point, and the peer below keeps the same order.
void DieAndRelive(Battle& battle) {
    for (Agent* enemy : battle.enemies) battle.world->OnAgentDied(enemy, false);
    for (Agent* enemy : battle.enemies) battle.world->OnAgentRelive(enemy, true);
}

void BM_DeathsAndRevivalsThroughTheWorld(benchmark::State& state) {
    Battle& battle = TheBattle();
    // An uncounted pass takes the allocations that are made only the first time.
    DieAndRelive(battle);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) DieAndRelive(battle);
    const long long made = benchalloc::allocations.load() - before;
    state.SetItemsProcessed(state.iterations() * kEnemies);
    state.counters["allocs_per_death"] =
        static_cast<double>(made) / static_cast<double>(state.iterations() * kEnemies);
    // The rate flag divides the count by the elapsed time and the invert flag turns that over,
    // giving seconds per death: 10,000 deaths in 1 second show as 100 microseconds. Each such
    // death includes its revival.
    state.counters["time_per_death"] = benchmark::Counter(static_cast<double>(state.iterations() * kEnemies),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_DeathsAndRevivalsThroughTheWorld)->Unit(benchmark::kMicrosecond);

// The peer: the same ids erased from and put back into a map of handles.
void BM_BareMapEraseAndInsert(benchmark::State& state) {
    Battle& battle = TheBattle();
    std::unordered_map<int, engine::Ref<Agent>> map;
    // Filled before the count starts. The ids have to differ, or the map would hold fewer entries
    // than there are enemies.
    for (Agent* enemy : battle.enemies) map[enemy->UniqueId] = enemy;
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        // Erasing keeps the bucket array, so putting the same number of ids back needs new nodes
        // but no rehash.
        for (Agent* enemy : battle.enemies) map.erase(enemy->UniqueId);
        for (Agent* enemy : battle.enemies) map[enemy->UniqueId] = enemy;
        benchmark::DoNotOptimize(map);
    }
    const long long made = benchalloc::allocations.load() - before;
    state.SetItemsProcessed(state.iterations() * kEnemies);
    state.counters["allocs_per_death"] =
        static_cast<double>(made) / static_cast<double>(state.iterations() * kEnemies);
    state.counters["time_per_death"] = benchmark::Counter(static_cast<double>(state.iterations() * kEnemies),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_BareMapEraseAndInsert)->Unit(benchmark::kMicrosecond);

void BM_BlastOfRadiusZero(benchmark::State& state) {
    Battle& battle = TheBattle();
    battle.world->DoPlayerDamage(0, 1, false);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) battle.world->DoPlayerDamage(0, 1, false);
    const long long made = benchalloc::allocations.load() - before;
    // Divided by blasts and not by enemies, as one call covers the whole crowd.
    state.counters["allocs_per_blast"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BlastOfRadiusZero)->Unit(benchmark::kMicrosecond);

// The peer: the damage taken off 1,000 plain health values.
void BM_PlainHealthLoop(benchmark::State& state) {
    std::vector<float> health(kEnemies, 1e30f);
    for (auto _ : state) {
        // At 1e30 neighbouring floats lie far more than 1 apart, so the result rounds back to the
        // same value. The loop can run for any number of iterations without a value reaching zero.
        for (float& value : health) value -= 1;
        benchmark::DoNotOptimize(health.data());
    }
}
BENCHMARK(BM_PlainHealthLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
