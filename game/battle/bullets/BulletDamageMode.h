#pragma once

#include "game/data/JsonRecord.h"

// How a bullet picks what it damages.
enum class BulletDamageMode : int {
    Auto = 0,
    Random = 1,
    LightLine = 2,
};
SC_JSON_ENUM(BulletDamageMode, Auto, Random, LightLine)
