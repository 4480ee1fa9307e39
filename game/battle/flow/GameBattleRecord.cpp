#include "game/battle/flow/GameBattleRecord.h"

void GameBattleRecord::Init(const std::string& battleId, bool usingQuicklyBattle) {
    BattleId = battleId;
    StartedQuick = usingQuicklyBattle;
    SpeedChanges = 0;
    Ended = false;
    EnemiesDied = 0;
    PlayerRelives = 0;
}

void GameBattleRecord::UpdateEnemyDied(int) { ++EnemiesDied; }

void GameBattleRecord::UpdatePlayerRelive(float) { ++PlayerRelives; }

void GameBattleRecord::ChangeBattleSpeed(bool, int) { ++SpeedChanges; }

std::string GameBattleRecord::EndBattle() {
    Ended = true;
    return "{\"BattleId\":\"" + BattleId + "\",\"SpeedChanges\":" + std::to_string(SpeedChanges) + "}";
}
