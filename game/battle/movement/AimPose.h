#pragma once
// The actor controller's aim pose, run after every frame once the animator has posed the skeleton
// while the main weapon shoots: the body tracker turns torso and head toward the aim, the upper arm
// (and, when asked, the hand) turn so the weapon socket points at the aim point, and the off hand
// is put on the weapon's grip by two-bone IK. Arm and hand turns are smoothed over frames, held to a
// cone in front of the head and blended with a small upward recoil.

#include <optional>

#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/battle/movement/BodyTrack.h"
#include "game/battle/movement/IKSolver.h"

// What the controller hands the aim pose each frame: its template settings and its state.
struct AimPoseFrame {
    bool alignRightHandToAim = false;
    bool alignRightUpperArmToAim = true;
    // Degrees the recoil direction lies above the aim.
    float recoilUp = 1.0f;
    // Half-angle of the aim cone around the head's forward reference.
    float maxAimAngle = 80.0f;
    // Per second.
    float smoothArmIKRotation = 30.0f;
    // Hand IK offsets: rotations as Euler degrees, positions along the grip's right, up, forward.
    engine::Vector3 ikRotationOffsetR, ikPositionOffsetR, ikRotationOffsetL, ikPositionOffsetL;
    // Torso offset the body tracker eases toward while aiming.
    engine::Vector2 headTrackOffset;

    bool isShow = false;
    bool IsCarrying = false;
    bool IsAiming = false;
    bool isShooting = false;
    bool IsAnimReloading = false;
    engine::Vector3 AimPosition;
    // Looked at instead of AimPosition when set.
    engine::Transform* aimTarget = nullptr;
    // The off-hand grip on the main weapon.
    engine::Transform* handIKTarget = nullptr;
    engine::Transform* WeaponR = nullptr;
    engine::Transform* WeaponL = nullptr;
};

class AimPose {
public:
    // The bones that are turned.
    engine::Ref<engine::Transform> leftHand, rightHand, leftUpperArm, rightUpperArm;
    // Under the head bone; its forward axis is the centre of the aim cone.
    engine::Ref<engine::Transform> aimAngleReference;
    engine::Ref<BodyTrack> bodyTrack;
    // The weapon socket whose forward axis is brought onto the aim point.
    engine::Ref<engine::Transform> aimReference;
    // Blend between the recoil direction (0) and the exact aim (1), easing toward aimWeight.
    float rightRotationWeight = 0.0f;
    // 1: the weapon points at the aim point when not shooting.
    float aimWeight = 1.0f;
    // While positive the blend eases to the recoil direction.
    float currentShotTime = 0.0f;
    // World rotations carried from frame to frame; the zero quaternion until the first step.
    engine::Quaternion upperArmRotation{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion handRotation{0.0f, 0.0f, 0.0f, 0.0f};
    // Hand IK: one solver per arm, made on the first step with a grip.
    std::optional<IKSolver> leftIK, rightIK;
    float lIKWeight = 0.0f;
    engine::Vector3 ikRotationOffset, ikPositionOffset;

    // When the controller wakes: "aimAngleReference" under the head bone with the actor's rotation,
    // and a body tracker on the actor aimed from `aimReference`. A rig without its bones is named in
    // an error, and the steps that need them do nothing.
    void Wake(engine::GameObject& actor, engine::Animator* animator, engine::Transform* aimReference);
    // While the actor sleeps in a reserve: the objects Wake would make, made ahead so that waking
    // allocates nothing. Wake still places them as it would have placed new ones.
    void Prepare(engine::GameObject& actor, engine::Animator* animator);
    // On the controller's first frame.
    void TakeBones(engine::Animator* animator);
    bool IsShooting() const { return currentShotTime > 0.0f; }

    // The whole step: nothing in show mode or while carrying; else look, arm, hand and arm IK.
    void UpdateAimBehaviour(const AimPoseFrame& frame, engine::Animator* animator);
    // Hands the look target, strafing and torso offset to the body tracker and updates it.
    void UpdateHeadTrack(const AimPoseFrame& frame);
    void RotateAimArm(const AimPoseFrame& frame, bool isUsingLeftHand);
    void RotateAimHand(const AimPoseFrame& frame, bool isUsingLeftHand);
    // Fades the off hand on while aiming (off while a reload plays) and puts it on the grip.
    void UpdateArmsIK(const AimPoseFrame& frame, engine::Animator* animator, bool isUsingLeftHand);

private:
    // Eases `stored` toward the aim goal of `bone` and writes it when it is a number.
    void Aim(const AimPoseFrame& frame, engine::Transform& bone, engine::Quaternion& stored, bool handRule);
};
