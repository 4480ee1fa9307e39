#pragma once

#include "game/data/JsonRecord.h"

// One set of difficulty modifiers of a map.
struct MapHyper {
    // Seconds.
    int TimeLimit = 0;
    float PlayerPxSpeed = 0;
    float EnemySpeed = 0;
    float EnemyHealth = 0;
};
SC_JSON_RECORD(MapHyper, TimeLimit, PlayerPxSpeed, EnemySpeed, EnemyHealth)
