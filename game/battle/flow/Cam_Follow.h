#pragma once
// The battle camera's follower on the camera rig. So far whom it follows: the hero, or the mount the
// hero rides; the follow movement, facing and height come with the battle camera.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

class Cam_Follow : public engine::MonoBehaviour {
public:
    Cam_Follow() = default;
    Cam_Follow(const Cam_Follow& other) = default;

    engine::Ref<engine::Transform> target;
};
