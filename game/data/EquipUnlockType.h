/*
 * Numbers three ways to unlock equipment and registers them for JSON.
 */
#pragma once

#include "game/data/JsonRecord.h"

enum class EquipUnlockType : int {
    Quest = 0,
    LoginReward = 1,
    TotalADTimes = 2,
};
SC_JSON_ENUM(EquipUnlockType, Quest, LoginReward, TotalADTimes)
