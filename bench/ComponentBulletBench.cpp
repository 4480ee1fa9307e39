// One battle frame of 2,000 live component bullets of the bullet frame scene's five kinds (forward,
// track, around, helical, standing area damage) against 300 enemy shapes, each a pooled copy of its
// kind's template, run by the batched pass (OnUpdate, then OnLateUpdate, over the Bullet registry as
// the batch manager calls them). The peer is the same 2,000 bullets as instanced bullet entities
// moved by the battle manager's pass, in the same scene. Allocations are counted per frame after
// warm-up.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BulletBenchScene.h"
#include "CountingNew.h"
#include "game/battle/bullets/Bullet.h"
#include "game/core/BatchPool.h"

namespace {

using bulletbench::Enemy;
using engine::Vector3;
using Game::Weapon::Bullet;

constexpr int kEnemies = 300;

struct ComponentBattle : bulletbench::Scene {
    std::vector<Bullet*> templates;
    std::vector<Bullet*> bullets;

    explicit ComponentBattle(int count) : Scene(kEnemies) {
        GameWorld::GameTime = 0;
        for (int kind = 1; kind <= bulletbench::kKinds; ++kind) {
            Bullet* shot = engine::GameObject::CreateTemplate("shot")->AddComponent<Bullet>();
            shot->EditTuning().RestoreValues(GameDataManager::GetBulletData(kind));
            templates.push_back(shot);
        }
        for (int i = 0; i < count; ++i) {
            const int kind = bulletbench::KindOf(i);
            engine::GameObject* copy = GameWorld::SpawnEffect(templates[static_cast<std::size_t>(kind - 1)]->gameObject(),
                                                              bulletbench::StartOf(i), bulletbench::HeadingOf(i), 0);
            Bullet* bullet = copy->GetComponent<Bullet>();
            bullet->Reset();
            Game::Weapon::BulletEntity& core = bullet->Core();
            core.Hot().Owner = owner;
            core.Holder = owner;
            core.SetArea(1);
            core.SetSpeed(0.2f);
            core.SetPenetrating(0);
            Enemy* near = NearOf(i);
            if (kind == 2) core.Hot().Target = near;
            if (kind == 3) core.AroundRoot = engine::Ref<engine::Transform>(near->transform());
            bullet->Init();
            bullets.push_back(bullet);
        }
    }

    void Frame() {
        GameWorld::GameTime += 0.02f;
        for (Bullet* bullet : BatchPool<Bullet>::All()) bullet->OnUpdate();
        for (Bullet* bullet : BatchPool<Bullet>::All()) bullet->OnLateUpdate();
    }
    double StateHash() const {
        bulletbench::StateHash hash;
        for (const Bullet* bullet : bullets) {
            hash.Add(bullet->transform()->position());
            hash.Add(bullet->transform()->rotation());
        }
        for (const Enemy* enemy : enemies) hash.Add(enemy->hits);
        return hash.Counter();
    }
    void Wrap() {
        for (Bullet* bullet : bullets) {
            Vector3 p = bullet->transform()->position();
            if (bulletbench::WrapIntoField(p)) bullet->transform()->SetPosition(p);
        }
    }
};

struct EntityBattle : bulletbench::Scene {
    // The battle clock starts afresh, so that the state hash does not depend on how many frames the
    // run before took.
    explicit EntityBattle(int count) : Scene(kEnemies) {
        GameWorld::GameTime = 0;
        FireEntities(count);
    }
    void Frame() { EntityFrame(); }
    void Wrap() { WrapEntities(); }
    double StateHash() const { return EntityStateHash(); }
};

// Warm-up is long enough for the hit lists of the bullets that never end to have met most of the
// enemies they will meet; their growth is all the allocation a frame still shows.
constexpr int kWarmUpFrames = 600;

template <class Battle>
void Run(benchmark::State& state, Battle& battle, int live) {
    for (int i = 0; i < kWarmUpFrames; ++i) {
        battle.Frame();
        battle.Wrap();
    }
    state.counters["state_hash"] = battle.StateHash();  // after the fixed warm-up
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        battle.Frame();
        state.PauseTiming();
        battle.Wrap();
        state.ResumeTiming();
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["live"] = live;
}

void BM_ComponentBullets(benchmark::State& state) {
    ComponentBattle battle(static_cast<int>(state.range(0)));
    Run(state, battle, BatchPool<Bullet>::Count());
}
BENCHMARK(BM_ComponentBullets)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The peer: the same bullets as instanced bullet entities.
void BM_EntityBullets(benchmark::State& state) {
    EntityBattle battle(static_cast<int>(state.range(0)));
    Run(state, battle, BatchPool<Game::Weapon::BulletEntity>::Count());
}
BENCHMARK(BM_EntityBullets)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
