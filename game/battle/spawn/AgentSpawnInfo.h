#pragma once
// One wave row of a spawn table; the row index is the wave index. The scripted spawn events of a row
// come with the spawn-event engine.

#include <vector>

#include "game/data/JsonRecord.h"

struct AgentSpawnInfo {
    int Idx = 0;
    // Live enemies to keep.
    int Amount = 0;
    // Milliseconds between top-ups.
    int Interval = 0;
    // Milliseconds of the row's cycle.
    int Duration = 0;
    std::vector<int> ActorIds;
    // 0 or less: no boss.
    int Boss = 0;
    std::vector<int> EliteIds;
    // Seconds without top-ups at the start of the cycle.
    float Delay = 0;
    float AttackPower = 0;
    float HPPower = 0;
    std::vector<int> Coins;
};
SC_JSON_RECORD(AgentSpawnInfo, Idx, Amount, Interval, Duration, ActorIds, Boss, EliteIds, Delay, AttackPower, HPPower,
               Coins)
