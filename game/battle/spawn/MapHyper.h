#pragma once

#include "game/data/JsonRecord.h"

// One set of difficulty modifiers of a map. A factor left out of the row is neutral, so that it
// leaves the map unchanged rather than stopping or zeroing its actors.
struct MapHyper {
    bool IsUnlocked = false;
    // Seconds.
    int TimeLimit = 0;
    int ClockSpeed = 1;
    float PlayerPxSpeed = 1;
    float EnemySpeed = 1;
    float GoldMultiplier = 0;
    float EnemyHealth = 1;
    int LuckBonus = 0;
    // Factor on each wave's minimum of enemies, rounded down.
    float EnemyMinimumMul = 1;
    bool IsAutoPickCoin = false;
};
SC_JSON_RECORD(MapHyper, IsUnlocked, TimeLimit, ClockSpeed, PlayerPxSpeed, EnemySpeed, GoldMultiplier, EnemyHealth,
               LuckBonus, EnemyMinimumMul, IsAutoPickCoin)
