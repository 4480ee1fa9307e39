// One battle frame of flying bullets: 500, 2,000 and 5,000 instanced bullets of mixed paths (forward,
// track, around, helical, standing area damage) moved and hit-tested by the battle manager's pass
// against 1,000 enemy shapes, with the physics query grid and without it. The peer makes the same
// frame's casts one by one with Bullet's own ray test on a collision world holding the same 1,000
// spheres. Allocations are counted per frame after warm-up.

#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "CountingNew.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleManager.h"
#include "game/core/GamePoolManager.h"
#include "game/core/RenderEntitiyManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/server/GameHelper.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Game::Weapon::BulletEntity;

constexpr int kEnemies = 1000;
constexpr float kField = 64;  // enemies on a 32 x 32 grid two units apart
constexpr float kEnemyRadius = 0.4f;

// An enemy that takes every hit and never dies, so the scene stays the same frame after frame.
class Enemy : public engine::MonoBehaviour, public IDamageable {
public:
    Enemy() { GroupId = AgentUtils::GroupEnemyId; }
    Enemy(const Enemy&) = default;
    int ClassId() const override { return 0; }
    ::TroopType TroopType() const override { return ::TroopType::None; }
    TDamageable DamageableType() const override { return TDamageable::Agent; }
    Agent* Owner() override { return nullptr; }
    Vector3 BodyPosition() const override { return transform()->position(); }
    Vector3 FeetPosition() const override { return transform()->position(); }
    Quaternion Orientation() const override { return transform()->rotation(); }
    Vector3 Forward() const override { return transform()->forward(); }
    bool IsAliving() const override { return true; }
    bool GetAnchor(std::string_view, engine::Transform*& anchor) const override { return (anchor = nullptr); }
    bool GetAnchor(EffectAnchor, engine::Transform*& anchor) const override { return (anchor = nullptr); }
    int OnHurt(Agent*, IBullet*, Vector3, Vector3, bool, bool, const std::vector<int>*, bool) override { return 1; }
    void OnKnockback(Vector3) override {}
};

constexpr const char* kRows[] = {
    R"({"Id": 1, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1, "isForever": true,
        "destroyDistance": 0})",
    R"({"Id": 2, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1, "isForever": true,
        "destroyDistance": 0, "bulletPathType": "Track", "trackDuration": 0, "turnSpeed": 90})",
    R"({"Id": 3, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1, "isForever": true,
        "destroyDistance": 0, "bulletPathType": "Around"})",
    R"({"Id": 4, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1, "isForever": true,
        "destroyDistance": 0, "bulletPathType": "Helical", "helicalTightness": 0})",
    R"({"Id": 5, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 1, "isForever": true,
        "destroyDistance": 0, "bulletPathType": "Static"})",
};

struct Battle {
    engine::LogCapture logs;
    engine::Runtime runtime;
    RenderEntitiyManager* drawing = engine::GameObject::Create("drawing")->AddComponent<RenderEntitiyManager>();
    Agent* owner = engine::GameObject::CreateTemplate("owner")->AddComponent<Agent>();
    std::vector<Enemy*> enemies;
    Game::Core::BattleManager manager;
    std::vector<BulletEntity*> bullets;

    explicit Battle(int count) {
        GameDataManager::NormalBulletDatasDict.emplace();
        for (const char* json : kRows) {
            auto row = std::make_shared<BulletData>();
            json_record::detail::ReadValue(nlohmann::json::parse(json), *row);
            (*GameDataManager::NormalBulletDatasDict)[row->Id] = row;
        }
        owner->StatsInfo.emplace();
        owner->SetMaxHealth(100);
        owner->UniqueId = AgentUtils::NextUniqueId();
        GamePoolManager::instance.Initial();
        for (int i = 0; i < kEnemies; ++i) {
            engine::GameObject* object = engine::GameObject::Create("enemy");
            object->layer = GameHelper::ActorLayer;
            object->transform()->SetPosition(Vector3(static_cast<float>(i % 32) * 2, 0, static_cast<float>(i / 32) * 2));
            object->AddComponent<engine::SphereCollider>()->SetRadius(kEnemyRadius);
            Enemy* enemy = object->AddComponent<Enemy>();
            enemy->UniqueId = 100000 + i;
            enemies.push_back(enemy);
        }
        for (int i = 0; i < count; ++i) {
            const int kind = 1 + i % 5;
            auto prototype = GameDataManager::GetBulletEntityData(GameDataManager::GetBulletData(kind));
            BulletEntity* bullet = BulletEntity::Create();
            const Vector3 at(std::fmod(static_cast<float>(i) * 0.37f, kField - 2), 0,
                             std::fmod(static_cast<float>(i) * 0.91f, kField - 2));
            bullet->Awake(prototype.get(), at, Quaternion::Euler(0, static_cast<float>(i * 37 % 360), 0), nullptr);
            bullet->Reset();
            bullet->Owner = owner;
            bullet->Holder = owner;
            bullet->Area = 1;
            bullet->Speed = 0.2f;
            bullet->Penetrating = 0;
            Enemy* near = enemies[static_cast<std::size_t>(i % kEnemies)];
            if (kind == 2) bullet->Target = near;
            if (kind == 3) bullet->AroundTarget = near;
            bullet->SetEnabled(true);
            bullet->Init();
            bullets.push_back(bullet);
        }
    }
    ~Battle() {
        GameWorld::ReleaseBattleBullets();
        GamePoolManager::instance.Release();
        GameDataManager::NormalBulletDatasDict.reset();
    }

    // Bullets that flew off the field come back in on the other side.
    void Wrap() {
        for (BulletEntity* bullet : bullets) {
            Vector3 p = bullet->Position();
            if (p.x >= -2 && p.x <= kField && p.z >= -2 && p.z <= kField) continue;
            p.x = std::fmod(p.x + kField * 8, kField);
            p.z = std::fmod(p.z + kField * 8, kField);
            bullet->SetPosition(p);
        }
    }

    void Frame() {
        GameWorld::GameTime += 0.02f;
        manager.OnUpdate();
    }
};

// range(1) 0 turns the query grid off: the same calls answered by Bullet alone.
void BM_BulletFrame(benchmark::State& state) {
    engine::Physics::SetQueryGrid(state.range(1) ? engine::Physics::AllLayers : 0);
    Battle battle(static_cast<int>(state.range(0)));
    for (int i = 0; i < 30; ++i) {
        battle.Frame();
        battle.Wrap();
    }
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

}  // namespace
