/*
 * Bends an already animated skeleton toward an aim point, frame by frame. Wake and TakeBones fill
 * the references first; without them the arm and hand steps leave the bones alone.
 * UpdateAimBehaviour then runs the steps, with Aim doing the turning for both arm and hand. Those
 * two share rightRotationWeight but each carries its own smoothed rotation to the next frame.
 */
#include "game/battle/movement/AimPose.h"

#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/object/Time.h"
#include "game/core/StaticsRegistry.h"

using engine::HumanBodyBones;
using engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

std::unordered_set<std::string> unposedNames;
// Exists for its initializer, which hands the registry a way to empty the set of names already
// reported.
[[maybe_unused]] const bool unposedRegistered = StaticsRegistry::Register("AimPose", [] { unposedNames.clear(); });

bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
// A real rotation has length 1, so only the zero quaternion, used as "nothing carried yet", gives
// 0.
bool Unset(Quaternion q) { return Quaternion::Dot(q, q) == 0.0f; }

}  // namespace

void AimPose::Wake(engine::GameObject& actor, engine::Animator* animator, Transform* reference) {
    aimReference = reference;
    // Without any animator there is nothing to pose; its owner says so.
    if (!animator) return;
    Transform* head = animator->isHuman() ? animator->GetBoneTransform(HumanBodyBones::Head) : nullptr;
    if (head) {
        // One made ahead leaves the head first: from there the steps are those of a new one.
        Transform* kept = aimAngleReference.Get();
        const bool ahead = kept && kept->parent() == head;
        if (ahead) kept->SetParent(nullptr, false);
        engine::GameObject* made = ahead ? kept->gameObject() : engine::GameObject::Create("aimAngleReference");
        // The world rotation is set before parenting, and parenting keeps it, so the cone faces
        // where the actor faces however the head bone's own axes lie. Zeroing the local position
        // afterwards puts it on the head without touching that rotation.
        made->transform()->SetRotation(actor.transform()->rotation());
        made->transform()->SetParent(head, true);
        made->transform()->SetLocalPosition(Vector3::zero);
        aimAngleReference = made->transform();
    } else if (unposedNames.insert(actor.name).second) {
        // Once per object name: a pool's clones share one, and a spawn wave would repeat it for each.
        engine::Debug::LogError("Aim pose of '" + actor.name + "': no human animator with a head bone; the arms will not aim");
    }
    BodyTrack* track = actor.GetOrAddComponent<BodyTrack>();
    track->AimReference = reference;
    track->useLimitAngle = false;
    // Said once above for a rig that is not human.
    if (head) track->OnStart(animator);
    bodyTrack = track;
}

// May run more than once: a living reference is kept and the tracker is added only if absent.
// bodyTrack is left alone, as Wake fetches the same component from the actor.
void AimPose::Prepare(engine::GameObject& actor, engine::Animator* animator) {
    Transform* head = animator && animator->isHuman() ? animator->GetBoneTransform(HumanBodyBones::Head) : nullptr;
    if (!head) return;
    if (!aimAngleReference) aimAngleReference = engine::GameObject::Create("aimAngleReference", head)->transform();
    actor.GetOrAddComponent<BodyTrack>()->OnStart(animator);
}

void AimPose::TakeBones(engine::Animator* animator) {
    auto bone = [animator](HumanBodyBones which) -> Transform* {
        return animator ? animator->GetBoneTransform(which) : nullptr;
    };
    leftHand = bone(HumanBodyBones::LeftHand);
    rightHand = bone(HumanBodyBones::RightHand);
    leftUpperArm = bone(HumanBodyBones::LeftUpperArm);
    rightUpperArm = bone(HumanBodyBones::RightUpperArm);
}

void AimPose::UpdateAimBehaviour(const AimPoseFrame& frame, engine::Animator* animator) {
    // The order below matters: turning the arm carries the hand along, and the off hand comes last
    // because the grip moves with the weapon.
    if (frame.isShow || frame.IsCarrying) return;
    UpdateHeadTrack(frame);
    RotateAimArm(frame, false);
    RotateAimHand(frame, false);
    UpdateArmsIK(frame, animator, false);
}

void AimPose::UpdateHeadTrack(const AimPoseFrame& frame) {
    BodyTrack* track = bodyTrack.Get();
    if (!track) return;
    track->currentLookPosition = frame.aimTarget ? frame.aimTarget->position() : frame.AimPosition;
    track->IsStrafing = frame.isShooting;
    const engine::Vector2 goal = frame.IsAiming ? frame.headTrackOffset : engine::Vector2::zero;
    track->offsetSpine = engine::Vector2::Lerp(track->offsetSpine, goal, track->smooth * engine::Time::deltaTime());
    track->UpdateHeadTrack();
}

