#pragma once
// What instanced drawing needs of a thing it draws: its placement, its render group and whether it
// is active. Mesh entities and instanced bullets implement it.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"

namespace Game::Weapon {

class IEntity {
public:
    virtual ~IEntity() = default;

    virtual engine::Vector3 Position() const = 0;
    virtual void SetPosition(engine::Vector3 position) = 0;
    virtual engine::Quaternion Rotation() const = 0;
    virtual void SetRotation(engine::Quaternion rotation) = 0;
    virtual engine::Vector3 Forward() const = 0;
    virtual engine::Vector3 Scale() const = 0;
    virtual int RenderGroupId() const = 0;
    virtual engine::Transform* Root() const = 0;
    virtual bool IsActived() const = 0;
};

}  // namespace Game::Weapon
