#pragma once
// One animation key of an actor: a single clip (or baked animation name), or several picked by index.

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

struct AnimGroup {
    engine::AnimationClipPtr clip;
    std::vector<engine::AnimationClipPtr> clips;
    std::string clipName;
    std::vector<std::string> clipNames;

    bool IsNull() const { return clip == nullptr; }
};
