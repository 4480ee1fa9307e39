#pragma once
// The scripted spawn events and the defense level of one battle: the watched events with their
// state (waiting, doing, finished), the counting that starts and finishes them, the record of dead
// actors for observed events, the health bars of bosses and buildings, building wrecks, marker
// animations, the map's doors, the waves' start and end, the base camp's fall and the coin chest.
// Set up by Init for each battle and cleared by Release. Main thread only.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/battle/flow/ConditionTotals.h"
#include "game/data/QuestConditionInfo.h"
#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"

struct AgentSpawnInfo;
struct BigMapInfo;
struct SpawnEvent;
struct SpawnEventData;
struct SurvivalRewardInfo;
class Agent;
class IDamageable;

class SpawnEventSystem {
public:
    // ---- The battle ----
    static void Init(const BigMapInfo& bigMapInfo);
    // Leaving the battle; the watched events and their data stay until the next Init.
    static void Release();

    // ---- Defense prices ----
    // The building price discount of the battle's defense skills.
    static inline float BuildingMakeDiscount = 0;
    // Re-applies the battle controller's current building discount (0 without a controller) to the
    // defense level's buyers.
    static void RefreshResourcePrices();
    static void ResetStates();
    // The map's home tile exists: its doors are recorded and hidden.
    static void OnMapLoaded();
    // The defense score of the battle for its record; empty outside a defense map.
    static std::string OnBattleEnd();
    static bool IsInited();
    static bool IsDefenseMode();

    // ---- Counting ----
    // One counted battle event: every watched event takes it into its triggers while waiting (and
    // starts when all hold) or its completions while doing (and finishes when all hold). A count
    // raised by an event's own actions cannot start or finish that event again.
    static void Check(SurvivalCompleteType type, int id, float value, QuestsOperator op);
    // The counts the damage of a hero's bullet makes, in the order they are made.
    static constexpr std::array<std::pair<SurvivalCompleteType, QuestsOperator>, 3> kDamageDealtCounts{{
        {SurvivalCompleteType::CumulativeDamage, QuestsOperator::Add},
        {SurvivalCompleteType::DamagePerSecond, QuestsOperator::Add},
        {SurvivalCompleteType::OneHitDamage, QuestsOperator::Max},
    }};
    // Those totals at once, when no spawn event watches the counts; false, with nothing counted, when
    // one does.
    static bool CountDamageUnwatched(float damage);
    // Counts one condition list of an event's data; true when all of it holds.
    static bool CheckOne(const std::vector<QuestConditionInfo>& conditions, SpawnEventData& data,
                         SurvivalCompleteType type, int id, float value, QuestsOperator op);
    // Every count of the battle by (type, id), whether or not an event watched it.
    static const ConditionTotals& CheckedTotals();

    // ---- The watched events ----
    // The wave row being run; set by the wave spawner at each row it loads.
    static inline std::shared_ptr<const AgentSpawnInfo> currentAgentSpawnInfo;
    // Rebuilds the watched list: the row's events followed by the global ones, each numbered by its
    // place (its Idx) and registered in turn, so counts raised while one starts reach only those
    // before it. An event without triggers starts at once. A global event that stays watched keeps
    // its state, progress and executions.
    static void UpdateSpawnEvents(const std::vector<std::shared_ptr<SpawnEvent>>& rowEvents,
                                  const std::vector<std::shared_ptr<SpawnEvent>>& globalEvents);
    static const std::vector<std::shared_ptr<SpawnEvent>>& WatchedSpawnEvents();
    // The runtime data of the watched event at that Idx; none when there is no such event.
    static SpawnEventData* GetSpawnEventData(int idx);
    // Doing (or without data); finished (or without data).
    static bool IsSpawnEventTriggered(const SpawnEvent& event);
    static bool IsSpawnEventFinished(const SpawnEvent& event);
    // Waiting -> doing: the start actions run. Doing -> finished: the finish actions run.
    static void TriggerSpawnEvent(const SpawnEvent& event, SpawnEventData& data);
    static void CompleteSpawnEvent(const SpawnEvent& event, SpawnEventData& data);
    // Finishes the event by its Idx; logs when it has no data.
    static void TriggerCompleteEvent(const SpawnEvent& event);

