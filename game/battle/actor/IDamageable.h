#pragma once
// Anything a bullet or a damage query can hit: actors, destroyable units and battle props. The
// identity every hit reads is kept here as plain fields, so each implementer carries it the same way.
// Held across frames only through a handle to the implementing component.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "game/battle/actor/EnemyGrade.h"
#include "game/battle/actor/TDamageable.h"
#include "game/battle/bullets/EffectAnchor.h"
#include "game/data/TroopType.h"

class Agent;
class IBullet;
struct BulletBuffData;

class IDamageable {
public:
    virtual ~IDamageable() = default;

    // Identity in the battle; registries, hit records and the hero test use it.
    int UniqueId = 0;
    // Team: 0 friendly, 1 enemy.
    int GroupId = 0;
    // Radius on the ground plane.
    float BodyRadius = 0.5f;
    ::EnemyGrade EnemyGrade = ::EnemyGrade::None;

    // The record's id; 0 without a record.
    virtual int ClassId() const = 0;
    virtual ::TroopType TroopType() const = 0;
    virtual TDamageable DamageableType() const = 0;
    // The actor behind the target, if any.
    virtual Agent* Owner() = 0;
    virtual engine::Vector3 BodyPosition() const = 0;
    virtual engine::Vector3 FeetPosition() const = 0;
    virtual engine::Quaternion Orientation() const = 0;
    // Facing on the ground plane, unit length.
    virtual engine::Vector3 Forward() const = 0;
    virtual bool IsAliving() const = 0;
    // A named anchor point; false (and `anchor` null) when there is none.
    virtual bool GetAnchor(std::string_view name, engine::Transform*& anchor) const = 0;
    virtual bool GetAnchor(EffectAnchor name, engine::Transform*& anchor) const = 0;
    // A bullet hit; returns the damage taken. `bullet` and `buffIds` may be null.
    virtual int OnHurt(Agent* attacker, IBullet* bullet, engine::Vector3 hitPoint, engine::Vector3 hitForce,
                       bool isDrop, bool isFirstTarget, const std::vector<int>* buffIds, bool isTool) = 0;
    virtual void OnKnockback(engine::Vector3 hitForce) = 0;
    // A bullet buff from a trigger; only actors take them.
    virtual void OnBuff(const std::shared_ptr<BulletBuffData>&, Agent* /*attacker*/, IBullet* /*bullet*/) {}
    // Triggers attached by id; only actors carry them.
    virtual void AddEventTriggers(const std::vector<int>& /*triggerIds*/) {}
};
