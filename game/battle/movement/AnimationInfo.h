#pragma once
// One clip replacement of a pose group: the clip the animator controller names, and the clip that
// plays in its place.

#include <string>

#include "engine/animation/AnimationClip.h"

struct AnimationInfo {
    std::string name;
    engine::AnimationClipPtr clip;
};
