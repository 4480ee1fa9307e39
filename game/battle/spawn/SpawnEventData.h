#pragma once
// The runtime state of one scripted spawn event, kept by the spawn-event engine under the event's Idx.

#include <optional>
#include <vector>

#include "game/data/JsonRecord.h"

enum class SpawnEventState : int { Waiting = 0, Doing = 1, Finished = 2 };
SC_JSON_ENUM(SpawnEventState, Waiting, Doing, Finished)

struct SpawnEventData {
    // The event's Idx when the state was made.
    int Id = 0;
    SpawnEventState EventState = SpawnEventState::Waiting;
    // One accumulated value per condition of the list being watched (triggers while waiting,
    // completions while doing). The condition trackers and the actions' states come with the
    // spawn-event engine.
    std::vector<float> ProgressList;
    // ms of intervals added so far: the next execution is due at Delay + RepeatTime.
    int RepeatTime = 0;
    int ExecuteCount = 0;
    // Actors of an observed event not yet found dead; absent until its first execution.
    std::optional<std::vector<int>> AliveActorUniqueIds;
};
SC_JSON_RECORD(SpawnEventData, Id, EventState, ProgressList, RepeatTime, ExecuteCount, AliveActorUniqueIds)
