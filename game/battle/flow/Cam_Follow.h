#pragma once
// The battle camera's follower on the camera rig: keeps the rig behind and above the followed actor
// (the hero, or the mount it rides) with separate dampings for height, side offset and the whole
// move, its distance and height chosen by screen orientation and mode. The rig is never turned.

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"

struct CameraSetting {
    // How far behind the target, how high above it, and the sideways offset along x.
    float distance = 0;
    float height = 0;
    float center = 0;
};

class Cam_Follow : public engine::MonoBehaviour {
public:
    Cam_Follow() = default;
    Cam_Follow(const Cam_Follow& other) = default;

    // The rig created last; none once it is gone.
    static Cam_Follow* Instance() { return instance_.Get(); }

    engine::Vector2 sensitivity{125, 125};
    engine::Vector2 rotationSmooth{20, 20};
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> lookAtTarget;
    // Rate of the final position smoothing, per second.
    float followSpeed = 10;
    // Distance multiplier; 0 or less means none.
    float CameraDistanceMul = 0;
    // [0] portrait, [1] landscape.
    std::array<CameraSetting, 2> settings{CameraSetting{7.65f, 15, 0}, CameraSetting{8, 12, 0}};
    // Hopeless battles with auto-aim off.
    std::array<CameraSetting, 2> HopelessAimSettings{CameraSetting{7.65f, 15, 0}, CameraSetting{8, 12, 0}};
    float rotationDamping = 0;
    float heightDamping = 1;
    float centerDamping = 10;
    // Errors tolerated without correction, so the rig does not creep.
    float maxHeightDiff = 0.5f;
    float maxCenterDiff = 1;
    bool b_Pause = false;
    // Yaw offset in x, degrees.
    engine::Vector2 desiredVector;
    engine::Quaternion desiredRotation = engine::Quaternion::identity;
    engine::Quaternion smoothRotation = engine::Quaternion::identity;
    engine::Vector3 lookAtPosition;
    float lookAtDistance = 30;
    engine::Vector3 targeOffset;
    engine::Ref<engine::Camera> currentCamera;
    bool lastPortrait = false;

    // Toggles following; Resume switches it back on.
    void Pause() { b_Pause = !b_Pause; }
    void Resume() { b_Pause = false; }
    // The table in use: the hopeless one when the player aims by hand there.
    const std::array<CameraSetting, 2>& CurrentSettings() const;
    // One follow step over the frame time.
    void Follow(float deltaTime);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<Cam_Follow> instance_;
};
