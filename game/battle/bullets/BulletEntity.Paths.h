#pragma once
// The path steps and the frame's end that the bullet's own update and the battle's bullet pass both
// take, inline in both.

#include <cmath>

#include "engine/math/Mathf.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/BulletTurns.h"
#include "game/data/StaticDatas.h"

namespace Game::Weapon {

namespace flight {

// The owner's speed stat, 1 without stats.
inline float OwnerSpeed(const Agent* owner) { return owner && owner->StatsInfo ? owner->StatsInfo->speed : 1.0f; }
// The owner's duration stat, 1 without stats.
inline float OwnerDuration(const Agent* owner) { return owner && owner->StatsInfo ? owner->StatsInfo->duration : 1.0f; }

}  // namespace flight

inline engine::Vector3 BulletHot::HelicalMove(engine::Vector3 facing, engine::Vector3 position, engine::Vector3 fallback,
                                              float circle, float speed, float dt, float engineDt) const {
    using engine::Vector3;
    const Vector3 heading = (turns::YawBy(circle) * facing).normalized();
    Vector3 trial = heading * (speed * dt);
    trial.y = 0;
    if (trial.magnitude() == 0) return trial;
    Vector3 radial = position - initHolderPos;
    radial.y = 0;
    if (radial == Vector3::zero) radial = fallback;
    const Vector3 turned = turns::YawBy(Data->turnSpeed * dt) * radial;
    const Vector3 goal = initHolderPos + turned + turned.normalized() * (Data->helicalTightness * speed * engineDt);
    return Vector3(goal.x, position.y, goal.z) - position;
}

inline engine::Vector3 BulletEntity::HelicalMove(engine::Vector3 facing, engine::Vector3 position,
                                                 engine::Vector3 fallback, float circle, float speed, float dt) const {
    return hot_->HelicalMove(facing, position, fallback, circle, speed, dt, EngineDeltaTime());
}

// The move from `from`, unless the bullet is used up and stays; a bullet at the screen edge bounces off it.
inline void BulletEntity::MoveOn(engine::Vector3 from, engine::Vector3 moveDelta) {
    if (!hot_->used || hot_->Data->alwaysMove) {
        engine::Vector3 next = from + moveDelta;
        if ((hot_->rules_ & kHitEdge) && hot_->Data->isHitEdge) ScreenEdgeBounce(moveDelta, next);
        SetFlightPosition(next);
    }
}

// Every frame of every bullet: each source of the pose hands it on where it lies.
inline void BulletEntity::CarryStep() {
    // FlightPosition() and FlightRotation(), with one test of the held pose.
    if (hot_->rules_ & kInstanced) {
        // A turned facing's rotation is made only for effects that move with it.
        if (hot_->rotationOwed_ && !Carrying()) {
            hot_->lastPosition = hot_->_position;
            hot_->lastFacing_ = hot_->_facing;
            hot_->lastRotationOwed_ = true;
            return;
        }
        CarryTo(hot_->_position, InstancedRotation());
    } else if (const HeldPose* pose = CurrentPose()) {
        // The held pose is the object bullet's usual answer here.
        CarryTo(pose->position, pose->rotation);
    } else {
        CarryTo(LiveObjectPosition(), LiveObjectRotation());
    }
}

inline bool BulletEntity::Carrying() const {
    return hot_->carries_ && (!childs.empty() || (followers && !followers->empty()) || (attaches && !attaches->empty()));
}

// By reference, so that the usual frame copies the pose from where it lies straight to the last pose.
// The effects' moves set transforms only, which changes neither the bullet's own pose nor the held one.
inline void BulletEntity::CarryTo(const engine::Vector3& p, const engine::Quaternion& r) {
    // Most bullets carry nothing: no need to turn the last pose around.
    if (Carrying()) CarryEffects(p, r);
    hot_->lastPosition = p;
    hot_->lastRotation = r;
    hot_->lastRotationOwed_ = false;
}

// Once a frame, with the rule bits current.
inline bool BulletEntity::ExpiryStep(float elaspe, const engine::Vector3* position) {
    if ((hot_->rules_ & kDistanceLimit) && !hot_->used && !hot_->waitToDestroy_ &&
        engine::Vector3::Distance(position ? *position : FlightPosition(), initSpawnPos) >= destroyDistance_) {
        ToDestroy(false);
        return true;
    }
    const bool forever = hot_->rules_ & kForever;
    if (!forever && hot_->duration_ > 0) {
        if (elaspe >= (hot_->duration_ * flight::OwnerDuration(hot_->Owner.Get()) + hot_->hitDelay_) * 0.001f) {
            ToDestroy(false);
            return true;
        }
        return false;
    }
    if (hot_->destroyTime_ > 0 && elaspe >= hot_->destroyTime_) {
        ToDestroy(false);
        return true;
    }
    if (!forever && (!(hot_->rules_ & kSpawns) || !hot_->Data->spawnProp || isPropSpawnned) && hot_->duration_ <= 0 && hot_->penetrating_ < 1 &&
        (hot_->pierceCount > 0 || elaspe >= hot_->maxLife) &&
        (engine::Mathf::Approximately(hot_->destroyTime_, 0) || elaspe >= hot_->destroyTime_)) {
        ToDestroy(false);
        return true;
    }
    return false;
}

// The frame's steps after the hits: timed spawns, the update triggers, expiry and the carried effects.
inline void BulletEntity::FrameEnd(float elaspe) {
    // The hits' and turns' events may have changed the record.
    if (hot_->rulesOf_ != hot_->Data.get()) TakeRules();
    if (hot_->rules_ & kSpawns) TimedSpawnStep(elaspe);
    // Most bullets have no trigger that listens every frame.
    if (HasAny(BulletEventPlace::Update, hot_->bulletEventPlace)) DoEventTriggers(BulletEventPlace::Update, nullptr, 0);
    if (hot_->rules_ & kSpawns) HitSpawnStep();

    if (hot_->rulesOf_ != hot_->Data.get()) TakeRules();
    // An object bullet's expiry and carry take one test of the held pose, unless it ended in between
    // (its end may have moved it).
    if (hot_->rules_ & kInstanced) {
        ExpiryStep(elaspe, &hot_->_position);
        CarryStep();
    } else if (const HeldPose* pose = CurrentPose(); pose && !ExpiryStep(elaspe, &pose->position)) {
        CarryTo(pose->position, pose->rotation);
    } else {
        if (!pose) ExpiryStep(elaspe, nullptr);
        CarryStep();
    }
}

}  // namespace Game::Weapon
