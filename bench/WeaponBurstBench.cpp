// One battle frame of weapon bursts: 300 armed enemies each fire a 5-step burst whose bullets turn by
// alternating yaw steps and carry one mirror copy, 3,000 bullets in all, which end with force and are
// cleaned up by the battle manager's pass. The peer spawns the same 3,000 bullets directly, as a
// weapon must at the least. Allocations are counted per frame after warm-up.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "BulletBenchScene.h"
#include "CountingNew.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleManager.h"
#include "game/core/GamePoolManager.h"
#include "game/core/RenderEntitiyManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"

namespace {

using Game::Weapon::BulletEntity;

constexpr int kWeapons = 300;
constexpr int kSteps = 5;
constexpr int kBullets = kWeapons * kSteps * 2;

struct Battle {
    engine::LogCapture logs;
    engine::Runtime runtime;
    RenderEntitiyManager* drawing = engine::GameObject::Create("drawing")->AddComponent<RenderEntitiyManager>();
    Agent* owner = engine::GameObject::CreateTemplate("owner")->AddComponent<Agent>();
    engine::GameObject* marker = engine::GameObject::CreateTemplate("bullet");
    std::shared_ptr<BulletEntityData> prototype;
    Game::Core::BattleManager manager;
    std::vector<BulletAgent*> weapons;
    std::vector<BulletEntity*> live;

    Battle() {
        GameDataManager::NormalBulletDatasDict.emplace();
        auto row = std::make_shared<BulletData>();
        json_record::detail::ReadValue(
            nlohmann::json::parse(R"({"Id": 2, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2})"), *row);
        (*GameDataManager::NormalBulletDatasDict)[2] = row;
        owner->StatsInfo.emplace();
        owner->SetMaxHealth(100);
        GamePoolManager::instance.Initial();
        prototype = GameDataManager::GetBulletEntityData(GameDataManager::GetBulletData(2));
        auto info = std::make_shared<EquipInfo>();
        info->area = 1;
        for (int i = 0; i < kWeapons; ++i) {
            engine::GameObject* object = engine::GameObject::Create("Weapon");
            object->transform()->SetPosition(engine::Vector3(static_cast<float>(i % 20), 0, static_cast<float>(i / 20)));
            auto* weapon = object->AddComponent<BulletAgent>();
            weapon->Owner = owner;
            weapon->Info = info;
            weapon->bulletPrefab = marker;
            weapon->bulletDataId = 2;
            weapon->bulletYAngleStep = 15;
            weapon->isBulletYAngleAround = true;
            weapon->bulletMirrorAngles = {20};
            weapon->Init(owner);
            weapons.push_back(weapon);
        }
    }
    ~Battle() {
        GameWorld::ReleaseBattleBullets();
        GamePoolManager::instance.Release();
        GameDataManager::NormalBulletDatasDict.reset();
    }

    void EndAll() {
        live.clear();
        for (BulletEntity* bullet : BatchPool<BulletEntity>::All()) live.push_back(bullet);
        for (BulletEntity* bullet : live) bullet->ForceDespawn();
        manager.OnUpdate();
        BatchPools::CompactAll();
    }
    void Bursts() {
        for (BulletAgent* weapon : weapons) weapon->TryFireNow(kSteps, 0, engine::Vector3::forward);
    }
    void BurstFrame() {
        Bursts();
        EndAll();
    }
    void DirectSpawns() {
        for (int i = 0; i < kBullets; ++i) {
            BulletEntity* bullet = BulletEntity::Create();
            bullet->Awake(prototype.get(), engine::Vector3(static_cast<float>(i % 40), 0, static_cast<float>(i / 40)),
                          engine::Quaternion::identity, nullptr);
            bullet->Reset();
            bullet->Hot().Owner = owner;
            bullet->Holder = owner;
            bullet->SetArea(1);
            bullet->SetEnabled(true);
            bullet->Init();
        }
    }
    void DirectFrame() {
        DirectSpawns();
        EndAll();
    }
    // The placing of one frame's bullets, so that a change meant to keep bursts the same can be
    // checked: the same bullets give the same number.
    double StateHash(void (Battle::*spawn)()) {
        (this->*spawn)();
        bulletbench::StateHash hash;
        for (const BulletEntity* bullet : BatchPool<BulletEntity>::All()) {
            hash.Add(static_cast<long long>(bullet->Index));
            hash.Add(bullet->Position());
            hash.Add(bullet->Rotation());
            hash.Add(bullet->LocalScale());
            hash.Add(bullet->TargetPosition);
            hash.Add(bullet->TargetRotation);
        }
        EndAll();
        return hash.Counter();
    }
};

// A timed frame, apart from the warm-up ones, so that its instructions can be counted alone
// (valgrind --toggle-collect='*TimedFrame*').
template <void (Battle::*Frame)()>
[[gnu::noinline]] void TimedFrame(Battle& battle) {
    (battle.*Frame)();
}

template <void (Battle::*Frame)(), void (Battle::*Spawns)()>
void Run(benchmark::State& state) {
    Battle battle;
    // Both sides warm up alike, so that their pools and free lists start from the same state; then
    // one frame of the side measured.
    for (int i = 0; i < 2; ++i) {
        battle.BurstFrame();
        battle.DirectFrame();
    }
    (battle.*Frame)();
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) TimedFrame<Frame>(battle);
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["bullets"] = kBullets;
    state.counters["state_hash"] = battle.StateHash(Spawns);
}

void BM_WeaponBursts300(benchmark::State& state) { Run<&Battle::BurstFrame, &Battle::Bursts>(state); }
BENCHMARK(BM_WeaponBursts300)->Unit(benchmark::kMicrosecond);

// The peer: the same bullets spawned directly.
void BM_DirectSpawn3000(benchmark::State& state) { Run<&Battle::DirectFrame, &Battle::DirectSpawns>(state); }
BENCHMARK(BM_DirectSpawn3000)->Unit(benchmark::kMicrosecond);

}  // namespace
