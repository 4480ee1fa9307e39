/*
 * Numbers the kinds of bullet buff; None is where a BulletBuffData starts out.
 */
#pragma once

#include "game/data/JsonRecord.h"

enum class BulletBuffType : int {
    None = 0,
    Speed = 1,
    Freeze = 2,
    Stealth = 3,
    DOT = 4,
    CritPower = 5,
    Confusion = 6,
};
SC_JSON_ENUM(BulletBuffType, None, Speed, Freeze, Stealth, DOT, CritPower, Confusion)
