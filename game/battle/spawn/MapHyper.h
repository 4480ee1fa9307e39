#pragma once

#include "game/data/JsonRecord.h"

// One set of difficulty modifiers of a map. A factor left out of the row is neutral (1), so that it
// leaves the map unchanged rather than stopping or zeroing its actors.
struct MapHyper {
    // Seconds.
    int TimeLimit = 0;
    float PlayerPxSpeed = 1;
    float EnemySpeed = 1;
    float EnemyHealth = 1;
};
SC_JSON_RECORD(MapHyper, TimeLimit, PlayerPxSpeed, EnemySpeed, EnemyHealth)
