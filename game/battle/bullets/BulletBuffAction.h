#pragma once

#include "game/data/JsonRecord.h"

// How a buff's power combines with the value already in force.
enum class BulletBuffAction : int {
    Add = 0,
    Max = 1,
};
SC_JSON_ENUM(BulletBuffAction, Add, Max)
