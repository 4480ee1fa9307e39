#pragma once
// The configuration asset the start-up component holds for the rest of the game. So far the pose
// groups the actors' and weapons' animators switch their clips by.

#include "game/battle/movement/PoseAnimGroupDictionary.h"

class AssetReferences {
public:
    // By pose id: clips of the actors' animators.
    PoseAnimGroupDictionary ActorPoseAnimGroups;
    // By pose id: clips of the weapons' animators.
    PoseAnimGroupDictionary WeaponPoseAnimGroups;
    // By troop id.
    PoseAnimGroupDictionary TroopPoseAnimGroups;
};
