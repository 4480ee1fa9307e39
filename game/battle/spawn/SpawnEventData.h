#pragma once
// The runtime state of one scripted spawn event, kept by the spawn-event engine under the event's Idx.

#include <optional>
#include <vector>

#include "game/battle/flow/DurationConditionTracker.h"
#include "game/battle/spawn/SpawnActionData.h"
#include "game/data/JsonRecord.h"

enum class SpawnEventState : int { Waiting = 0, Doing = 1, Finished = 2 };
SC_JSON_ENUM(SpawnEventState, Waiting, Doing, Finished)

struct SpawnEventData {
    // The event's Idx when the state was made.
    int Id = 0;
    SpawnEventState EventState = SpawnEventState::Waiting;
    // One accumulated value and one time window per condition of the list being watched (triggers
    // while waiting, completions while doing). The windows are not saved.
    std::vector<DurationConditionTracker> Trackers;
    std::vector<float> ProgressList;
    // One per action, made when the event starts and handed back to it when it finishes.
    std::optional<std::vector<SpawnActionData>> ActionDatas;
    // ms of intervals added so far: the next execution is due at Delay + RepeatTime.
    int RepeatTime = 0;
    int ExecuteCount = 0;
    // Actors of an observed event not yet found dead; absent until its first execution.
    std::optional<std::vector<int>> AliveActorUniqueIds;
};
SC_JSON_RECORD(SpawnEventData, Id, EventState, ProgressList, RepeatTime, ExecuteCount, AliveActorUniqueIds)
