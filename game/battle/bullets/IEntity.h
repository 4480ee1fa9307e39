#pragma once
// What instanced drawing needs of a thing it draws: its placement, its render group and whether it
// is active. Mesh entities and instanced bullets implement it.

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"

class RenderEntitiyManager;

namespace Game::Weapon {

class IEntity {
public:
    IEntity() = default;
    // A copy is not listed where the original is.
    IEntity(const IEntity&) {}
    IEntity& operator=(const IEntity&) { return *this; }
    // Leaves the instanced drawing if it is still listed there, so the drawing never holds a dead member.
    virtual ~IEntity();

    virtual engine::Vector3 Position() const = 0;
    virtual void SetPosition(engine::Vector3 position) = 0;
    virtual engine::Quaternion Rotation() const = 0;
    virtual void SetRotation(engine::Quaternion rotation) = 0;
    virtual engine::Vector3 Forward() const = 0;
    virtual engine::Vector3 Scale() const = 0;
    virtual int RenderGroupId() const = 0;
    virtual engine::Transform* Root() const = 0;
    virtual bool IsActived() const = 0;

private:
    friend class ::RenderEntitiyManager;
    // Where the instanced drawing lists it, set only while it is listed: the group it joined (which
    // its RenderGroupId may have left since) and its slot there.
    RenderEntitiyManager* renderManager_ = nullptr;
    int renderGroup_ = 0;
    std::uint32_t renderSlot_ = 0;
};

}  // namespace Game::Weapon
