#pragma once
// The scripted spawn events and the defense level of one battle. So far the battle's set-up and
// release around them, the condition totals the battle reports, the record of dead actors, the list
// of watched events the wave spawner hands in, the waves' start and end, the base camp's fall and the
// coin chest; the events' execution, their conditions and the defense runtime come with their rules.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/battle/spawn/SpawnEventData.h"

#include "game/battle/flow/ConditionTotals.h"
#include "game/core/FlatIntMap.h"
#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"
#include "game/data/TroopType.h"

struct AgentSpawnInfo;
struct BigMapInfo;
struct SpawnEvent;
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

    // ---- Waves ----
    // The wave row being run; set by the wave spawner at each row it loads.
    static inline std::shared_ptr<const AgentSpawnInfo> currentAgentSpawnInfo;
    // Rebuilds the watched list: the row's events followed by the global ones, each numbered by its
    // place (its Idx) and given a fresh waiting state.
    static void UpdateSpawnEvents(const std::vector<std::shared_ptr<SpawnEvent>>& rowEvents,
                                  const std::vector<std::shared_ptr<SpawnEvent>>& globalEvents);
    static const std::vector<std::shared_ptr<SpawnEvent>>& WatchedSpawnEvents() { return spawnEvents; }
    static const SpawnEventData* GetSpawnEventData(int idx) {
        const auto found = spawnEventDataDict.find(idx);
        return found == spawnEventDataDict.end() ? nullptr : &found->second;
    }
    // A wave's cycle time arrived / the wave is over (after the spawner has set the world's wave
    // count). Both show the wave counter; the defense buyers, panels and the level save hook in here
    // once they exist.
    static void OnWaveStart();
    static void OnWaveEnd();
    static bool IsWaveStart() { return isWaveStart; }
    // The skill-group choice after a wave. No survival screen makes that choice yet, so it ends at
    // once rather than wait for a pick that never comes; the defense skill choice hooks in here.
    static engine::Routine DoWaveSkillRewards(std::shared_ptr<const AgentSpawnInfo> row);
    // A defense battle is lost: a wave has ended and the base camp group, once made, is empty.
    static bool IsBaseCampDestroyed();
    // A coin bag worth a draw from [minCoins, maxCoins] on the ground near the position, with a tip;
    // nothing when the bag's prop row is missing.
    static void SpawnCoinChest(engine::Vector3 position, int minCoins, int maxCoins);
    static constexpr int CoinBagPropId = 810;
    // The battle panel's wave counter (wave, total waves), installed by the panel while it lives.
    static inline std::function<void(int, int)> ShowCurrentWave;
    // Each physics step and after each frame of a running battle; the events' conditions and the
    // defense runtime run here once they exist.
    static void DoUpdate() {}
    static void DoLateUpdate() {}

private:
    static void ShowWaveCounter();
    static inline bool isWaveStart = false;
    static inline std::vector<std::shared_ptr<SpawnEvent>> spawnEvents;
    static inline std::map<int, SpawnEventData> spawnEventDataDict;
    static inline bool inited = false;
    static inline int mapId = 0;
    static inline ConditionTotals totals;
    static inline FlatIntMap<TroopType> deadActorUniqueDict;
};
