// One frame of bullet churn: 2,000 instanced bullets of a kind with three triggers are made (record
// copy from the pool, fresh id, registry, instanced drawing, start), then ended with force and
// cleaned up by the battle manager's pass. The peer copies the same prototype record 2,000 times
// into records made ahead, which is the least any spawn must do. Allocations are counted per frame
// after warm-up.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "CountingNew.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleManager.h"
#include "game/core/GamePoolManager.h"
#include "game/core/RenderEntitiyManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"

namespace {

using Game::Weapon::BulletEntity;

constexpr int kBullets = 2000;

struct Battle {
    engine::LogCapture logs;
    engine::Runtime runtime;
    RenderEntitiyManager* drawing = engine::GameObject::Create("drawing")->AddComponent<RenderEntitiyManager>();
    Agent* owner = engine::GameObject::CreateTemplate("owner")->AddComponent<Agent>();
    std::shared_ptr<BulletEntityData> prototype;
    Game::Core::BattleManager manager;
    std::vector<BulletEntity*> live;

    Battle() {
        GameDataManager::NormalBulletDatasDict.emplace();
        auto row = std::make_shared<BulletData>();
        json_record::detail::ReadValue(nlohmann::json::parse(R"({"Id": 2, "Desc": "霰弹 with three triggers",
            "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2,
            "eventTriggers": [{"Id": 1, "triggerPlace": "Destroy"}, {"Id": 2, "triggerPlace": "Damage"},
                              {"Id": 3, "triggerPlace": "Update", "triggerInterval": 0.5}]})"),
                                       *row);
        (*GameDataManager::NormalBulletDatasDict)[2] = row;
        owner->StatsInfo.emplace();
        owner->SetMaxHealth(100);
        GamePoolManager::instance.Initial();
        prototype = GameDataManager::GetBulletEntityData(GameDataManager::GetBulletData(2));
    }
    ~Battle() {
        GameWorld::ReleaseBattleBullets();
        GamePoolManager::instance.Release();
        GameDataManager::NormalBulletDatasDict.reset();
    }

    void Frame() {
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
        live.clear();
        for (BulletEntity* bullet : BatchPool<BulletEntity>::All()) live.push_back(bullet);
        for (BulletEntity* bullet : live) bullet->ForceDespawn();
        manager.OnUpdate();
        BatchPools::CompactAll();  // the frame's end
    }
};

void BM_BulletSpawnAndEnd2000(benchmark::State& state) {
    Battle battle;
    for (int i = 0; i < 3; ++i) battle.Frame();
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) battle.Frame();
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["bullets"] = kBullets;
    state.counters["entities_made"] = static_cast<double>(BulletEntity::MadeCount());
}
BENCHMARK(BM_BulletSpawnAndEnd2000)->Unit(benchmark::kMicrosecond);

// The peer: plain copies of the same records into records made ahead.
void BM_PlainRecordCopies2000(benchmark::State& state) {
    Battle battle;
    std::vector<BulletEntityDataFields> copies(kBullets);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        for (auto& copy : copies) copy = *battle.prototype;
        benchmark::DoNotOptimize(copies.data());
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainRecordCopies2000)->Unit(benchmark::kMicrosecond);

}  // namespace
