#pragma once
// The wave spawner of one battle, on the scene object "EnemySpawner". It walks the battle's wave rows
// in order: keeps the live enemies topped up around the hero, queues each row's elites once, runs the
// row's boss wave, hands the row's scripted events on, gives the coin chest at the row's end and moves
// on; after every pass it decides victory, defeat or the revival offer by the map's rule and raises the
// matching flag on the battle world. Every spawn goes through a queue drained a few requests a frame.
// Three routines run on it: the battle watcher, the wave runner and the queue drainer.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/battle/actor/AgentCustomData.h"
#include "game/battle/actor/EnemyGrade.h"
#include "game/battle/spawn/AgentSpawnInfo.h"
#include "game/battle/spawn/BigMapCompleteType.h"
#include "game/battle/spawn/BoxZone.h"
#include "game/battle/spawn/DefenseLevelState.h"
#include "game/battle/spawn/EnemySpawnQueueInfo.h"
#include "game/battle/spawn/MapHyper.h"
#include "game/core/SpareEntries.h"
#include "game/data/MapCategory.h"
#include "game/data/TroopMoveType.h"

class Agent;
class GameWorld;
class IDamageable;
class Unit;
struct BigMapInfo;
struct SpawnEvent;
struct SpawnEventData;

class SurvivalSpawner : public engine::MonoBehaviour {
public:
    // The hero joins the battle's crowd movement and the battle watcher starts; a level state restores
    // a defense level from its completed waves.
    virtual void Init(Agent* hero, std::shared_ptr<BigMapInfo> bigMapInfo,
                      std::optional<DefenseLevelState> levelState = std::nullopt);
    // Leaving: the routines and the crowd stop, the queue empties; a battle left before it was
    // completed is stopped here.
    void ExitBattle();
    // The battle watcher has seen the battle end.
    bool battleCompleted = false;
    void SetSpawningPaused(bool paused) { spawningPaused = paused; }
    bool IsSpawningPaused() const { return spawningPaused; }
    // Resets the time scale and raises the map's defeat flag (the relive screen closing without a
    // revival calls it too).
    void DoDefeat();
    // The start button of the battle panel: the current row's cycle time arrives at once.
    void OnBattleFastStart();
    void OnCycleTimeArrive();

    // ---- Enemy supply and the queue ----
    // Tops the live enemies up to enemyCount around the hero at distance `dist`, then queues the
    // row's elites and empties `eliteIds`, so they come once a row.
    void SpawnKeepEnemyAmount(int enemyCount, const std::vector<int>& enemyIds, std::vector<int>& eliteIds, float dist,
                              const BigMapInfo* mapInfo, const std::vector<int>& eliteSpawnPointIds);
    // False (and nothing queued) when SpawnLimits::kMaxQueued requests already wait.
    bool AddEnemyToWorldQueue(int actorId, engine::Vector3 position, engine::Quaternion rotation, int groupId,
                              EnemyGrade grade, engine::Vector3 target, TroopMoveType moveType, float life,
                              float speedMul, bool isExtra, int uniqueId, AgentCustomData customData, bool isViewTips,
                              bool isObserveActors, IDamageable* firstTarget = nullptr);
    // Every live enemy is destroyed by force (no kill, no drop reward) and the queue emptied.
    void CleanEnemies();
    const EnemySpawnQueue& SpawnQueue() const { return waitoSpawnQueue; }
    // Places up to `limit` queued requests in order (0 or less: all of them), skipping with a logged
    // error any that throws; the drainer calls it at the end of each frame. Returns how many it took.
    int PlaceQueued(int limit);

    // ---- Deaths ----
    // The actor leaves the crowd movement (its handle always, the actor itself when destroyed by
    // force); an enemy killed in play counts as the player's kill, by grade, and any death not by force
    // gives the current row's drop rewards for its troop.
    virtual void OnActorDied(Agent* actor, bool forceDestroy);
    // The end of an actor's death or its forced destruction.
    virtual void OnActorDestroy(Agent* actor);
    virtual void OnActorRelive(Agent* actor);
    // The map's destroyable units as they wake and go; the spawner keeps nothing of them.
    virtual void OnUnitSpawned(Unit*) {}
    virtual void OnUnitDespawned(Unit*) {}

    // ---- What the battle and the panel read ----
    // Seconds of the current row's cycle.
    float CurrentCycleDuration = 0;
    // Seconds the hero has been alive in this battle.
    float CurrentBattleDuration = 0;
    bool IsCurrentCycleFinished = false;
    // Index of the current row.
    int currentCycleCount = 0;
    int PlayerKillCount = 0;
    std::map<EnemyGrade, int> PlayerKillCountByGrade;
    // One more kill of that grade; a grade's first kill takes its entry from those made ahead.
    void CountKill(EnemyGrade grade);
    // Empties the kill counts, keeping their entries for the next battle's first kills, and makes
    // an entry ahead for each grade that has none.
    void ResetKillCounts();
    // Bosses and elites still to be killed (only those two grades are filled).
    std::map<EnemyGrade, int> PotentialEnemyCountByGrade;
    bool IsBossWave = false;
    // The current row has a boss that has not appeared yet.
    bool IsBossWaveReady = false;
    // The enemy warning of the current row has been raised.
    bool firstSpawnEventTips = false;
    engine::Vector3 lastBossDeadPosition;
    std::shared_ptr<const AgentSpawnInfo> currentAgentSpawnInfo;
    std::shared_ptr<BigMapInfo> currentMapInfo;
    bool IsBattleRunning() const { return isBattleStarted; }
    // The battle world's battle duration.
    float BattleDuration() const;
    void SetBattleDuration(float seconds);

