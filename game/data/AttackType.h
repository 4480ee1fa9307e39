/*
 * Tells melee from ranged attacks by fixed numbers, listed for JSON.
 */
#pragma once

#include "game/data/JsonRecord.h"

enum class AttackType : int {
    Melee = 0,
    Ranged = 1,
};
SC_JSON_ENUM(AttackType, Melee, Ranged)
