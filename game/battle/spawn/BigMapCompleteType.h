/*
 * Numbers the ways a map can be won and lists the same names for JSON, so both lists change
 * together.
 */
#pragma once

#include "game/data/JsonRecord.h"

// The victory rule of a map.
enum class BigMapCompleteType {
    Default = 0,
    DefeatCount = 1,
    SurviveDuration = 2,
    EliteHunt = 3,
    BossHunt = 4,
    AllBossesHunt = 5,
    TimedDefeatCount = 6,
    TimedTypeHunt = 7,
};
SC_JSON_ENUM(BigMapCompleteType, Default, DefeatCount, SurviveDuration, EliteHunt, BossHunt, AllBossesHunt,
             TimedDefeatCount, TimedTypeHunt)
