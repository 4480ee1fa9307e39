#pragma once
// What an animator reports about a state of one of its layers.

#include <string>
#include <string_view>

#include "engine/animation/AnimatorHash.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;  // empty when the layer plays nothing
    int nameHash = 0;
    // Time in state lengths: the integer part counts finished passes, the fraction is the progress of
    // the current one. A state that does not loop keeps counting past 1 and holds its last pose.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one pass at speed 1
    float speed = 1.0f;   // the state's own speed
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && nameHash == AnimatorNameHash(stateName); }
};

}  // namespace engine
