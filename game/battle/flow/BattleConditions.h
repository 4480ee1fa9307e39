#pragma once
// One counted battle event of the hero's doing goes to the spawn events and, while they are switched
// on, to the in-battle achievements: both watch the same kills, hits, heals, picks and moves.

#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"

class BattleConditions {
public:
    static void Count(SurvivalCompleteType type, int id, float value, QuestsOperator op);
};
