// The IK pass of a human rig: goals set by the receivers, then applied to the limbs.

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"

namespace engine {
namespace {

struct Limb {
    HumanBodyBones root, middle, end;
};

// Indexed by the goal's number, as the goals array is, so the rows must stay in the order of
// AvatarIKGoal. Each row runs from the joint nearest the body outward.
constexpr Limb kLimbs[kIKGoalCount] = {
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot},
    {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand},
    {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand},
};

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// A rotation with a part that is not finite is dropped and the bone keeps the one it has, so a
// failed calculation never gets into the hierarchy.
void TurnTo(Transform& bone, Quaternion rotation) {
    if (Finite(rotation)) bone.SetRotation(rotation);
}

// Bends the middle joint until the limb spans the distance to `target`, keeping the plane it bends
// in, then swings the root so the end lies on the target (or as near as the limb reaches).
void ReachFor(Transform& root, Transform& middle, Transform& end, Vector3 target) {
    const Vector3 a = root.position(), b = middle.position(), c = end.position();
    const float upper = (b - a).magnitude(), lower = (c - b).magnitude();
    // A bone of no length gives no angle to solve for, and the cosine below would divide by zero.
    if (upper < 1e-6f || lower < 1e-6f) return;
    // The span stays just inside what the two bones can form. With lengths 0.4 and 0.3 it lies
    // between 0.10001 and 0.69993, so a target 1.0 away gives 0.69993 and a joint angle of about
    // 178 degrees, short of fully straight.
    const float span = Mathf::Clamp((target - a).magnitude(), std::fabs(upper - lower) + 1e-5f, (upper + lower) * 0.9999f);
    // The axis the joint bends about. A straight limb has no bend plane and its cross product
    // vanishes, so the root's forward direction picks one, or world up when the limb runs along
    // that as well.
    Vector3 normal = Vector3::Cross(a - b, c - b);
    if (normal.sqrMagnitude() < 1e-12f) normal = Vector3::Cross(a - b, root.rotation() * Vector3::forward);
    if (normal.sqrMagnitude() < 1e-12f) normal = Vector3::Cross(a - b, Vector3::up);
    // Law of cosines for the angle between the two bones. Lengths 0.4 and 0.3 with a span of 0.5
    // give a cosine of 0, so 90 degrees are wanted; a joint now at 120 is turned by -30. The clamp
    // keeps rounding from pushing acos out of its domain.
    const float cosine = Mathf::Clamp((upper * upper + lower * lower - span * span) / (2.0f * upper * lower), -1.0f, 1.0f);
    const float wanted = std::acos(cosine) * Mathf::Rad2Deg;
    const float current = Vector3::Angle(a - b, c - b);
    TurnTo(middle, Quaternion::AngleAxis(wanted - current, normal) * middle.rotation());
    // The end's position is read again because bending the middle joint has moved it; `c` is out
    // of date here. The root itself stays in place, so `a` still holds.
    TurnTo(root, Quaternion::FromToRotation(end.position() - a, target - a) * root.rotation());
}

}  // namespace

// The gate for the four setters: nullptr means the call is to be dropped, silently for a goal out
// of range and with a warning outside the pass.
HumanoidState::Goal* Animator::TakeGoal(AvatarIKGoal goal, const char* call) {
    const int index = static_cast<int>(goal);
    if (index < 0 || index >= kIKGoalCount) return nullptr;
    if (!humanoid_.inIKPass) {
        Debug::LogWarning(Describe() + ": " + call + " outside the IK pass is ignored");
        return nullptr;
    }
    return &humanoid_.goals[static_cast<std::size_t>(index)];
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) {
    HumanoidState::Goal* g = TakeGoal(goal, "SetIKPosition");
    if (!g) return;
    if (!Finite(position)) {
        Debug::LogWarning(Describe() + ": SetIKPosition with a not-a-number position is ignored");
        return;
    }
    g->position = position;
}

void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) {
    HumanoidState::Goal* g = TakeGoal(goal, "SetIKRotation");
    if (!g) return;
    if (!Finite(rotation)) {
        Debug::LogWarning(Describe() + ": SetIKRotation with a not-a-number rotation is ignored");
        return;
    }
    // Stored at unit length, ready for the Slerp in ApplyIKGoals.
    g->rotation = rotation.normalized();
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (HumanoidState::Goal* g = TakeGoal(goal, "SetIKPositionWeight")) g->positionWeight = Mathf::Clamp01(weight);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (HumanoidState::Goal* g = TakeGoal(goal, "SetIKRotationWeight")) g->rotationWeight = Mathf::Clamp01(weight);
}

// Readable outside the pass too. ApplyIKGoals clears the weights but leaves the position as it was
// set.
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    const int index = static_cast<int>(goal);
    if (index < 0 || index >= kIKGoalCount) return Vector3::zero;
    return humanoid_.goals[static_cast<std::size_t>(index)].position;
}

Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    const int index = static_cast<int>(goal);
    if (index < 0 || index >= kIKGoalCount) return Quaternion::identity;
    return humanoid_.goals[static_cast<std::size_t>(index)].rotation;
}

void Animator::ApplyIKGoals() {
    for (int i = 0; i < kIKGoalCount; ++i) {
        HumanoidState::Goal& goal = humanoid_.goals[static_cast<std::size_t>(i)];
        const Limb& limb = kLimbs[i];
        Transform* root = GetBoneTransform(limb.root);
        Transform* middle = GetBoneTransform(limb.middle);
        Transform* end = GetBoneTransform(limb.end);
        // A limb that lacks one of its bones is left as posed, yet its weights are still cleared
        // below.
        if (root && middle && end) {
            if (goal.positionWeight > 0.0f) {
                // The weight moves the target, not the joint angles: an end at x = 1 with a goal
                // at x = 3 and weight 0.25 reaches for x = 1.5.
                ReachFor(*root, *middle, *end, Vector3::Lerp(end->position(), goal.position, goal.positionWeight));
            }
            // Has to follow the reach, which turns the end along with its parent bones and would
            // spoil a rotation set earlier. The blend therefore starts from the rotation the reach
            // left.
            if (goal.rotationWeight > 0.0f) {
                TurnTo(*end, Quaternion::Slerp(end->rotation(), goal.rotation, goal.rotationWeight));
            }
        }
        // A goal holds for the pass it was set in.
        goal.positionWeight = 0.0f;
        goal.rotationWeight = 0.0f;
    }
}

}  // namespace engine
