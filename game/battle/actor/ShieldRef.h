#pragma once
// One entry of an actor's shield list: a component that implements IShield (a weapon), or a shield
// bullet, which is a plain record. Either way the entry reads empty once its shield is gone.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/battle/bullets/BulletRef.h"

class IShield;

class ShieldRef {
public:
    ShieldRef() = default;
    ShieldRef(engine::Component* component) : component_(component) {}
    explicit ShieldRef(Game::Weapon::BulletRef bullet) : bullet_(bullet) {}

    // The live shield, or nullptr once it is gone (or the component is no shield).
    IShield* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    // Whether the entry names this component or this bullet.
    bool Names(const engine::Component* component) const { return component && component_.Get() == component; }
    bool Names(Game::Weapon::BulletRef bullet) const { return bullet.id() != 0 && bullet_ == bullet; }

private:
    engine::Ref<engine::Component> component_;
    Game::Weapon::BulletRef bullet_;
};
