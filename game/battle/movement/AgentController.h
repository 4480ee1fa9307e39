#pragma once
// The locomotion and animation controller on a humanoid actor's object: it turns the movement and
// aim the actor wants into motion and animator parameters. It keeps the move direction, the aim
// point and direction, turns the body toward the aim, works out the strafe amounts the locomotion
// blend reads, moves the hero (and a ridden mount that rams enemies) with a collision cast, and
// drives the animator's weapon sets, tool use, reloading, firing, pose groups and controllers.
//
// Split by aspect: AgentController.cpp (life steps, movement and move-state steps, aim requests),
// AgentController.Anim.cpp (animator step, weapon sets, tools, reload and shots, controllers, pose
// groups, animation events).

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/battle/bullets/weapon/WeaponEnums.h"
#include "game/battle/movement/AimPose.h"
#include "game/defense/WobblingStack.h"

class Agent;
class BulletAgent;
class IDamageable;

// What carries a stack of items.
class ICarryable {
public:
    virtual ~ICarryable() = default;
    virtual bool IsCarrying() const = 0;
    virtual WobblingStack* Stack() const = 0;
    virtual int GetCapacity() const = 0;
};

class AgentController final : public engine::MonoBehaviour, public ICarryable {
    // The object's transform, found on first use (a component stays on its object); a copy looks its
    // own up again. With it, the transforms' change count when the trail step last found its own feet
    // too near the trail point to sample (0: not so since the last sample or asking the owner): while
    // no transform changed, the answer stands.
    struct TransformCache {
        engine::Transform* transform = nullptr;
        std::uint64_t nearAt = 0;
        TransformCache() = default;
        TransformCache(const TransformCache&) {}
        TransformCache& operator=(const TransformCache&) { return *this; }
    };

    // Read only when the trail step samples: ahead of the line below.
    engine::Vector3 lastUpdatePosition;
    // Read by every frame's steps (Update and LateUpdate): kept together, in this order, on the object's
    // third cache line, so that a frame touches one line of this object. Public and private members mix
    // here for that reason.
    alignas(64) float lastUpatePositionTime = 0;
    // The instance id of the owner that last said it is alive with its feet at this object's own
    // position; 0 when it said otherwise. The trail step reads the position itself while the id is its
    // owner's, and asks the owner otherwise.
    int ownerFeetHere_ = 0;
    mutable TransformCache ownTransform_;
    engine::Ref<Agent> owner_;

public:
    // The show controller of a screen is active: the animator step does nothing.
    bool isShow = false;

private:
    engine::Ref<engine::Animator> animator_;

public:
    // The weapon whose animation set is applied; none while unarmed.
    engine::Ref<BulletAgent> LastMainWeapon;

private:
    engine::Vector3 moveDir_;
    // Where the animator keeps the parameters every frame writes, as last looked up (AnimatorUpdate).
    struct FrameParameterSlots {
        engine::ObjectHandle animator;
        std::uint32_t layout = 0;
        std::array<int, 9> at{};
    };
    FrameParameterSlots frameSlots_;
    // The wake flag of the actor whose IsMoving reads this direction; none when no actor does.
    std::uint8_t* movesWake_ = nullptr;
    bool isShooting = false;
    float lastShootTime = 0;

public:
    // The rest of what the animator step reads every frame, on the line after the parameter places.
    // What a defense-mode worker carries; none when it carries nothing.
    engine::Ref<WobblingStack> stack;
    // Damping seconds of "Speed", and of "X" and "Y".
    float AnimatorSprintDampValue = 0;
    float AnimatorAimingDampValue = 0;
    // Sideways and forward part of the movement relative to the aim direction.
    float m_TurnAmount = 0;
    float m_ForwardAmount = 0;
    // Least seconds "Firing" stays on after firing begins.
    float minShootDuration = 0.2f;
    bool IsAiming = false;
    bool isReloading = false;

public:
    // Wanted move direction, unit length or zero; set by the callers. Starting or stopping wakes the
    // frame update of the actor that reads it.
    const engine::Vector3& MoveDir() const { return moveDir_; }
    void SetMoveDir(engine::Vector3 direction) {
        const bool wasMoving = moveDir_.sqrMagnitude() > 0;
        moveDir_ = direction;
        if (movesWake_ && wasMoving != (moveDir_.sqrMagnitude() > 0)) *movesWake_ = 1;
    }
    // Called by the actor that reads this controller's direction.
    void WakeOnMoves(std::uint8_t* flag) { movesWake_ = flag; }
    // Called by the actor whose controller this is: its instance id while it is alive and its feet are
    // this object's own position, else 0.
    void SetOwnerFeetHere(int agentId) { ownerFeetHere_ = agentId; }
    // The trail point an allied actor follows: the previously sampled feet position.
    engine::Vector3 LastPosition;

