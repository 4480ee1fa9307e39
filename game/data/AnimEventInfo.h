#pragma once

#include <string>

#include "game/data/JsonRecord.h"

// An animation event kept in data.
struct AnimEventInfo {
    // Seconds into the clip.
    float time = 0;
    std::string functionName;
    std::string stringParameter;
};
SC_JSON_RECORD(AnimEventInfo, time, functionName, stringParameter)
