/*
 * Keeps an animation event as a record listed for JSON and converts it to the engine's type on
 * request.
 */
#pragma once

#include <string>

#include "engine/animation/AnimationEvent.h"
#include "game/data/JsonRecord.h"

// An animation event kept in data.
struct AnimEventInfo {
    // Seconds into the clip.
    float time = 0;
    std::string functionName;
    std::string stringParameter;

    // Builds a new event on each call, so changing the result leaves the record as it was.
    engine::AnimationEvent ToEvent() const {
        engine::AnimationEvent event;
        event.time = time;
        event.functionName = functionName;
        event.stringParameter = stringParameter;
        return event;
    }
};
SC_JSON_RECORD(AnimEventInfo, time, functionName, stringParameter)
