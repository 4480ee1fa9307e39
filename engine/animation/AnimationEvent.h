#pragma once
// A call placed on a clip's timeline: when playback passes `time`, the receivers get the function
// name and its parameters.

#include <string>

namespace engine {

struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

}  // namespace engine
