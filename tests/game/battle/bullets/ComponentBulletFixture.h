#pragma once
// Component bullets on the bullet world: templates carrying the component, copies fired the way a
// spawning bullet hands them their owner, and frames that run the batched updates.

#include <functional>
#include <string_view>

#include "BulletWorld.h"
#include "game/battle/bullets/Bullet.h"
#include "game/core/BatchBehaviourManager.h"
#include "game/core/BatchPool.h"

namespace bullettest {

using Game::Weapon::Bullet;

class ComponentBulletTest : public BulletWorldTest {
protected:
    void TearDown() override {
        for (Bullet* bullet : BatchPool<Bullet>::Values()) bullet->OnBulletDestroy = nullptr;
        GameDataManager::SupportDataTest = false;
        GameDataManager::SupportDataBullet = false;
        BulletWorldTest::TearDown();
    }

    // A template with the component, its tuning fields as `tune` sets them.
    static Bullet* Template(const char* name, const std::function<void(BulletEntityData&)>& tune = {}) {
        Bullet* bullet = engine::GameObject::CreateTemplate(name)->AddComponent<Bullet>();
        if (tune) tune(bullet->EditTuning());
        return bullet;
    }
    // A copy of the template from the pool, before anyone fired it.
    static Bullet* Copy(Bullet* from, engine::Vector3 position = {}) {
        engine::GameObject* copy = GameWorld::SpawnEffect(from->gameObject(), position, engine::Quaternion::identity, 0);
        return copy ? copy->GetComponent<Bullet>() : nullptr;
    }
    // A copy fired by the owner along `direction`.
    Bullet* Launch(Bullet* from, engine::Vector3 position = {}, engine::Vector3 direction = engine::Vector3::forward,
                   float speed = 0) {
        Bullet* bullet = Copy(from, position);
        if (!bullet) return nullptr;
        bullet->transform()->SetRotation(engine::Quaternion::LookRotation(direction));
        bullet->Reset();
        BulletEntity& core = bullet->Core();
        core.Hot().Owner = owner;
        core.Holder = owner;
        core.SetArea(1);
        core.SetSpeed(speed);
        core.SetBaseSpeed(1);
        bullet->Init();
        return bullet;
    }
    // One frame: the engine's, the entities', and the batched pass of the component bullets when
    // no batch manager of this runtime runs it.
    void Step(float dt = 0.02f) {
        Frame(dt);
        if (BatchBehaviourManager::Instance()) return;
        for (Bullet* bullet : BatchPool<Bullet>::Values()) bullet->OnUpdate();
        for (Bullet* bullet : BatchPool<Bullet>::Values()) bullet->OnLateUpdate();
    }
    void Steps(int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) Step(dt);
    }
    static std::shared_ptr<Game::Weapon::BulletEventTrigger> Trigger(std::string_view json) {
        return Bullet::ToEventTrigger(nullptr, TriggerRow(json));
    }
    static bool Live(const Bullet* bullet) { return bullet && bullet->gameObject()->activeInHierarchy() && bullet->IsAliving(); }
    static int LiveCount(const Bullet* of) {
        int count = 0;
        for (Bullet* bullet : BatchPool<Bullet>::Values()) count += bullet->tuning().Id == of->tuning().Id && bullet->IsAliving();
        return count;
    }
};

}  // namespace bullettest
