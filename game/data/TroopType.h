#pragma once

#include "game/data/JsonRecord.h"

// Kind of actor, as flags; every kind but None and Normal is a building.
enum class TroopType : int {
    None = 0,
    Normal = 2,
    BaseCamp = 4,
    Tower = 8,
    Factory = 16,
    Resource = 32,
    Player = 64,
};
SC_JSON_ENUM(TroopType, None, Normal, BaseCamp, Tower, Factory, Resource, Player)
