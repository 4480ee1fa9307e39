/*
 * Solves the limb in one pass from triangle geometry, without iterating. GetHintPosition places
 * the middle joint; SetIKPosition then turns the root bone toward that joint and the middle bone
 * toward the target. The weight starts at 0 and both solves return early until it is positive, so
 * it has to be set first. The rotation follows the position because turning the upper bones
 * carries the end bone with them. Bone lengths are measured from the current pose at each solve.
 */
#include "game/battle/movement/IKSolver.h"

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"

using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// A rotation is written to a bone only when every part of it is a number.
bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

struct LimbBones {
    HumanBodyBones root, middle, end;
};

LimbBones LimbOf(engine::AvatarIKGoal goal) {
    switch (goal) {
        case engine::AvatarIKGoal::LeftFoot:
            return {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot};
        case engine::AvatarIKGoal::RightFoot:
            return {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot};
        case engine::AvatarIKGoal::LeftHand:
            return {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand};
        case engine::AvatarIKGoal::RightHand:
            return {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand};
    }
    // Reached by a value outside the four goals; it names no limb.
    return {HumanBodyBones::LastBone, HumanBodyBones::LastBone, HumanBodyBones::LastBone};
}

}  // namespace

IKSolver::IKSolver(Transform* root, Transform* middle, Transform* end) : rootBone(root), middleBone(middle), endBone(end) {}

IKSolver::IKSolver(engine::Animator* animator, engine::AvatarIKGoal goal) {
    if (!animator || !animator->isHuman()) {
        engine::Debug::LogError(std::string("IKSolver: no human animator") +
                                (animator && animator->gameObject() ? " on '" + animator->gameObject()->name + "'" : "") +
                                "; the limb will not be solved");
        return;
    }
    const LimbBones limb = LimbOf(goal);
    rootBone = animator->GetBoneTransform(limb.root);
    middleBone = animator->GetBoneTransform(limb.middle);
    endBone = animator->GetBoneTransform(limb.end);
}

Vector3 IKSolver::GetHintPosition(Vector3 rootPos, Vector3 endPos, float rootBoneLength, float middleBoneLength,
                                  Vector3 middleBoneDirection) const {
    Vector3 d = endPos - rootPos;
    float l = d.magnitude();
    // The margins keep the triangle from going quite flat: bones of 3 and 2 reach at most 4.995
    // and at least 1.001.
    const float longest = (rootBoneLength + middleBoneLength) * 0.999f;
    const float shortest = std::fabs(rootBoneLength - middleBoneLength) * 1.001f;
    if (l > longest) {
        d = d * (longest / l);
    } else if (l < shortest && l > 0.0f) {
        // A distance of exactly 0 has no direction to stretch and is left to the check below.
        d = d * (shortest / l);
    }
    l = d.magnitude();
    if (l < 1e-6f) {
        // Folded onto itself: no line to measure from, so the joint goes straight along the bend.
        return rootPos + middleBoneDirection.normalized() * rootBoneLength;
    }
    // By the law of cosines, how far along the line from root to target the joint's foot lies.
    // Bones of 5 and 5 with a distance of 6 give a = 3, and then h = 4 to the side.
    const float a = (rootBoneLength * rootBoneLength + l * l - middleBoneLength * middleBoneLength) * 0.5f / l;
    // Float noise can push a past the bone's length; the joint then lies on the line.
    const float h = std::sqrt(engine::Mathf::Max(0.0f, rootBoneLength * rootBoneLength - a * a));
    // The double cross product strips the part of the bend direction that runs along d, leaving
    // the perpendicular on the side the limb bends to.
    const Vector3 side = Vector3::Cross(d, Vector3::Cross(middleBoneDirection, d));
    return rootPos + d.normalized() * a + side.normalized() * h;
}

void IKSolver::SetIKPosition(Vector3 ikPosition) {
    // The negated comparison also turns away a weight that is not a number. Returning here keeps a
    // hint that was set for a later solve.
    if (!HasBones() || !(_weight > 0.0f)) return;
    Transform& root = *rootBone.Get();
    Transform& middle = *middleBone.Get();
    Transform& end = *endBone.Get();
    const Vector3 rootPos = root.position();
    const Vector3 middlePos = middle.position();
    const Vector3 endPos = end.position();
    // The zero vector stands for no hint. The bend is then taken from the pose, pointing from the
    // root-end line to the present joint: root (0,0), end (4,0) and middle (2,1) give (0,16), so
    // the joint stays on its side.
    const Vector3 bend = hintPosition != Vector3::zero
                             ? hintPosition - rootPos
                             : Vector3::Cross(endPos - rootPos, Vector3::Cross(endPos - rootPos, endPos - middlePos));
    const float rootLength = (middlePos - rootPos).magnitude();
    const float middleLength = (endPos - middlePos).magnitude();
    const Vector3 joint = GetHintPosition(rootPos, ikPosition, rootLength, middleLength, bend);
    const Quaternion rootRotation = root.rotation();
    // The turn is in world space, so it multiplies the present rotation from the left.
    const Quaternion q = Quaternion::FromToRotation(middlePos - rootPos, joint - rootPos) * rootRotation;
    if (Finite(q)) {
        root.SetRotation(Quaternion::Slerp(rootRotation, q, _weight));
        // The middle and end bones have moved with the root.
        const Vector3 turnedMiddle = middle.position();
        // Aims from the solved joint, not from where the middle bone now is. At full weight the
        // two agree; at a partial weight this is still the full solution, which the blend below
        // then weakens.
        const Quaternion q2 =
            Quaternion::FromToRotation(end.position() - turnedMiddle, ikPosition - joint) * middle.rotation();
        if (Finite(q2)) middle.SetRotation(Quaternion::Slerp(middle.rotation(), q2, _weight));
    }
    // Cleared even when a rotation was rejected, so an old hint cannot bend the next solve.
    hintPosition = Vector3::zero;
}

void IKSolver::SetIKRotation(Quaternion rotation) {
    if (!HasBones() || !(_weight > 0.0f)) return;
    Transform& end = *endBone.Get();
    const Quaternion blended = Quaternion::Slerp(end.rotation(), rotation, _weight);
    if (Finite(blended)) end.SetRotation(blended);
}
