#pragma once
// The in-battle achievements. So far the battle events they are told, as totals by (type, id) for the
// battle in progress; the achievements, their chests and rewards come with their rules.

#include "game/battle/flow/ConditionTotals.h"
#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"

class InBattleAchievementSystem {
public:
    // Its tables are loaded with the game data; the system's own containers come with its rules.
    static void LoadStaticDatas() {}

    static void Check(SurvivalCompleteType type, int id, int value, QuestsOperator op) {
        totals.Apply(type, id, value, op);
    }
    static const ConditionTotals& Totals() { return totals; }
    static void Clear() { totals.Clear(); }

private:
    static inline ConditionTotals totals;
};
