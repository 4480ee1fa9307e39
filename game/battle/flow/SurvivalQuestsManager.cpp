#include "game/battle/flow/SurvivalQuestsManager.h"

#include <algorithm>

void SurvivalQuestsManager::OnEnterBattle() {
    inBattle = true;
    totals.clear();
}

void SurvivalQuestsManager::OnBattleEvent(SurvivalCompleteType type, int id, int value, QuestsOperator op, bool) {
    int& total = totals[{type, id}];
    switch (op) {
        case QuestsOperator::Add: total += value; break;
        case QuestsOperator::Max: total = std::max(total, value); break;
        case QuestsOperator::Replace: total = value; break;
    }
}

void SurvivalQuestsManager::OnQuestActivityBattlePass(SurvivalCompleteType type, int value, QuestsOperator op) {
    OnBattleEvent(type, -1, value, op, false);
}

void SurvivalQuestsManager::OnExitBattle() {
    inBattle = false;
    totals.clear();
}
