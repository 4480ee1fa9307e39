#pragma once
// The run-time form of a bullet buff: the table row with its effect loaded. A trigger's buff is shared
// by every copy of the trigger; a target that takes it keeps a clone of its own.

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/battle/bullets/BulletBuffAction.h"
#include "game/battle/bullets/BulletBuffType.h"
#include "game/battle/bullets/EffectAnchor.h"

struct BulletBuffData {
    BulletBuffType BuffType = BulletBuffType::None;
    // For damage over time, the damage per tick, filled in when applied.
    int BuffValue = 0;
    float BuffPower = 0;
    float BuffDuration = 3;
    // The effect template, or none.
    engine::Ref<engine::GameObject> BuffEffect;
    ::EffectAnchor EffectAnchor = ::EffectAnchor::Body;
    BulletBuffAction BuffAction = BulletBuffAction::Add;
    // Seconds the buff has run on its target.
    float BuffElaspe = 0;
    // The effect shown on the target.
    engine::Ref<engine::Transform> BuffEffectInst;

    // The same buff, so that a running one is refreshed rather than stacked: equal figures and the same
    // effect template (or templates of the same name; both none counts as the same).
    bool IsSameOf(const BulletBuffData& other) const;
    // The figures and template, not yet run and with no effect shown.
    std::shared_ptr<BulletBuffData> Clone() const;
};
