/*
 * Passes one counted event to the spawn events, and before that to the achievements while their
 * switch is on.
 */
#include "game/battle/flow/BattleConditions.h"

#include "game/battle/flow/InBattleAchievementSystem.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/data/StaticDatas.h"

void BattleConditions::Count(SurvivalCompleteType type, int id, float value, QuestsOperator op) {
    if (StaticDatas::IsBattleAchievementOpen) InBattleAchievementSystem::Check(type, id, value, op);
    SpawnEventSystem::Check(type, id, value, op);
}
