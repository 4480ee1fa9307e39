#pragma once
// The battle quests' recorder. So far the totals it is told per (type, id) for the battle in progress;
// the quests themselves and their saving come with the battle quests.

#include <map>
#include <utility>

#include "game/battle/flow/ConditionTotals.h"
#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"

class SurvivalQuestsManager {
public:
    static void OnEnterBattle();
    static void OnBattleEvent(SurvivalCompleteType type, int id, int value, QuestsOperator op, bool sync);
    static void OnQuestActivityBattlePass(SurvivalCompleteType type, int value, QuestsOperator op);
    static void OnExitBattle();

    static bool InBattle() { return inBattle; }
    // The battle's totals by (type, id).
    static const std::map<std::pair<SurvivalCompleteType, int>, int>& Totals() { return totals.All(); }

private:
    static inline bool inBattle = false;
    static inline ConditionTotals totals;
};
