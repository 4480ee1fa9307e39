#pragma once
// Pose groups by id (a pose or a troop id): the clip replacements each one makes. A missing id
// reads as an empty group.

#include <map>
#include <vector>

#include "game/battle/movement/AnimationInfo.h"

class PoseAnimGroupDictionary {
public:
    // The group of the id; nullptr when there is none or it is empty.
    const std::vector<AnimationInfo>* Find(int id) const {
        const auto found = groups.find(id);
        return found == groups.end() || found->second.empty() ? nullptr : &found->second;
    }

    std::map<int, std::vector<AnimationInfo>> groups;
};
