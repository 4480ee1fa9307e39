#pragma once
// The run-time form of a bullet buff: the table row with its effect loaded. The buff handling of the
// actors (elapsed time, the shown effect instance) comes with the actors' bullet buffs.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/bullets/BulletBuffAction.h"
#include "game/battle/bullets/BulletBuffType.h"
#include "game/battle/bullets/EffectAnchor.h"

struct BulletBuffData {
    BulletBuffType BuffType = BulletBuffType::None;
    int BuffValue = 0;
    float BuffPower = 0;
    float BuffDuration = 3;
    // The effect template, or none.
    engine::Ref<engine::GameObject> BuffEffect;
    ::EffectAnchor EffectAnchor = ::EffectAnchor::Body;
    BulletBuffAction BuffAction = BulletBuffAction::Add;
};
