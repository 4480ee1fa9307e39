#pragma once

#include "game/data/JsonRecord.h"

// How an actor picks its target.
enum class FindTargetType : int {
    Player = 0,
    BaseOnly = 1,
    MaxDamage = 2,
    Nearest = 3,
    AttackRadius = 4,
    Farthest = 5,
};
SC_JSON_ENUM(FindTargetType, Player, BaseOnly, MaxDamage, Nearest, AttackRadius, Farthest)