void AimPose::Aim(const AimPoseFrame& frame, Transform& bone, Quaternion& stored, bool handRule) {
    Transform* reference = aimReference.Get();
    Transform* cone = aimAngleReference.Get();
    if (!reference || !cone) return;
    // Each world read walks the bone chain, so take the socket's rotation once.
    const Quaternion referenceRotation = reference->rotation();
    const Vector3 point = frame.AimPosition - reference->position();
    // Turns the offset from the socket, not the aim point itself, so the recoil direction pivots
    // at the weapon and keeps its distance.
    const Vector3 recoil = Quaternion::AngleAxis(-frame.recoilUp, referenceRotation * Vector3::right) * point;
    const Vector3 from = referenceRotation * Vector3::forward;
    const Quaternion animated = bone.rotation();
    // Multiplied from the left, the turn is in world space: what swings the socket's forward axis
    // onto the target is applied to the whole bone.
    const Quaternion exact = Quaternion::FromToRotation(from, point) * animated;
    const Quaternion kicked = Quaternion::FromToRotation(from, recoil) * animated;
    const Quaternion goal = Quaternion::Lerp(kicked, exact, rightRotationWeight);
    const float angle = Vector3::Angle(frame.AimPosition - cone->position(), cone->rotation() * Vector3::forward);
    const float dt = engine::Time::deltaTime();
    // Nothing carried yet: start from the animated pose rather than from no rotation at all.
    if (Unset(stored)) stored = animated;
    if (angle <= frame.maxAimAngle) {
        // Eases from last frame's result, so the turn builds up over frames: a rate of 30 at 1/60
        // s closes half the gap each time.
        stored = Quaternion::Lerp(stored, goal, frame.smoothArmIKRotation * dt);
    } else if (handRule) {
        // Starts from the animated pose each frame, so outside the cone the hand's turn does not
        // build up.
        stored = Quaternion::Lerp(animated, goal, frame.smoothArmIKRotation * dt);
    } else {
        // The farther outside the cone, the less the arm follows.
        stored = Quaternion::Lerp(animated, goal, frame.maxAimAngle / angle);
    }
    if (Finite(stored)) {
        bone.SetRotation(stored);
    } else {
        // A NaN kept here would spoil every later blend that starts from it. The zero quaternion
        // makes the next call begin again from the animated pose; this frame the bone keeps its
        // animation.
        stored = Quaternion{0.0f, 0.0f, 0.0f, 0.0f};
    }
}

void AimPose::RotateAimArm(const AimPoseFrame& frame, bool isUsingLeftHand) {
    if (!frame.IsAiming || !frame.alignRightUpperArmToAim) return;
    // Closes about one gap per second: from 0 toward 1 at 0.02 s a frame it goes 0.02, then
    // 0.0396.
    rightRotationWeight = Mathf::Lerp(rightRotationWeight, currentShotTime > 0.0f ? 0.0f : aimWeight, engine::Time::deltaTime());
    Transform* bone = (isUsingLeftHand ? leftUpperArm : rightUpperArm).Get();
    if (bone) Aim(frame, *bone, upperArmRotation, false);
}

void AimPose::RotateAimHand(const AimPoseFrame& frame, bool isUsingLeftHand) {
    if (!frame.alignRightHandToAim || !frame.IsAiming) return;
    // With the arm aimed too, the arm step already eased the weight this frame.
    if (!frame.alignRightUpperArmToAim) {
        rightRotationWeight = Mathf::Lerp(rightRotationWeight, currentShotTime > 0.0f ? 0.0f : aimWeight, engine::Time::deltaTime());
    }
    Transform* bone = (isUsingLeftHand ? leftHand : rightHand).Get();
    // Reads the hand's rotation after the arm step, so the arm's turn is already in it.
    if (bone) Aim(frame, *bone, handRotation, true);
}

void AimPose::UpdateArmsIK(const AimPoseFrame& frame, engine::Animator* animator, bool isUsingLeftHand) {
    Transform* grip = frame.handIKTarget;
    if (!grip) return;
    // Both solvers are built once, with the animator of the first call that has a grip; a
    // different animator passed later is not taken up.
    if (!leftIK) leftIK.emplace(animator, engine::AvatarIKGoal::LeftHand);
    if (!rightIK) rightIK.emplace(animator, engine::AvatarIKGoal::RightHand);
    // The flag names the aiming hand, so the solver, offsets and socket belong to the opposite or
    // matching side as chosen here and below.
    IKSolver& solver = isUsingLeftHand ? *rightIK : *leftIK;
    ikRotationOffset = isUsingLeftHand ? frame.ikRotationOffsetR : frame.ikRotationOffsetL;
    ikPositionOffset = isUsingLeftHand ? frame.ikPositionOffsetR : frame.ikPositionOffsetL;

    const bool holding = engine::Time::timeScale() > 0.0f && !frame.IsAnimReloading && frame.IsAiming;
    const float target = holding ? 1.0f : 0.0f;
    const float rate = holding ? 10.0f : 25.0f;
    lIKWeight = Mathf::Lerp(lIKWeight, target, engine::Time::deltaTime() * rate);
    // Written as a negation so that NaN also leaves here, which a test for <= 0 would let through.
    if (!(lIKWeight > 0.0f)) return;

    // The easing only creeps toward 1; the extra 0.05 gives full weight from 0.95 on, and the
    // clamp holds it there.
    solver.SetIKWeight(Mathf::Clamp01(lIKWeight + 0.05f));
    Transform* socket = isUsingLeftHand ? frame.WeaponR : frame.WeaponL;
    if (!socket) return;
    const Quaternion gripRotation = grip->rotation();
    // Solves for the hand, not the socket: undoing the socket's local rotation makes the socket,
    // carried by the hand, line up with the grip. The Euler offset then turns the hand about its
    // own axes.
    const Quaternion goalRotation =
        gripRotation * Quaternion::Inverse(socket->localRotation()) * Quaternion::Euler(ikRotationOffset);
    const Vector3 shift = gripRotation * Vector3(ikPositionOffset.x, ikPositionOffset.y, ikPositionOffset.z);
    // Needs the finished goal rotation, offset included, to know where the socket will sit. With
    // no rotations or offsets, a grip at (1, 1, 0) and a socket at local (0.1, 0, 0) put the hand
    // at (0.9, 1, 0).
    const Vector3 goalPosition = grip->position() - (shift + goalRotation * socket->localPosition());
    solver.SetIKPosition(goalPosition);
    solver.SetIKRotation(goalRotation);
}
