#pragma once
// A bullet's flight state: what its plain flight reads and writes each frame, as one plain struct (its
// rules and path group, the figures taken from its working record, its placement and move, its clocks
// and speeds, the destroy delay, its owner and record, and the entity it belongs to). The entity
// reaches these fields only through it and keeps the rarer steps' state itself; the bullet pass steps
// the flight states of the filed bullets in registry order, where the registry keeps them (BulletPool.h).

#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/bullets/BulletEntityData.h"
#include "game/battle/bullets/BulletEventPlace.h"
#include "game/battle/bullets/BulletPathType.h"
#include "game/data/StaticDatas.h"

class Agent;

namespace Game::Weapon {

class BulletEntity;

struct BulletHot {
    // None in an empty place of the registry's row.
    BulletEntity* entity = nullptr;
    // Whether it lies in the registry's row, and the id its bullet is filed under there.
    bool filed = false;
    int filedKey = 0;
    std::shared_ptr<BulletEntityData> Data;
    engine::Ref<Agent> Owner;
    engine::Ref<engine::GameObject> gameObject;
    // Which of the frame's rare steps the record may ask for (BulletEntity::Rule), taken from rulesOf_.
    std::uint32_t rules_ = 0;
    BulletPathType path_ = BulletPathType::Forward;
    // The bullet pass's group for the rules taken (BulletPass::GroupOf).
    std::uint8_t passGroup_ = 0;
    bool isLerpToTargetRotation_ = false;
    bool waitToDestroy_ = false;
    bool used = false;
    bool isBraked = false;
    bool isTruning = false;
    // Set while any of the entity's carried lists may hold something.
    bool carries_ = false;
    // The instanced rotation is owed (see _rotation), and the last one (see lastRotation).
    bool rotationOwed_ = false;
    bool lastRotationOwed_ = false;
    const BulletEntityData* rulesOf_ = nullptr;
    float queryRadius_ = 0;
    int queryMask_ = 0;
    float damageInterval_ = 0;
    float destroyTime_ = 0;
    // Seconds left until OnDestroy; -1 while the bullet is alive.
    float DestroyTime = 0;
    float area_ = 0;
    // Milliseconds.
    float duration_ = 0;
    float speed_ = 0;
    float baseSpeed_ = 0;
    float baseTurnSpeed_ = 0;
    float hitDelay_ = 0;
    float overlapsDamageInterval_ = 0;
    int penetrating_ = 0;
    float maxLife = 5;
    float startTime = 0;
    float moveDistance = 0;
    float attackInterval = 0;
    float lastAreaFactor = 1;
    BulletEventPlace bulletEventPlace = BulletEventPlace::None;
    int lastHitCount = 0;
    int pierceCount = 0;
    float trackTime = 0;
    int trackCount = 0;
    // The bullet pass's move of this frame.
    engine::Vector3 move_;
    engine::Vector3 _position;
    // An instanced bullet's facing, its rotation's unit forward (see BulletEntity::InstancedRotation).
    engine::Vector3 _facing = engine::Vector3::forward;
    engine::Vector3 lastFacing_ = engine::Vector3::forward;
    engine::Vector3 lastPosition;
    // While lastRotationOwed_ is set it is LookRotation(lastFacing_), made where the carry reads it.
    engine::Quaternion lastRotation = engine::Quaternion::identity;
    engine::Quaternion _rotation = engine::Quaternion::identity;
    // IDamageable components.
    engine::Ref<engine::Component> Target;
    engine::Ref<engine::Component> AroundTarget;
    engine::Vector3 initHolderPos;

    // An instanced bullet's rotation. A tracking bullet turns the facing and owes the rotation, made
    // from the facing only where one is read; making it leaves the facing as it is, so reads change
    // no flight.
    const engine::Quaternion& InstancedRotation() {
        if (rotationOwed_) {
            _rotation = engine::Quaternion::LookRotation(_facing);
            rotationOwed_ = false;
        }
        return _rotation;
    }
    void SetInstancedRotation(const engine::Quaternion& rotation) {
        _rotation = rotation;
        _facing = rotation * engine::Vector3::forward;
        rotationOwed_ = false;
    }
    // `facing` is a unit vector.
    void TurnFacing(engine::Vector3 facing) {
        _facing = facing;
        rotationOwed_ = true;
    }
    // The helical path's move from `position` (`fallback`: the facing to spiral out along when on the
    // centre), `engineDt` the engine's frame time (BulletEntity.Paths.h).
    engine::Vector3 HelicalMove(engine::Vector3 facing, engine::Vector3 position, engine::Vector3 fallback, float circle,
                                float speed, float dt, float engineDt) const;
    // The circling paths' turn this frame, in degrees, for the owner's speed stat.
    float CircleDegrees(float ownerSpeed, float dt) const {
        return (baseTurnSpeed_ > 0 ? baseTurnSpeed_ : StaticDatas::WeaponRotateSpeed) * speed_ * ownerSpeed * dt;
    }
};

}  // namespace Game::Weapon
