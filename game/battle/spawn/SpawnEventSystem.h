#pragma once
// The scripted spawn events and the defense level of one battle. So far the battle's set-up and
// release around them, the condition totals the battle reports and the record of dead actors; the
// events themselves, their conditions and the defense runtime come with their rules.

#include <string>

#include "game/battle/flow/ConditionTotals.h"
#include "game/core/FlatIntMap.h"
#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"
#include "game/data/TroopType.h"

struct BigMapInfo;
class Agent;

class SpawnEventSystem {
public:
    static void Init(const BigMapInfo& bigMapInfo);
    static void Release();
    // The defense score of the battle for its record; empty outside a defense map.
    static std::string OnBattleEnd();

    static bool IsInited() { return inited; }

    // One counted battle event. Until the events' own conditions exist, the battle's totals are kept
    // by (type, id): Add sums, Max keeps the larger, Replace overwrites.
    static void Check(SurvivalCompleteType type, int id, int value, QuestsOperator op) {
        totals.Apply(type, id, value, op);
    }
    static const ConditionTotals& CheckedTotals() { return totals; }

    // Actors entering, hurt, dying and revived; the bars and buildings of the defense map hook in here
    // once they exist.
    static void OnActorSpawned(Agent* actor);
    static void OnActorHurt(Agent* actor);
    static void OnActorDied(Agent* actor, bool fromDestroy);
    static void OnActorRelive(Agent* actor);
    // Dead actors of the battle by unique id, with their troop type.
    static bool IsActorDead(int uniqueId) { return deadActorUniqueDict.Contains(uniqueId); }

private:
    static inline bool inited = false;
    static inline int mapId = 0;
    static inline ConditionTotals totals;
    static inline FlatIntMap<TroopType> deadActorUniqueDict;
};
