#pragma once

#include "game/data/JsonRecord.h"

// Grade of an enemy, set by the spawner before the actor is initialised.
enum class EnemyGrade : int {
    All = -1,
    None = 0,
    Normal = 1,
    Elite = 2,
    Boss = 4,
};
SC_JSON_ENUM(EnemyGrade, All, None, Normal, Elite, Boss)
