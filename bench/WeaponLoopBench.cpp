// One battle frame of 300 armed enemies running their attack loops: every weapon fires one bullet
// every 0.2 s at the nearest of four heroes, choosing it by a target query each time, and its bullets
// end after 0.3 s. The peer runs the same frame with every weapon stopped, so the difference is what
// the loops, their searches and their bullets cost. Allocations are counted per frame after warm-up,
// beside the bullets fired in those frames.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "BulletBenchScene.h"
#include "CountingNew.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleManager.h"
#include "game/core/GamePoolManager.h"
#include "game/core/RenderEntitiyManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/server/GameHelper.h"

namespace {

constexpr int kWeapons = 300;
constexpr float kFrame = 1.0f / 60.0f;

struct Battle {
    engine::LogCapture logs;
    engine::Runtime runtime;
    RenderEntitiyManager* drawing = engine::GameObject::Create("drawing")->AddComponent<RenderEntitiyManager>();
    GameWorld* world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
    engine::GameObject* marker = engine::GameObject::CreateTemplate("bullet");
    Game::Core::BattleManager manager;
    std::vector<BulletAgent*> weapons;
    std::vector<Agent*> heroes;

    static Agent* Actor(engine::Vector3 position, int group) {
        engine::GameObject* object = engine::GameObject::Create("actor");
        object->layer = GameHelper::ActorLayer;
        object->transform()->SetPosition(position);
        object->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        Agent* agent = object->AddComponent<Agent>();
        agent->GroupId = group;
        agent->UniqueId = AgentUtils::NextUniqueId();
        agent->StatsInfo.emplace();
        agent->SetMaxHealth(1e9f);
        agent->Health = 1e9f;
        return agent;
    }

    explicit Battle(bool armed) {
        engine::Time::SetFixedDeltaTime(0.02f);
        engine::Application::SetTargetFrameRate(60);
        GameDataManager::NormalBulletDatasDict.emplace();
        auto row = std::make_shared<BulletData>();
        json_record::detail::ReadValue(
            nlohmann::json::parse(
                R"({"Id": 2, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "destroyTime": 0.3})"),
            *row);
        (*GameDataManager::NormalBulletDatasDict)[2] = row;
        GamePoolManager::instance.Initial();
        for (int h = 0; h < 4; ++h) {
            heroes.push_back(Actor(engine::Vector3(static_cast<float>(h * 6 - 9), 0, 0), AgentUtils::GroupPlayerId));
        }
        auto info = std::make_shared<EquipInfo>();
        info->ID = 900;
        info->amount = 1;
        info->area = 1;
        info->interval = 200;
        info->clipCount = 1000000;
        info->fireFirst = true;
        info->SearchRadius = 12;
        for (int i = 0; i < kWeapons; ++i) {
            Agent* enemy = Actor(engine::Vector3(static_cast<float>(i % 20) * 2 - 19, 0, 6 + static_cast<float>(i / 20) * 2),
                                 AgentUtils::GroupEnemyId);
            engine::GameObject* object = engine::GameObject::Create("Weapon", enemy->transform());
            object->SetActive(false);
            auto* weapon = object->AddComponent<BulletAgent>();
            weapon->Owner = enemy;
            weapon->Info = info;
            weapon->IsAutoFire = true;
            weapon->bulletPrefab = marker;
            weapon->bulletDataId = 2;
            weapon->originTargetType = weapon->targetType = TargetType::Nearest;
            object->SetActive(true);
            weapon->Init(enemy);
            weapons.push_back(weapon);
        }
        // The loops start on the weapons' first frame; the peer stops them once they are under way.
        for (int f = 0; f < 30; ++f) Frame();
        if (!armed) {
            for (BulletAgent* weapon : weapons) weapon->Stop();
        }
    }
    ~Battle() {
        GameWorld::ReleaseBattleBullets();
        GamePoolManager::instance.Release();
        GameDataManager::NormalBulletDatasDict.reset();
    }

    void Frame() {
        runtime.Step(kFrame);
        manager.OnUpdate();
        manager.OnLateUpdate();
        BatchPools::CompactAll();
    }
    // The weapons' shots and aims, their bullets' places and the damage the heroes took.
    double StateHash() const {
        bulletbench::StateHash hash;
        for (const BulletAgent* weapon : weapons) {
            hash.Add(static_cast<long long>(weapon->fireCounter));
            hash.Add(weapon->transform()->rotation());
        }
        for (const Game::Weapon::BulletEntity* bullet : BatchPool<Game::Weapon::BulletEntity>::Values()) {
            hash.Add(bullet->Position());
            hash.Add(bullet->Rotation());
        }
        for (const Agent* hero : heroes) hash.Add(hero->Health);
        return hash.Counter();
    }
    long long Fired() const {
        long long bursts = 0;
        for (const BulletAgent* weapon : weapons) bursts += weapon->fireCounter;
        return bursts;
    }
};

void Run(benchmark::State& state, bool armed) {
    Battle battle(armed);
    // Warm-up: a few cycles of every weapon, so pools, lists and routine frames reach their size.
    for (int i = 0; i < 120; ++i) battle.Frame();
    state.counters["state_hash"] = battle.StateHash();  // after the fixed warm-up
    const long long firedBefore = battle.Fired();
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) battle.Frame();
    const long long made = benchalloc::allocations.load() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(made) / frames;
    state.counters["bullets_per_frame"] = static_cast<double>(battle.Fired() - firedBefore) / frames;
    state.counters["live_bullets"] = static_cast<double>(BatchPool<Game::Weapon::BulletEntity>::Values().size());
}

void BM_WeaponLoops300(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_WeaponLoops300)->Unit(benchmark::kMicrosecond);

// The peer: the same frame with every weapon stopped.
void BM_WeaponsStopped300(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_WeaponsStopped300)->Unit(benchmark::kMicrosecond);

}  // namespace
