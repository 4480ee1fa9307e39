#pragma once
// Things for bullets to fly past and hit: a target that records every hit it takes, real enemy actors
// for the target queries, and a bullet fired in a given direction.

#include <vector>

#include "BulletFixture.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/IDamageable.h"
#include "game/server/GameHelper.h"

namespace bullettest {

// A target of the enemy group that takes a fixed damage per hit and remembers how it was hit.
class Dummy : public engine::MonoBehaviour, public IDamageable {
public:
    // An enemy actor as a wave spawns it: grade Normal (grade None would pass no graded trigger).
    Dummy() {
        GroupId = AgentUtils::GroupEnemyId;
        EnemyGrade = ::EnemyGrade::Normal;
    }
    Dummy(const Dummy&) = default;

    bool alive = true;
    int damage = 2;
    // Like a map unit: takes the hit but no damage.
    bool refuse = false;
    struct Hit {
        engine::Vector3 point, force;
        bool isDrop, isFirstTarget;
        float time;
    };
    std::vector<Hit> hits;

    int ClassId() const override { return 0; }
    ::TroopType TroopType() const override { return ::TroopType::None; }
    TDamageable DamageableType() const override { return refuse ? TDamageable::Unit : TDamageable::Agent; }
    Agent* Owner() override { return nullptr; }
    engine::Vector3 BodyPosition() const override { return transform()->position() + engine::Vector3(0, 1, 0); }
    engine::Vector3 FeetPosition() const override { return transform()->position(); }
    engine::Quaternion Orientation() const override { return transform()->rotation(); }
    engine::Vector3 Forward() const override { return transform()->forward(); }
    bool IsAliving() const override { return alive; }
    bool GetAnchor(std::string_view, engine::Transform*& anchor) const override {
        anchor = nullptr;
        return false;
    }
    bool GetAnchor(EffectAnchor, engine::Transform*& anchor) const override {
        anchor = nullptr;
        return false;
    }
    int OnHurt(Agent*, IBullet*, engine::Vector3 point, engine::Vector3 force, bool isDrop, bool isFirstTarget,
               const std::vector<int>*, bool) override {
        hits.push_back({point, force, isDrop, isFirstTarget, GameWorld::GameTime});
        return refuse ? 0 : damage;
    }
    void OnKnockback(engine::Vector3) override {}
};

class BulletWorldTest : public BulletTest {
protected:
    void SetUp() override {
        BulletTest::SetUp();
        static int ids = 1000;
        owner->UniqueId = ++ids;
    }
    void TearDown() override {
        // End watchers capture the test's locals, which are gone by now.
        for (BulletEntity* bullet : BatchPool<BulletEntity>::Values()) bullet->OnBulletDestroy = nullptr;
        BulletTest::TearDown();
    }

    // A collider of `radius` at `position` on `layer`.
    static engine::GameObject* Body(const char* name, engine::Vector3 position, float radius, int layer) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->layer = layer;
        object->transform()->SetPosition(position);
        object->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        return object;
    }
    Dummy* MakeDummy(engine::Vector3 position, float radius = 0.5f, int layer = GameHelper::ActorLayer) {
        static int ids = 1;
        Dummy* dummy = Body("dummy", position, radius, layer)->AddComponent<Dummy>();
        dummy->UniqueId = ++ids;
        return dummy;
    }
    Agent* MakeEnemy(engine::Vector3 position) {
        Agent* enemy = Body("enemy", position, 0.5f, GameHelper::ActorLayer)->AddComponent<Agent>();
        enemy->GroupId = AgentUtils::GroupEnemyId;
        enemy->EnemyGrade = EnemyGrade::Normal;
        enemy->UniqueId = AgentUtils::NextUniqueId();
        enemy->StatsInfo.emplace();
        enemy->SetMaxHealth(1000);
        enemy->Health = 1000;
        return enemy;
    }
    // Fires the kind from `position` facing `direction`.
    BulletEntity* FireAt(int id, engine::Vector3 position, engine::Vector3 direction) {
        BulletEntity* bullet = Fire(id, position);
        if (bullet) bullet->SetRotation(engine::Quaternion::LookRotation(direction));
        if (bullet) bullet->Hot().lastRotation = bullet->Rotation();
        return bullet;
    }
    // Frames until the bullet ends or `seconds` have passed; the number of frames run.
    int RunUntilEnded(BulletEntity* bullet, float seconds, float dt = 0.02f) {
        int frames = 0;
        for (float t = 0; t < seconds && !bullet->waitToDestroy(); t += dt, ++frames) Frame(dt);
        return frames;
    }
};

}  // namespace bullettest
