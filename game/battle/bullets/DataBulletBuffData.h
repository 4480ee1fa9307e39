#pragma once

#include <string>

#include "game/battle/bullets/BulletBuffAction.h"
#include "game/battle/bullets/BulletBuffType.h"
#include "game/battle/bullets/EffectAnchor.h"
#include "game/data/JsonRecord.h"

// One row of the bullet buff table.
struct DataBulletBuffData {
    BulletBuffType BuffType = BulletBuffType::None;
    int BuffValue = 0;
    float BuffPower = 0;
    // Seconds; negative never expires.
    float BuffDuration = 3;
    // Resource path of the buff's effect.
    std::string BuffEffect;
    ::EffectAnchor EffectAnchor = ::EffectAnchor::Body;
    BulletBuffAction BuffAction = BulletBuffAction::Add;
};
SC_JSON_RECORD(DataBulletBuffData, BuffType, BuffValue, BuffPower, BuffDuration, BuffEffect, EffectAnchor, BuffAction)
