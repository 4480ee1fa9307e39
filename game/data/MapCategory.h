#pragma once

#include "game/data/JsonRecord.h"

// The kind of a map, set on each map record by the table it was loaded from.
enum class MapCategory : int {
    Main = 0,
    Challenge = 1,
    Hopeless = 2,
    WeaponTrial = 3,
    BossParty = 4,
    Expedition = 5,
    WorldBoss = 6,
    Defense = 7,
};
SC_JSON_ENUM(MapCategory, Main, Challenge, Hopeless, WeaponTrial, BossParty, Expedition, WorldBoss, Defense)
