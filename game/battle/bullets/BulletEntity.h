#pragma once
// A bullet held as a plain record, not an engine component: the battle object manager moves every
// enabled one once a frame. Enabling files it in BatchPool<BulletEntity> under its UniqueId;
// disabling takes it out. So far the registry side; the flight and hit rules come with the bullets.

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/bullets/BulletEntityData.h"
#include "game/core/BatchPool.h"
#include "game/core/IBatchItem.h"

namespace Game::Weapon {

class BulletEntity : public IBatchItem {
public:
    BulletEntity() : UniqueId(_uniqueId++) {}
    BulletEntity(const BulletEntity&) = delete;
    BulletEntity& operator=(const BulletEntity&) = delete;
    // The registry holds plain pointers: a bullet never outlives its entry.
    ~BulletEntity() override { SetEnabled(false); }

    std::shared_ptr<BulletEntityData> Data;
    // Seconds left until OnDestroy; negative while no delayed destruction is pending.
    float DestroyTime = 0;
    const int UniqueId;
    // Its own visual object, or for an instanced bullet its data's template; may be missing.
    engine::Ref<engine::GameObject> gameObject;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value) {
        if (value == _enabled) return;
        _enabled = value;
        if (value) {
            BatchPool<BulletEntity>::Register(this);
        } else {
            BatchPool<BulletEntity>::Unregister(this);
        }
    }

    int BatchId() const override { return UniqueId; }
    void ForceDespawn() override { OnDestroy(); }

    // One frame of flight.
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    // Ends the bullet: it leaves the registry at once.
    virtual void OnDestroy() { SetEnabled(false); }

private:
    static inline int _uniqueId = 1;
    bool _enabled = false;
};

}  // namespace Game::Weapon
