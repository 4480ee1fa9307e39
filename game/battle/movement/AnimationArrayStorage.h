#pragma once
// The stored form of one array of clip replacements inside a serialised map of pose groups.

#include <vector>

#include "game/battle/movement/AnimationInfo.h"

struct AnimationArrayStorage {
    std::vector<AnimationInfo> array;
};
