#pragma once

#include "game/data/JsonRecord.h"

enum class TroopMoveType : int {
    None = 0,
    FollowPlayer = 1,
    Random = 2,
    Target = 3,
    Fly = 4,
    Stop = 5,
    BaseCamp = 6,
};
// A move type the actor code does not know would leave it without movement: only these are read.
SC_JSON_CLOSED_ENUM(TroopMoveType, None, FollowPlayer, Random, Target, Fly, Stop, BaseCamp)
