#pragma once
// A joint between its object's rigid body and a connected one, with every degree of freedom set on
// its own. So far its settings only: what the ragdoll set-up writes and reads; the physics world does
// not solve joints yet.

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };
enum class RotationDriveMode { XYAndZ = 0, Slerp = 1 };
enum class JointProjectionMode { None = 0, PositionAndRotation = 1 };

struct SoftJointLimit {
    float limit = 0.0f;  // degrees for angular limits
};

class ConfigurableJoint final : public Component {
public:
    // None: the joint holds its object to a point of the world.
    Ref<Rigidbody> connectedBody;
    // In the joint object's local space, and in the connected body's (the world's without one).
    Vector3 anchor;
    Vector3 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;
    // The primary and secondary axes, in the object's local space unless configuredInWorldSpace.
    Vector3 axis{1, 0, 0};
    Vector3 secondaryAxis{0, 1, 0};
    bool configuredInWorldSpace = false;
    bool enablePreprocessing = true;

    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
    JointProjectionMode projectionMode = JointProjectionMode::None;
};

}  // namespace engine
