#pragma once
// A pointer follower for scene content: each frame it moves to where the ray from the main camera
// through the pointer meets the physics scene.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

class TargetMovement : public engine::MonoBehaviour {
public:
    TargetMovement() = default;
    TargetMovement(const TargetMovement& other) = default;

    engine::Ref<engine::Camera> _cam;

protected:
    void Start() override;
    void Update() override;
};
