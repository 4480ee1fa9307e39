#pragma once
// The path steps that the bullet's own update and the battle's bullet pass both take, inline in both.

#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/BulletTurns.h"
#include "game/data/StaticDatas.h"

namespace Game::Weapon {

namespace flight {

// The owner's speed stat, 1 without stats.
inline float OwnerSpeed(const Agent* owner) { return owner && owner->StatsInfo ? owner->StatsInfo->speed : 1.0f; }

}  // namespace flight

inline float BulletEntity::CircleDegrees(float ownerSpeed, float dt) const {
    return (baseTurnSpeed_ > 0 ? baseTurnSpeed_ : StaticDatas::WeaponRotateSpeed) * speed_ * ownerSpeed * dt;
}

inline engine::Vector3 BulletEntity::HelicalMove(engine::Vector3 facing, engine::Vector3 position,
                                                 engine::Vector3 fallback, float circle, float speed, float dt) const {
    using engine::Vector3;
    const Vector3 heading = (turns::YawBy(circle) * facing).normalized();
    Vector3 trial = heading * (speed * dt);
    trial.y = 0;
    if (trial.magnitude() == 0) return trial;
    Vector3 radial = position - initHolderPos;
    radial.y = 0;
    if (radial == Vector3::zero) radial = fallback;
    const Vector3 turned = turns::YawBy(Data->turnSpeed * dt) * radial;
    const Vector3 goal =
        initHolderPos + turned + turned.normalized() * (Data->helicalTightness * speed * EngineDeltaTime());
    return Vector3(goal.x, position.y, goal.z) - position;
}

}  // namespace Game::Weapon
