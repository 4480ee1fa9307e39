/*
 * Numbers the quest stages; in-battle achievements start at Doing and end at Rewarded.
 */
#pragma once

#include "game/data/JsonRecord.h"

enum class QuestsState : int {
    Unaccept = 0,
    Doing = 1,
    Finished = 2,
    Rewarded = 3,
    Gotted = 4,
};
SC_JSON_ENUM(QuestsState, Unaccept, Doing, Finished, Rewarded, Gotted)
