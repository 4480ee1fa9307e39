#pragma once
// One wave row of a spawn table; the row index is the wave index. Times marked ms are milliseconds,
// the others seconds.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/battle/flow/SurvivalRewardInfo.h"
#include "game/data/JsonRecord.h"

struct SpawnEvent;

struct AgentSpawnInfo {
    int Idx = 0;
    // Live enemies to keep.
    int Amount = 0;
    // ms between top-ups.
    int Interval = 0;
    // ms of the row's cycle; also the boss's time limit with TimerBoss and the countdown of rows that
    // wait for their events.
    int Duration = 0;
    // Each top-up draws from them.
    std::vector<int> ActorIds;
    // 0 or less: no boss.
    int Boss = 0;
    // Queued once per row.
    std::vector<int> EliteIds;
    // Anchors for the elites, by the same index.
    std::vector<int> EliteSpawnPointIds;
    // Absent and empty differ: a row without the list leaves the previous row's events watched.
    // Shared, since the spawn-event engine numbers them.
    std::optional<std::vector<std::shared_ptr<SpawnEvent>>> SpawnEvents;
    bool CanSpawnEnemysInBossWave = false;
    // The boss wave ends when Duration has run out.
    bool TimerBoss = false;
    // Every enemy is cleared when this row is loaded as the next.
    bool ForceClearEnemies = false;
    // No boss marker and no warning wait; with an arena map the boss keeps to the hero's zone.
    bool IgnoreBossZone = false;
    // No top-up before this much cycle time.
    float Delay = 0;
    // Wait between clearing the field and the boss's appearance.
    float BossDelay = 0;
    // The row ends when its own events have finished rather than at Duration.
    bool IsWaitSpawnAllFinished = false;
    // Multipliers of the actors the row's events spawn (0 or less is 1; both: none at all).
    float AttackPower = 0;
    float HPPower = 0;
    // The same for the defense buildings placed during the row.
    float BuildingAttackPower = 0;
    float BuildingHPPower = 0;
    std::optional<std::vector<SurvivalRewardInfo>> SkillRewards;
    // Exactly two entries: the inclusive range of the coin chest at the row's end.
    std::vector<int> Coins;
    // By troop id: what an actor of it gives when it dies (not by force) while this row is current.
    std::map<int, std::vector<SurvivalRewardInfo>> DropRewards;
};
SC_JSON_RECORD(AgentSpawnInfo, Idx, Amount, Interval, Duration, ActorIds, Boss, EliteIds, EliteSpawnPointIds,
               SpawnEvents, CanSpawnEnemysInBossWave, TimerBoss, ForceClearEnemies, IgnoreBossZone, Delay, BossDelay,
               IsWaitSpawnAllFinished, AttackPower, HPPower, BuildingAttackPower, BuildingHPPower, SkillRewards, Coins,
               DropRewards)
