#pragma once
// One scripted event inside a wave row: what it spawns, where, how often, and the conditions that
// start and finish it. Read from the wave tables; only Idx is written, by the spawn-event engine.

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/battle/actor/EnemyGrade.h"
#include "game/battle/actor/RelationType.h"
#include "game/battle/spawn/SpawnActionInfo.h"
#include "game/data/JsonRecord.h"
#include "game/data/QuestConditionInfo.h"
#include "game/data/TroopMoveType.h"

struct SpawnEvent {
    // The designer's label.
    std::string Name;
    // Milliseconds of cycle time before the first execution.
    int Delay = 0;
    // Spawned when ActorIds is empty; 0 spawns nothing (the camera, effects and cut-in still run).
    int ActorId = 0;
    // One is drawn per execution.
    std::vector<int> ActorIds;
    int Amount = 1;
    // Milliseconds between executions.
    int Interval = 0;
    // Extra executions after the first; negative: none at all.
    int RepeatCount = 0;
    ::RelationType RelationType = ::RelationType::Enemy;
    // Empty: a ring around the hero.
    std::vector<engine::Vector3> SpawnPoints;
    ::EnemyGrade EnemyGrade = ::EnemyGrade::None;
    // Below 1: the square root of Amount, rounded up.
    int RowSize = 0;
    float ActorLife = -1;
    TroopMoveType MoveType = TroopMoveType::None;
    float SpeedMul = 1;
    // Set on the camera when above 0.
    float CameraMul = -1;
    bool SyncCameraNow = false;
    engine::Vector3 AssignCameraOffset;
    engine::Vector3 AssignCameraAngle;
    // Seconds of the cut-in the event starts.
    float ActingTime = 0;
    std::vector<std::string> SpawnEffectPaths;
    // 0 or less: the hero stays where it is.
    int TransportPlayerToAnchor = 0;
    // Empty: the event starts at once.
    std::vector<QuestConditionInfo> Triggers;
    // Empty: the event finishes after its executions.
    std::vector<QuestConditionInfo> Completions;
    // Run in order when the event starts, and again when it finishes.
    std::vector<SpawnActionInfo> Actions;
    // Not finished while an actor it spawned lives.
    bool IsObserveActors = false;
    // Belongs to the whole battle: kept across rows and saved with a defense level.
    bool IsGlobal = false;
    // Position in the engine's current event list, the key of the event's runtime state; written each
    // time the list is rebuilt.
    int Idx = 0;
};
SC_JSON_RECORD(SpawnEvent, Name, Delay, ActorId, ActorIds, Amount, Interval, RepeatCount, RelationType, SpawnPoints,
               EnemyGrade, RowSize, ActorLife, MoveType, SpeedMul, CameraMul, SyncCameraNow, AssignCameraOffset,
               AssignCameraAngle, ActingTime, SpawnEffectPaths, TransportPlayerToAnchor, Triggers, Completions,
               Actions, IsObserveActors, IsGlobal, Idx)
