#pragma once
// One counted battle event of the hero's doing goes to the spawn events and, while they are switched
// on, to the in-battle achievements: both watch the same kills, hits, heals, picks and moves.

#include "game/battle/flow/InBattleAchievementSystem.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/data/QuestsOperator.h"
#include "game/data/StaticDatas.h"
#include "game/data/SurvivalCompleteType.h"

class BattleConditions {
public:
    // Inline: every hit of the hero counts three.
    static void Count(SurvivalCompleteType type, int id, float value, QuestsOperator op) {
        if (StaticDatas::IsBattleAchievementOpen) InBattleAchievementSystem::Check(type, id, value, op);
        SpawnEventSystem::Check(type, id, value, op);
    }
    // The counts of damage the hero's bullet deals; in one call while nothing but the totals listens.
    static void CountDamageDealt(float damage) {
        if (!StaticDatas::IsBattleAchievementOpen && SpawnEventSystem::CountDamageUnwatched(damage)) return;
        for (const auto& [type, op] : SpawnEventSystem::kDamageDealtCounts) Count(type, -1, damage, op);
    }
};
