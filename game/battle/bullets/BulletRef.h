#pragma once
// A handle to a bullet that outlives calls. Bullets are plain records reused from a free list, so a
// pointer could name the next life of the entity: the handle keeps the id of the life it was made
// for and reads empty once that life has ended. An entity of the free list lives as long as the
// process and is checked directly; any other is looked up in the registry of live bullets. A
// component bullet's entity is held through its component, for the use it was made in.

#include "engine/object/Ref.h"

namespace Game::Weapon {

class Bullet;
class BulletEntity;

class BulletRef {
public:
    BulletRef() = default;
    explicit BulletRef(const BulletEntity* bullet);

    // The bullet of that life while it is registered; nullptr once it has ended or been reused.
    BulletEntity* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    // The life's id, even after it has gone; 0 for an empty handle.
    int id() const { return id_; }

    friend bool operator==(const BulletRef& a, const BulletRef& b) {
        return a.id_ == b.id_ && a.component_ == b.component_ && a.life_ == b.life_;
    }
    void Reset() { *this = BulletRef(); }

private:
    int id_ = 0;
    // Set only for entities of the free list, which are never freed.
    BulletEntity* entity_ = nullptr;
    // Set only for the entity of a component bullet, with the use it was made in.
    engine::Ref<Bullet> component_;
    int life_ = 0;
};

}  // namespace Game::Weapon