    // ---- Actors ----
    static void OnActorSpawned(Agent* actor);
    static void OnActorHurt(Agent* actor);
    static void OnActorDied(Agent* actor, bool fromDestroy);
    static void OnActorRelive(Agent* actor);
    // Dead (and not revived) in this battle, by unique id.
    static bool IsActorDead(int uniqueId);
    static void AddActorUniqueIdToData(int uniqueId, SpawnEventData& data);

    // ---- Health bars, wrecks and markers ----
    // What the battle panel gives the bars; installed by the panel while it lives.
    struct Links {
        // A bar made from the template under the panel's tip root; none without a panel.
        std::function<engine::GameObject*(engine::GameObject* barTemplate)> NewHPBar;
        // The bar shows the actor with that health.
        std::function<void(engine::GameObject& bar, Agent* actor, float hp, float maxHp)> SetHP;
        // The bar follows its target; false when the target is no longer valid.
        std::function<bool(engine::GameObject& bar)> UpdateHPBar;
    };
    static inline Links links;
    static void ShowHPBar(Agent* actor);
    static void RemoveHPBar(int uniqueId);
    static bool HasHPBar(int uniqueId);
    // The wreck shown where a building was destroyed in play; none when its template is missing.
    static engine::GameObject* GetDestroyedBuildingObject(int uniqueId);
    static bool IsBuildingDestroyed(int uniqueId);
    // A marker made from the template at the position, turning and bobbing until removed.
    static engine::GameObject* AddCursor(engine::GameObject* prefab, engine::Vector3 position);
    static void RemoveCursor(engine::GameObject* cursor);
    static int ActiveCursorCount();

    // ---- Doors ----
    // Records every door's position and hides it.
    static void CloseDoors();
    // The position a door had when the map was loaded.
    static bool GetDoorPosition(int key, engine::Vector3& position);

    // ---- Waves ----
    // A wave's cycle time arrived / the wave is over (after the spawner has set the world's wave
    // count). Both show the wave counter; the defense buyers, panels and the level save hook in here
    // once they exist.
    static void OnWaveStart();
    static void OnWaveEnd();
    static bool IsWaveStart();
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

    // ---- Resources of bullet triggers ----
    // One produced item of the building: a coin bag the hero takes at once, or a prop dropped in front
    // of it (a resource block goes onto the hero's stack).
    static void SpawnResource(Agent* building, const SurvivalRewardInfo& reward, bool sendPickTriggers);
    // A resource-block target with values[0] above 0: one block of its kind for the holder, without
    // pick triggers.
    static void DoPickCount(Agent* holder, const std::vector<int>* values, IDamageable* target);
    // values [actor id, per use, most alive]: that many actors in the holder's group, each in place of
    // a live wood block (first) or tree, which goes; they join `cachedAgents`.
    static void DoSummonFromResource(Agent* holder, const std::vector<int>* values,
                                     std::vector<engine::Ref<Agent>>& cachedAgents);
    // An actor rising out of the ground at the position with an unlock effect; none when it could not
    // be made (logged).
    static Agent* SpawnEnemyAtPosition(int actorId, engine::Vector3 position, engine::Quaternion rotation, int groupId);
    // The repair of a destroyed building ends: effect, revival at full health, its wreck gone.
    static void DoBuildingRepair(Agent* building, engine::Vector3 position);
    // Where picked coin bags fly; none outside a battle.
    static engine::Transform* CoinPickTarget();

    // ---- Steps ----
    // Each physics step of a running battle; the defense runtime runs here once it exists.
    static void DoUpdate();
    // After each frame while the hero lives: the health bars follow their targets.
    static void DoLateUpdate();
};
