#pragma once

#include "game/data/JsonRecord.h"

// The leaderboards of the game.
enum class RankingType { WorldBoss = 0, PropertyScore = 1, MainFightDamage = 2, Chapter = 3, Defense = 4 };
SC_JSON_ENUM(RankingType, WorldBoss, PropertyScore, MainFightDamage, Chapter, Defense)
