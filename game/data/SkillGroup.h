/*
 * Numbers the four skill groups and registers them for JSON.
 */
#pragma once

#include "game/data/JsonRecord.h"

enum class SkillGroup : int {
    Player = 0,
    Tower = 1,
    Res = 2,
    Super = 3,
};
SC_JSON_ENUM(SkillGroup, Player, Tower, Res, Super)