    AgentController();
    AgentController(const AgentController& other) = default;

    // ---- Set on the template ----
    engine::Ref<engine::Transform> WeaponR;
    engine::Ref<engine::Transform> WeaponL;
    engine::Ref<engine::Transform> FootL;
    engine::Ref<engine::Transform> FootR;
    // Torso offset (degrees) the look tracker eases toward while aiming.
    engine::Vector2 headTrackOffset;
    // The battle controller; the animator's own controller once the component wakes.
    engine::RuntimeAnimatorControllerPtr defaultAnimatorController;
    // The controller of the screens.
    engine::RuntimeAnimatorControllerPtr showAnimatorController;
    bool alignRightHandToAim = false;
    bool alignRightUpperArmToAim = true;
    engine::Ref<engine::Transform> aimTarget;
    float recoilUp = 1;
    float maxAimAngle = 80;
    float smoothArmIKRotation = 30;
    engine::Vector3 ikRotationOffsetR, ikPositionOffsetR, ikRotationOffsetL, ikPositionOffsetL;
    engine::Ref<engine::Transform> leftHandTarget;
    engine::Ref<engine::Transform> rightHandTarget;
    int baseCapacity = 5;
    // Least seconds between two footstep sounds.
    float FootStepsRate = 0.4f;
    float GeneralFootStepsVolume = 1;
    std::vector<std::shared_ptr<const engine::AudioClip>> Footsteps;
    engine::Ref<engine::AudioSource> Audio;
    // The off-hand grip on the main weapon.
    engine::Ref<engine::Transform> handIKTarget;

    // ---- Movement and aim ----
    // The aim point, eased every move-state step.
    engine::Vector3 AimPosition;
    // Unit horizontal direction from the body to the aim point (3-D after AimToPosition until the
    // next move-state step).
    engine::Vector3 AimDirection = engine::Vector3::forward;
    // Dead zone of the body turn in degrees: 30 for a shooting main weapon, else 0.
    float AimTurnAngle = 0;
    // The main weapon's current target, written by the weapon; a component or none.
    engine::Ref<engine::Component> AimTarget;
    // The actor faces where it walks; aim requests are then dropped.
    bool IsFaceMoveDir = true;

    // ---- Weapon set, firing and reloading ----
    // A reload state of the animator plays.
    bool IsAnimReloading = false;
    bool IsFiring() const { return isShooting; }
    // Becoming true stamps the game clock.
    void SetIsFiring(bool value);

    // Look tracking, arm aim and off-hand IK after every frame while a shooting weapon is held.
    AimPose aimPose;

    // ---- Carrying ----
    int Capacity = 0;
    float IK_Weight = 0;
    bool IsCarrying() const override {
        const WobblingStack* carried = stack.Get();
        return carried && carried->Count >= 1;
    }
    WobblingStack* Stack() const override { return stack.Get(); }
    int GetCapacity() const override { return Capacity; }

    // ---- Life and movement steps (AgentController.cpp) ----
    // Capacity back to its base, weapon set reset.
    void Init();
    // How many animator parameters the controller writes by name.
    static const std::size_t kAnimatorParameters;
    // On revival.
    void Reset();
    // The movement step: the move-state step, then the move along MoveDir with a collision cast.
    void MoveUpdate();
    // Eases the aim, turns the body and works out the strafe amounts.
    void UpdateMoveState();
    // MoveDir times the troop record's speed (1 without a record).
    engine::Vector3 CalcDesiredVelocity() const;
    // The same, for an owner already looked up.
    engine::Vector3 CalcDesiredVelocity(const Agent* owner) const;
    // Without `forceUpdate` only the actor's own main weapon aims, and not while facing the move
    // direction.
    void AimToPosition(BulletAgent* weapon, engine::Vector3 position, bool forceUpdate);

