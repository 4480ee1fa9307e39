#include "game/battle/flow/SurvivalQuestsManager.h"

void SurvivalQuestsManager::OnEnterBattle() {
    inBattle = true;
    totals.Clear();
}

void SurvivalQuestsManager::OnBattleEvent(SurvivalCompleteType type, int id, int value, QuestsOperator op, bool) {
    totals.Apply(type, id, value, op);
}

void SurvivalQuestsManager::OnQuestActivityBattlePass(SurvivalCompleteType type, int value, QuestsOperator op) {
    OnBattleEvent(type, -1, value, op, false);
}

void SurvivalQuestsManager::OnExitBattle() {
    inBattle = false;
    totals.Clear();
}
