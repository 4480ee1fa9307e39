// One battle frame of flying bullets: 500, 2,000 and 5,000 instanced bullets of mixed paths (forward,
// track, around, helical, standing area damage) moved and hit-tested by the battle manager's pass
// against 1,000 enemy shapes, with the physics query grid and without it. The peer makes the same
// frame's casts one by one with Bullet's own ray test on a collision world holding the same 1,000
// spheres. Allocations are counted per frame after warm-up.

#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "BulletBenchScene.h"
#include "CountingNew.h"
#include "engine/physics/Physics.h"

namespace {

using bulletbench::Enemy;
using engine::Vector3;
using Game::Weapon::BulletEntity;

constexpr int kEnemies = 1000;
constexpr float kEnemyRadius = bulletbench::kEnemyRadius;

struct Battle : bulletbench::Scene {
    // Each run starts its battle clock afresh, so that its state hash does not depend on how many
    // frames the runs before it took.
    explicit Battle(int count) : Scene(kEnemies) {
        GameWorld::GameTime = 0;
        FireEntities(count);
    }
    void Wrap() { WrapEntities(); }
    void Frame() { EntityFrame(); }
};

// range(1) 0 turns the query grid off: the same calls answered by Bullet alone.
void BM_BulletFrame(benchmark::State& state) {
    engine::Physics::SetQueryGrid(state.range(1) ? engine::Physics::AllLayers : 0);
    Battle battle(static_cast<int>(state.range(0)));
    for (int i = 0; i < 30; ++i) {
        battle.Frame();
        battle.Wrap();
    }
    state.counters["state_hash"] = battle.EntityStateHash();  // after the fixed warm-up
    // The hits of the warm-up, which a change of the pass's layout must keep.
    long long hits = 0;
    for (const Enemy* enemy : battle.enemies) hits += enemy->hits;
    state.counters["warm_up_hits"] = static_cast<double>(hits);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        battle.Frame();
        state.PauseTiming();
        battle.Wrap();
        state.ResumeTiming();
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["bullets"] = static_cast<double>(battle.bullets.size());
    state.counters["live"] = BatchPool<BulletEntity>::Count();
    engine::Physics::SetQueryGrid(engine::Physics::AllLayers);
}
BENCHMARK(BM_BulletFrame)
    ->ArgsProduct({{500, 2000, 5000}, {1, 0}})
    ->ArgNames({"bullets", "grid"})
    ->Unit(benchmark::kMicrosecond);
// The 5,000 bullets' frames at fixed counts, to count instructions on: the difference of the two
// runs is the cost of 30 frames after the warm-up (valgrind --tool=callgrind
// --toggle-collect='Game::Core::BattleManager::OnUpdate*'), since a timed run's length varies.
BENCHMARK(BM_BulletFrame)->Name("BM_BulletFrameCounted")->Args({5000, 1})->ArgNames({"bullets", "grid"})->Iterations(10);
BENCHMARK(BM_BulletFrame)->Name("BM_BulletFrameCounted")->Args({5000, 1})->ArgNames({"bullets", "grid"})->Iterations(40);

// The peer: the frame's casts, one closest-hit ray test of Bullet's each, on a collision world of the
// same enemy spheres.
void BM_BulletRayTestsOneByOne(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    for (int i = 0; i < 30; ++i) {
        battle.Frame();
        battle.Wrap();
    }
    struct Cast {
        btVector3 from, to;
    };
    std::vector<Cast> casts;
    for (BulletEntity* bullet : battle.bullets) {
        const Vector3 from = bullet->Position();
        const Vector3 to = from + bullet->Forward() * (0.2f * 30 * 0.02f);
        casts.push_back({btVector3(from.x, from.y, from.z), btVector3(to.x, to.y, to.z)});
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btSphereShape sphere(kEnemyRadius);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (Enemy* enemy : battle.enemies) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&sphere);
        const Vector3 p = enemy->transform()->position();
        btTransform placed;
        placed.setIdentity();
        placed.setOrigin(btVector3(p.x, p.y, p.z));
        object->setWorldTransform(placed);
        world.addCollisionObject(object.get());
        objects.push_back(std::move(object));
    }
    world.updateAabbs();

    const long long before = benchalloc::allocations.load();
    int hits = 0;
    for (auto _ : state) {
        for (const Cast& cast : casts) {
            btCollisionWorld::ClosestRayResultCallback result(cast.from, cast.to);
            world.rayTest(cast.from, cast.to, result);
            hits += result.hasHit() ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    for (auto& object : objects) world.removeCollisionObject(object.get());
}
BENCHMARK(BM_BulletRayTestsOneByOne)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);
// Its counted runs: valgrind --tool=callgrind --toggle-collect='btCollisionWorld::rayTest*'.
BENCHMARK(BM_BulletRayTestsOneByOne)->Name("BM_BulletRayTestsCounted")->Arg(5000)->Iterations(10);
BENCHMARK(BM_BulletRayTestsOneByOne)->Name("BM_BulletRayTestsCounted")->Arg(5000)->Iterations(40);

}  // namespace