    // ---- The outcome ----
    enum class Outcome { None, Victory, Defeat, Relive };
    // What a pass decides from: the map, the counts and the hero.
    struct OutcomeFacts {
        bool defenseMode = false;
        MapCategory category = MapCategory::Main;
        BigMapCompleteType completeType = BigMapCompleteType::Default;
        // The rows have run out in this pass.
        bool cycleFinished = false;
        bool baseCampDestroyed = false;
        // Seconds of battle since the runner started, and the map's limit.
        float elapsed = 0;
        float duration = 0;
        int defeatCount = 0;
        EnemyGrade defeatType = EnemyGrade::None;
        int killCount = 0;
        const std::map<EnemyGrade, int>* killsByGrade = nullptr;
        const std::map<EnemyGrade, int>* potentialByGrade = nullptr;
        // Dead for good: not alive and its death fully reported.
        bool heroDead = false;
        int reliveCount = 0;
        int reliveMax = 1;
    };
    static Outcome DecideOutcome(const OutcomeFacts& facts);

protected:
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // One queued request becomes an actor; the drainer catches what it throws.
    virtual Agent* PlaceRequest(const EnemySpawnQueueInfo& request);
    // ---- Scripted events (SurvivalSpawner.Events.cpp) ----
    // Runs the row's scripted events, then the battle-wide ones, at that cycle time (seconds);
    // finished events leave their lists. Nothing while the row's own list is empty.
    virtual void TryDoEvents(float cycleSeconds);
    // The event's turn at `elapsedMs` of cycle time: the enemy warning, then its due execution;
    // true when it has finished (an event the engine has no data for is finished at once).
    bool ExecuteEvents(float elapsedMs, SpawnEvent& event);
    // One due execution of a running event, then its completion when nothing more is awaited.
    void DoSpawnEvent(SpawnEvent& event, SpawnEventData& data);
    static bool IsSpawnEventFinished(const SpawnEvent& event, const SpawnEventData& data);
    // The current row's own running events, and the battle-wide ones (kept across rows).
    std::vector<std::shared_ptr<SpawnEvent>> spawnEvents;
    std::vector<std::shared_ptr<SpawnEvent>> globalSpawnEvents;

private:
    // The kill counts' entries out of the table (a grade not killed yet). A copied spawner keeps
    // none: they are made again at its battle's start.
    SpareEntries<std::map<EnemyGrade, int>> spareKillCounts;
    // The wave runner's state between its steps.
    struct Runner {
        int cycleCount = 0;
        std::shared_ptr<const AgentSpawnInfo> spawnInfo;
        float totalDuration = 0;
        float secondPerCycle = 0;
        float secondPerSubCycle = 0;
        int enemyCount = 0;
        int bossId = 0;
        bool isWaitSpawnAllFinished = false;
        std::vector<int> eliteIds;
        std::vector<int> eliteSpawnPointIds;
        std::optional<MapHyper> hyper;
        engine::Ref<engine::GameObject> bossArenaGo;
        float battleStartTime = 0;
        float cycelDuration = 0;
        float subCycleStartTime = 0;
        float subCycleCheckTime = 0;
        float lastBossDeadTime = -1;
        float lastPlayerHP = 0;
        bool cycleFinsiehd = false;
        engine::Vector3 bossZonePos;
        BoxZone walkZone;
        engine::Ref<engine::GameObject> bossSpawnTips;
    };

    engine::Routine SpawnTeamActors(std::optional<DefenseLevelState> levelState);
    engine::Routine DoSpawnEnemies(std::optional<DefenseLevelState> levelState);
    engine::Routine SpawnPlaceEnemies();
    engine::Routine BossWaveStart();
    engine::Routine ToVicotry();
    engine::Routine ToDefeat();
    engine::Routine ToRelive();

    static const std::vector<std::shared_ptr<AgentSpawnInfo>>* Rows();
    // Fills the pool from the rows when the spawner is set up: for each troop the rows can bring, as many
    // bodies as one row keeps live at once; the enemies' gems up to the exp-prop bound (or the largest
    // row, if larger); the elites' and bosses' chests and drops, one each for every elite and boss.
    void ReservePools();
    int RowCount() const;
    void LoadRow(int index);
    void ScaleEnemyCount();
    void DistributeRowEvents();
    void NormalStep();
    // True when the boss wave is not yet cleared (the pass then waits for the next physics step).
    bool BossWaveStep();
    void RowEnd(float elapsedSinceCheck);
    void CountdownDisplay();
    void DecideAndAct();
    float SpawnDistance() const;
    Agent* Hero() const;
    // A point on the ring of radius `dist` around the hero's feet.
    engine::Vector3 RingPosition(float dist) const;
    // A point of the hero's walk zone for the hopeless map's spawns, when the map has zones.
    bool HopelessPosition(engine::Vector3& position) const;

    engine::Ref<Agent> hero;
    std::shared_ptr<BigMapInfo> map;
    EnemySpawnQueue waitoSpawnQueue{200};
    Runner runner;
    // Registry room beyond the rows' enemies: the hero, partners and buildings.
    static constexpr std::size_t kHeroSideRoom = 16;
    // The gem kinds an enemy drops, and the props an elite's death drops (a chest, one of each drop list).
    static constexpr int kGemKinds = 3;
    static constexpr int kEliteDropsEach = 3;
    // The log line of a wave's end, and the room kept for it.
    static constexpr std::size_t kWaveEndLineRoom = 320;
    std::string waveEndLine;
    bool isBattleStarted = false;
    bool spawningPaused = false;
    bool exited = false;
    bool subscribed = false;
    engine::RoutineHandle watcherRoutine;
    engine::RoutineHandle runnerRoutine;
    engine::RoutineHandle drainerRoutine;
};
