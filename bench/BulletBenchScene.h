#pragma once
// The scene of the bullet frame benchmark, shared with the benchmarks that run it as their peer:
// enemies that take every hit and never die on a grid two units apart, an owner that holds the
// weapon, the five bullet kinds of mixed paths (forward, track, around, helical, standing area
// damage) and their instanced bullet entities, fired across the field.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Runtime.h"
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

namespace bulletbench {

using engine::Quaternion;
using engine::Vector3;
using Game::Weapon::BulletEntity;

// A hash of a scene's state (bit patterns of positions, turns, counts), reported as a counter so that a
// change meant to keep battles the same can be checked to: the same scene gives the same number.
struct StateHash {
    std::uint64_t value = 1469598103934665603ull;
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    void Add(float v) { Add(&v, sizeof v); }
    void Add(long long v) { Add(&v, sizeof v); }
    void Add(Vector3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(Quaternion q) {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }
    // 48 bits, which a counter's double holds exactly.
    double Counter() const { return static_cast<double>(value >> 16); }
};

constexpr float kField = 64;  // enemies on a 32-wide grid two units apart
constexpr float kEnemyRadius = 0.4f;
constexpr int kKinds = 5;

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
    int OnHurt(Agent*, IBullet*, Vector3, Vector3, bool, bool, const std::vector<int>*, bool) override {
        ++hits;
        return 1;
    }
    long long hits = 0;
    void OnKnockback(Vector3) override {}
};

constexpr const char* kRows[kKinds] = {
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

// Bullet i's kind (1..5), start and heading, the same for both forms of bullet.
inline int KindOf(int i) { return 1 + i % kKinds; }
inline Vector3 StartOf(int i) {
    return Vector3(std::fmod(static_cast<float>(i) * 0.37f, kField - 2), 0, std::fmod(static_cast<float>(i) * 0.91f, kField - 2));
}
inline Quaternion HeadingOf(int i) { return Quaternion::Euler(0, static_cast<float>(i * 37 % 360), 0); }

// A position that flew off the field, brought back in on the other side; false when it stayed in.
inline bool WrapIntoField(Vector3& p) {
    if (p.x >= -2 && p.x <= kField && p.z >= -2 && p.z <= kField) return false;
    p.x = std::fmod(p.x + kField * 8, kField);
    p.z = std::fmod(p.z + kField * 8, kField);
    return true;
}

struct Scene {
    engine::LogCapture logs;
    engine::Runtime runtime;
    RenderEntitiyManager* drawing = engine::GameObject::Create("drawing")->AddComponent<RenderEntitiyManager>();
    Agent* owner = engine::GameObject::CreateTemplate("owner")->AddComponent<Agent>();
    std::vector<Enemy*> enemies;
    Game::Core::BattleManager manager;
    std::vector<BulletEntity*> bullets;

    explicit Scene(int enemyCount) {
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
        for (int i = 0; i < enemyCount; ++i) {
            engine::GameObject* object = engine::GameObject::Create("enemy");
            object->layer = GameHelper::ActorLayer;
            object->transform()->SetPosition(Vector3(static_cast<float>(i % 32) * 2, 0, static_cast<float>(i / 32) * 2));
            object->AddComponent<engine::SphereCollider>()->SetRadius(kEnemyRadius);
            Enemy* enemy = object->AddComponent<Enemy>();
            enemy->UniqueId = 100000 + i;
            enemies.push_back(enemy);
        }
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene() {
        GameWorld::ReleaseBattleBullets();
        GamePoolManager::instance.Release();
        GameDataManager::NormalBulletDatasDict.reset();
    }

    Enemy* NearOf(int i) const { return enemies[static_cast<std::size_t>(i) % enemies.size()]; }

    // `count` instanced bullet entities of the five kinds, as a weapon fires them.
    void FireEntities(int count) {
        for (int i = 0; i < count; ++i) {
            const int kind = KindOf(i);
            auto prototype = GameDataManager::GetBulletEntityData(GameDataManager::GetBulletData(kind));
            BulletEntity* bullet = BulletEntity::Create();
            bullet->Awake(prototype.get(), StartOf(i), HeadingOf(i), nullptr);
            bullet->Reset();
            bullet->Hot().Owner = owner;
            bullet->Holder = owner;
            bullet->SetArea(1);
            bullet->SetSpeed(0.2f);
            bullet->SetPenetrating(0);
            Enemy* near = NearOf(i);
            if (kind == 2) bullet->Hot().Target = near;
            if (kind == 3) bullet->Hot().AroundTarget = near;
            bullet->SetEnabled(true);
            bullet->Init();
            bullets.push_back(bullet);
        }
    }

    // Bullet entities that flew off the field come back in on the other side.
    void WrapEntities() {
        for (BulletEntity* bullet : bullets) {
            Vector3 p = bullet->Position();
            if (WrapIntoField(p)) bullet->SetPosition(p);
        }
    }

    // The bullet entities' places and turns, and the hits each enemy took.
    double EntityStateHash() const {
        StateHash hash;
        for (const BulletEntity* bullet : bullets) {
            hash.Add(bullet->Position());
            hash.Add(bullet->Rotation());
        }
        for (const Enemy* enemy : enemies) hash.Add(enemy->hits);
        return hash.Counter();
    }

    // The battle manager's pass over the bullet entities.
    void EntityFrame() {
        GameWorld::GameTime += 0.02f;
        manager.OnUpdate();
    }
};

}  // namespace bulletbench
