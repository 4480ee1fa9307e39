#pragma once

#include <string>

#include "game/data/JsonRecord.h"

// One chest of "Datas/InBattleAchievementChestData", in the order they fill.
struct InBattleAchievementChestData {
    // The score that fills this chest.
    int Score = 0;
    std::string IconPath;
};
SC_JSON_RECORD(InBattleAchievementChestData, Score, IconPath)
