#pragma once
// The saved picture of a defense level, as far as the wave spawner restores from it; buildings,
// props, doors and the hero's state come with the level save.

#include "game/data/JsonRecord.h"

struct DefenseLevelState {
    int MapId = 0;
    // Waves completed, and so the index of the row to run next; 0 or less counts as no record.
    int Wave = 0;
    // Seconds.
    float TotalBattleDuration = 0;
    int PlayerKillCount = 0;
};
SC_JSON_RECORD(DefenseLevelState, MapId, Wave, TotalBattleDuration, PlayerKillCount)
