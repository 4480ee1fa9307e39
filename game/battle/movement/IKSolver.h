#pragma once
// An analytic two-bone solver for one humanoid limb (upper arm, forearm, hand; or thigh, shin,
// foot), applied straight to the bone transforms after the animator has posed them. Set the
// weight, then the position, then the rotation.

#include "engine/animation/Humanoid.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace engine {
class Animator;
}

class IKSolver {
public:
    IKSolver(engine::Transform* root, engine::Transform* middle, engine::Transform* end);
    // The limb of a goal on a human animator; without one (none, or not human) the bones stay
    // empty, an error says so, and every solve does nothing.
    IKSolver(engine::Animator* animator, engine::AvatarIKGoal goal);
    virtual ~IKSolver() = default;

    engine::Ref<engine::Transform> rootBone;
    engine::Ref<engine::Transform> middleBone;
    engine::Ref<engine::Transform> endBone;

    virtual float ikWeight() const { return _weight; }
    virtual void SetIKWeight(float weight) { _weight = weight; }
    // Puts the end on `ikPosition` (the reach clamped to what the limb spans), bending toward the
    // hint when one is set, else the way the limb is already bent. A hint serves one solve.
    virtual void SetIKPosition(engine::Vector3 ikPosition);
    // The end bone's world rotation blended toward `rotation` by the weight.
    virtual void SetIKRotation(engine::Quaternion rotation);
    virtual void SetIKHintPosition(engine::Vector3 hint) { hintPosition = hint; }
    // Where the joint goes for a root at `rootPos` reaching `endPos`, bending toward
    // `middleBoneDirection`.
    virtual engine::Vector3 GetHintPosition(engine::Vector3 rootPos, engine::Vector3 endPos, float rootBoneLength,
                                            float middleBoneLength, engine::Vector3 middleBoneDirection) const;

    bool HasBones() const { return rootBone && middleBone && endBone; }
    engine::Vector3 hint() const { return hintPosition; }

private:
    float _weight = 0.0f;
    engine::Vector3 hintPosition;
};