    // ---- Weapon sets, tools, reload and shots (AgentController.Anim.cpp) ----
    // Applies a weapon's animation set. Without `forceUpdate` a set already applied, or a weapon that
    // is not its holder's main weapon, leaves the animator alone.
    void UpdateWeaponWeight(BulletAgent* weapon, WeaponBodyType bodyType, WeaponType type, engine::Transform* handIK,
                            bool forceUpdate);
    // Clears reloading and puts the weapon parameters and layers of the animator back to rest.
    void ResetWeaponWeight();
    void UpdateUseToolWeight();
    void ResetUseToolWeight();
    void ReloadStart();
    // For the hero the reload bar hears the progress; -1 ends it.
    void UpdateReload(float progress);
    void ReloadStop();
    void Shoot(BulletAgent* weapon, int index);

    // ---- Controllers and pose groups ----
    void ToShow();
    void ToBattle();
    void OverrideShowAnimGroup(int poseId);
    void OverrideBattleAnimGroup(int poseId);
    void OverrideTroopAnimGroup(int troopId);
    void ResetShowAnimGroup();
    void ResetBattleAnimGroup();

    // ---- Animation events of the actor's clips ----
    void FootStep();
    void RollSound(const std::shared_ptr<const engine::AudioClip>& clip);
    void OnRechamber();
    void AddOneAmmo() {}
    void OnEject() {}
    void EndThrow() {}
    void ThrowG() {}

    // The controller enabled for the animator, or nullptr.
    static AgentController* ForAnimator(const engine::Animator* animator);
    // While the actor sleeps in a reserve: its aim pose's objects, its entry for the animator and its
    // subscription to the animator's events, so that its first wake allocates none of them.
    void PrepareAsleep();

    engine::Animator* animator() const { return animator_.Get(); }
    Agent* owner() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    // The runtime's direct calls of Update and LateUpdate.
    static void DirectUpdate(engine::MonoBehaviour& script);
    void Subscribe(engine::Animator& anim);
    static void DirectLateUpdate(engine::MonoBehaviour& script);
    // The animator's parameters from the controller's state, once a frame.
    void AnimatorUpdate();
    // The trail point sampled behind the actor; the check comes first so that a frame with nothing to
    // sample makes no call.
    bool TrailSampleMayBeDue() const;
    // The owner said it is alive with its feet here, and nothing since.
    bool OwnerFeetHere() const { return ownerFeetHere_ != 0 && ownerFeetHere_ == owner_.id(); }
    void UpdateLastPosition();
    // The after-frame steps a frame only rarely has: the arm aim of a shooting weapon, and the slope
    // toward the camera.
    void UpdateAim();
    void SlopeToCamera();
    // Moves a ridden mount's object along the step; enemies in the way are rammed.
    void MoveRidden(engine::Transform* moved, engine::Vector3 step);
    void MoveWalker(engine::Transform* moved, engine::Vector3 step);
    void Ram(Agent& rider, Agent& enemy, engine::Vector3 hitPoint);
    void SetWeaponLayers(float actions, float partial);
    // The receivers named by the clips' animation events.
    void OnAnimationEvent(const engine::AnimationEvent& event);

    engine::Ref<engine::Transform> aimReference;
    int weaponActionsLayer = -1;
    int partialActionsLayer = -1;
    float LastFootStepTime = 0;
    // Game-clock time of the last ram damage dealt to each enemy, by unique id. Entries older than the
    // ram interval decide nothing and are dropped, so the map holds only recent rams.
    std::unordered_map<int, float> hitAgents;
    // The animator whose entry this controller last made, dropped when it is destroyed.
    const engine::Animator* filedAnimator_ = nullptr;
    int animationEventToken_ = 0;
};
