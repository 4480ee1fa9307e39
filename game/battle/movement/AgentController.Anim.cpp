/*
 * Feeds the actor's state into its animator: every frame through AnimatorUpdate, and on events
 * such as a weapon change, a reload, a shot or a tool. LastMainWeapon, IsAiming and isShow link
 * the methods: the weapon methods set the first two, ToShow and ToBattle switch the third, and
 * AnimatorUpdate reads all of them. The override methods swap the clips of a pose group into the
 * show or battle controller. Animation events come back in through OnAnimationEvent.
 */
#include <string>

#include "engine/animation/AnimatorParameterId.h"
#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/object/Time.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/movement/AgentController.h"
#include "game/core/GameEventManager.h"
#include "game/server/GameHelper.h"
#include "game/startup/AssetReferences.h"
#include "game/startup/GameLoader.h"

using engine::AnimatorParameterId;

namespace {

constexpr AnimatorParameterId kSpeed{"Speed"};
constexpr AnimatorParameterId kMoveSpeed{"MoveSpeed"};
constexpr AnimatorParameterId kX{"X"};
constexpr AnimatorParameterId kY{"Y"};
constexpr AnimatorParameterId kAiming{"Aiming"};
constexpr AnimatorParameterId kRunStop{"RunStop"};
constexpr AnimatorParameterId kReloading{"Reloading"};
constexpr AnimatorParameterId kFiring{"Firing"};
constexpr AnimatorParameterId kDead{"Dead"};
constexpr AnimatorParameterId kArmed{"Armed"};
constexpr AnimatorParameterId kWeaponBodyType{"WeaponBodyType"};
constexpr AnimatorParameterId kWeaponType{"WeaponType"};
constexpr AnimatorParameterId kAttackSpeed{"AttackSpeed"};
constexpr AnimatorParameterId kReloadSpeed{"ReloadSpeed"};
constexpr AnimatorParameterId kUseTool{"UseTool"};
constexpr AnimatorParameterId kShoot{"Shoot"};
constexpr AnimatorParameterId kThrowG{"ThrowG"};
constexpr AnimatorParameterId kShow{"Show"};
// The length of this list becomes kAnimatorParameters, so an id added above has to be added here
// too or the count falls short.
constexpr AnimatorParameterId kWritten[] = {kSpeed,   kMoveSpeed,  kX,      kY,               kAiming,     kRunStop,
                                            kReloading, kFiring,   kDead,   kArmed,           kWeaponBodyType,
                                            kWeaponType, kAttackSpeed, kReloadSpeed, kUseTool, kShoot, kThrowG, kShow};

constexpr int kGrenadeTypeNumber = static_cast<int>(WeaponType::Grenade);
// The body type number a grenade's set writes, whatever the weapon's own.
constexpr int kGrenadeBodyNumber = 2;

float Now() { return GameHelper::GameTime(); }

// Skip times of the clip switches: a screen's avatar starts half a second into its show clips.
constexpr float kShowSkipTime = 0.5f;

// Null both when there is no loader and when the loader holds no asset references.
const AssetReferences* LoadedAssets() {
    const GameLoader* loader = GameLoader::Instance();
    return loader ? loader->assetReferences.get() : nullptr;
}

}  // namespace

const std::size_t AgentController::kAnimatorParameters = std::size(kWritten);

// The parameters a living actor's frame writes, in the order of the controller's places for them.
enum FrameParameter { kAimingAt, kReloadingAt, kRunStopAt, kDeadAt, kFiringAt, kYAt, kXAt, kSpeedAt, kMoveSpeedAt };

// Does nothing while a show is on, so the show controller is left alone. Otherwise it settles the
// weapon's visibility first, then the aim and reload flags, then life or death, and for a living
// actor the firing and movement values.
void AgentController::AnimatorUpdate() {
    if (isShow) return;
    engine::Animator* anim = animator_.Get();
    if (!anim) return;
    const Agent* owner = owner_.Get();
    if (!owner) return;
    BulletAgent* weapon = LastMainWeapon.Get();
    const bool busy = IsCarrying() || owner->IsUseTool;
    // The weapon's show and hide may touch the animator: the places are checked after them.
    if (!busy) {
        // The hidden flag is tested so that OnShow and OnHide run on a change and not in every
        // frame.
        if (weapon && weapon->IsHideWeapon) weapon->OnShow();
    } else if (weapon && !weapon->IsHideWeapon) {
        weapon->OnHide();
    }
    FrameParameterSlots& slots = frameSlots_;
    // Looking parameters up by id each frame is spared by keeping their places. They hold for one
    // animator and one layout, so a change of either, such as after a controller swap that alters
    // the layout, looks them up again.
    if (!(slots.animator == animator_.handle()) || slots.layout != anim->parameterLayout()) {
        using Kind = engine::AnimatorControllerParameterType;
        slots.animator = animator_.handle();
        slots.layout = anim->parameterLayout();
        slots.at[kAimingAt] = anim->ParameterSlot(kAiming, Kind::Bool);
        slots.at[kReloadingAt] = anim->ParameterSlot(kReloading, Kind::Bool);
        slots.at[kRunStopAt] = anim->ParameterSlot(kRunStop, Kind::Bool);
        slots.at[kDeadAt] = anim->ParameterSlot(kDead, Kind::Bool);
        slots.at[kFiringAt] = anim->ParameterSlot(kFiring, Kind::Bool);
        slots.at[kYAt] = anim->ParameterSlot(kY, Kind::Float);
        slots.at[kXAt] = anim->ParameterSlot(kX, Kind::Float);
        slots.at[kSpeedAt] = anim->ParameterSlot(kSpeed, Kind::Float);
        slots.at[kMoveSpeedAt] = anim->ParameterSlot(kMoveSpeed, Kind::Float);
    }
    // A parameter the animator lacks goes the way by id, which adds it (and so changes the layout);
    // the places found stay right, since an added parameter goes after them.
    const auto setBool = [&](FrameParameter which, const AnimatorParameterId& id, bool value) {
        const int at = slots.at[which];
        if (at >= 0) {
            anim->SetBoolAt(at, value);
        } else {
            anim->SetBool(id, value);
        }
    };
    const auto setFloat = [&](FrameParameter which, const AnimatorParameterId& id, float value, float dampTime,
                              float deltaTime) {
        const int at = slots.at[which];
        if (at >= 0) {
            anim->SetFloatAt(at, value, dampTime, deltaTime);
        } else {
            anim->SetFloat(id, value, dampTime, deltaTime);
        }
    };
    if (!busy) {
        // Aiming clears RunStop; without aim the parameter keeps the value it had.
        if (IsAiming) setBool(kRunStopAt, kRunStop, false);
        setBool(kAimingAt, kAiming, IsAiming);
        setBool(kReloadingAt, kReloading, isReloading);
    }

    // An owner that says its feet are here is alive: its state is not read (nor its first line).
    if (OwnerFeetHere() || owner->IsAliving()) {
        setBool(kDeadAt, kDead, false);
    } else {
        // Actors marked to ignore the death clip are put into a neutral standing state instead: no
        // flag set and no movement, written without damping so that it takes effect at once.
        const bool suppressed = owner->Info() && owner->Info()->IgnoreDeadAnim;
        if (suppressed) {
            anim->SetBool(kDead, false);
            anim->SetBool(kAiming, false);
            anim->SetBool(kFiring, false);
            anim->SetBool(kReloading, false);
            anim->SetFloat(kY, 0);
            anim->SetFloat(kX, 0);
            anim->SetFloat(kSpeed, 0);
            anim->SetFloat(kMoveSpeed, 0);
        } else {
            anim->SetBool(kDead, true);
        }
        // The values below are not written for a dead actor; with the death clip playing, they
        // keep what the last living frame gave them.
        return;
    }

    // A short burst still shows as firing for a minimum time counted from its start. If the
    // minimum were 0.5 and fire began at 10.0 and ended at 10.1, the flag would stay on until
    // 10.5.
    setBool(kFiringAt, kFiring, isShooting || Now() - lastShootTime < minShootDuration);
    const float dt = engine::Time::deltaTime();
    // Forward and turn amounts come from UpdateMoveState and are relative to the aim, which lets
    // the animator choose strafing or backward steps. Damping blends them over several frames.
    setFloat(kYAt, kY, m_ForwardAmount, AnimatorAimingDampValue, dt);
    setFloat(kXAt, kX, m_TurnAmount, AnimatorAimingDampValue, dt);
    setFloat(kSpeedAt, kSpeed, CalcDesiredVelocity(owner).magnitude(), AnimatorSprintDampValue, dt);
    const float moveSpeed = owner->Speed();
    // Written without damping, unlike the values above, so it does not go through setFloat.
    if (slots.at[kMoveSpeedAt] >= 0) {
        anim->SetFloatAt(slots.at[kMoveSpeedAt], moveSpeed);
    } else {
        anim->SetFloat(kMoveSpeed, moveSpeed);
    }
}

// A negative index means the controller has no such layer, and that weight is skipped.
void AgentController::SetWeaponLayers(float actions, float partial) {
    engine::Animator* anim = animator_.Get();
    if (!anim) return;
    if (weaponActionsLayer >= 0) anim->SetLayerWeight(weaponActionsLayer, actions);
    if (partialActionsLayer >= 0) anim->SetLayerWeight(partialActionsLayer, partial);
}

void AgentController::ResetWeaponWeight() {
    isReloading = false;
    if (engine::Animator* anim = animator_.Get()) {
        anim->SetInteger(kWeaponBodyType, 0);
        anim->SetInteger(kWeaponType, 0);
        SetWeaponLayers(0, 0);
        anim->SetBool(kArmed, false);
        anim->SetBool(kReloading, false);
        anim->SetFloat(kAttackSpeed, 1);
        anim->SetFloat(kReloadSpeed, 1);
    }
    // Clearing the weapon as well as the hand target matters: while LastMainWeapon is set, an
    // unforced UpdateWeaponWeight returns at once, so this reset is what lets the next weapon in.
    handIKTarget.Reset();
    LastMainWeapon.Reset();
}

// Takes a weapon as the one the animator shows. Two inputs decide: the body type says whether the
// actor counts as armed, and the weapon type says whether it is a grenade, so all four
// combinations can occur. An unforced call is a request that may be turned down; a forced one
// replaces whatever is filed.
void AgentController::UpdateWeaponWeight(BulletAgent* weapon, WeaponBodyType bodyType, WeaponType type,
                                         engine::Transform* handIK, bool forceUpdate) {
    if (!forceUpdate) {
        // The first weapon accepted stays until a reset or a forced call.
        if (LastMainWeapon) return;
        if (weapon && weapon->Holder && weapon->Info) {
            const int mainId = weapon->Holder->MainWeaponId;
            // Only the holder's main weapon or an evolution of it may take the body. A weapon
            // without a holder or info is not tested here and passes.
            if (weapon->Info->ID != mainId && !weapon->Info->IsEvoWeaponOf(mainId)) return;
        }
    }
    const bool grenade = type == WeaponType::Grenade;
    const bool shooting = bodyType == WeaponBodyType::Pistol || bodyType == WeaponBodyType::Rifle ||
                          bodyType == WeaponBodyType::Gatling;
    const bool armed = shooting || bodyType == WeaponBodyType::Melee || bodyType == WeaponBodyType::Grenade;
    engine::Animator* anim = animator_.Get();
    LastMainWeapon = weapon;
    if (!armed) {
        // Facing the move direction also makes AimToPosition ignore unforced calls, so an unarmed
        // actor is not aimed by its weapon.
        IsFaceMoveDir = true;
        if (anim) {
            anim->SetInteger(kWeaponBodyType, 0);
            anim->SetInteger(kWeaponType, grenade ? kGrenadeTypeNumber : 0);
            anim->SetBool(kArmed, false);
            if (!grenade) anim->SetBool(kReloading, false);
        }
        // A grenade plays on the partial layer alone, here and in the armed case; an unarmed actor
        // without one has both layers off.
        SetWeaponLayers(0, grenade ? 1.0f : 0.0f);
    } else {
        if (anim) {
            anim->SetInteger(kWeaponBodyType, grenade ? kGrenadeBodyNumber : static_cast<int>(bodyType));
            anim->SetInteger(kWeaponType, static_cast<int>(type));
            anim->SetBool(kArmed, true);
        }
        SetWeaponLayers(grenade ? 0.0f : 1.0f, grenade ? 1.0f : 0.0f);
        // Read by UpdateAim in LateUpdate for the hand pose.
        handIKTarget = handIK;
        IsAiming = true;
        IsFaceMoveDir = false;
        // The angle the aim may stray before UpdateMoveState turns the body. With a gun, an aim 20
        // degrees off leaves the body still and one 35 degrees off turns it; with 0 the body
        // follows every change.
        AimTurnAngle = shooting ? 30.0f : 0.0f;
    }
    if (anim) {
        anim->SetFloat(kAttackSpeed, 1);
        anim->SetFloat(kReloadSpeed, 1);
    }
}

// Puts the weapon pose aside while a tool is used. LastMainWeapon is deliberately left set here,
// because ResetUseToolWeight needs it to bring the weapon back.
void AgentController::UpdateUseToolWeight() {
    const Agent* owner = owner_.Get();
    if (engine::Animator* anim = animator_.Get()) {
        anim->SetInteger(kWeaponBodyType, 0);
        anim->SetInteger(kWeaponType, 0);
        SetWeaponLayers(0, 0);
        anim->SetBool(kArmed, false);
        anim->SetBool(kReloading, false);
        anim->SetBool(kUseTool, owner && owner->IsUseTool);
    }
    IsAiming = false;
}

void AgentController::ResetUseToolWeight() {
    if (BulletAgent* weapon = LastMainWeapon.Get()) {
        // Aiming was switched off by UpdateUseToolWeight and is restored only if a weapon is still
        // filed.
        IsAiming = true;
        weapon->TryUpdateWeaponWeight();
        weapon->OnShow();
    }
    if (engine::Animator* anim = animator_.Get()) {
        anim->SetBool(kUseTool, false);
        anim->SetBool(kArmed, true);
    }
}

void AgentController::ReloadStart() {
    isReloading = true;
    // A Shoot trigger not yet consumed is dropped, or its clip could start during the reload.
    if (engine::Animator* anim = animator_.Get()) anim->ResetTrigger(kShoot);
}

void AgentController::UpdateReload(float progress) {
    Agent* owner = owner_.Get();
    // Progress is announced for the player alone; other actors reload without an event. ReloadStop
    // sends -1 as the end mark.
    if (owner && owner->IsPlayer()) GameEventManager::TriggerEvent(GameEvents::UpdateReload, owner, progress);
}

void AgentController::ReloadStop() {
    isReloading = false;
    UpdateReload(-1);
}

void AgentController::Shoot(BulletAgent* weapon, int index) {
    (void)index;
    engine::Animator* anim = animator_.Get();
    if (!weapon || !anim || weapon->weaponType == WeaponType::None) return;
    // Grenades have a trigger of their own, so a throw does not play the clip of a gunshot.
    anim->SetTrigger(weapon->weaponType == WeaponType::Grenade ? kThrowG : kShoot);
}

void AgentController::ToShow() {
    engine::Animator* anim = animator_.Get();
    if (!anim) return;
    anim->SetEnabled(true);
    anim->SetTrigger(kShow);
    if (showAnimatorController) anim->SetRuntimeAnimatorController(showAnimatorController);
    // Stops AnimatorUpdate until ToBattle clears it. Both methods return early without an animator
    // and then leave the flag as it was.
    isShow = true;
}

void AgentController::ToBattle() {
    engine::Animator* anim = animator_.Get();
    if (!anim) return;
    if (defaultAnimatorController) anim->SetRuntimeAnimatorController(defaultAnimatorController);
    isShow = false;
}

namespace {

// Shared by the three override methods. The table is passed as a pointer to a member, so the
// assets can be checked for null before it is read; the name serves the warning only. If the group
// is not found, the animator keeps its present clips.
void OverrideFrom(engine::Animator* anim, const engine::RuntimeAnimatorControllerPtr& base,
                  const PoseAnimGroupDictionary AssetReferences::*table, const char* tableName, int id, float skipTime) {
    if (!anim) return;
    const AssetReferences* assets = LoadedAssets();
    const std::vector<AnimationInfo>* group = assets ? (assets->*table).Find(id) : nullptr;
    if (!group) {
        engine::Debug::LogWarning(std::string("No pose group ") + std::to_string(id) + " in " + tableName +
                                  (assets ? "" : " (no asset references loaded)"));
        return;
    }
    GameHelper::OverrideAnimationClip(anim, base, *group, skipTime);
}

}  // namespace

void AgentController::OverrideShowAnimGroup(int poseId) {
    OverrideFrom(animator_.Get(), showAnimatorController, &AssetReferences::ActorPoseAnimGroups, "ActorPoseAnimGroups",
                 poseId, kShowSkipTime);
}

// Uses the same pose table as the show variant, but on the battle controller and with no time
// skipped.
void AgentController::OverrideBattleAnimGroup(int poseId) {
    OverrideFrom(animator_.Get(), defaultAnimatorController, &AssetReferences::ActorPoseAnimGroups,
                 "ActorPoseAnimGroups", poseId, 0);
}

void AgentController::OverrideTroopAnimGroup(int troopId) {
    OverrideFrom(animator_.Get(), defaultAnimatorController, &AssetReferences::TroopPoseAnimGroups,
                 "TroopPoseAnimGroups", troopId, 0);
}

void AgentController::ResetShowAnimGroup() {
    // An unset controller would leave the animator with nothing to play.
    if (showAnimatorController) GameHelper::ResetOverrideAnimationClip(animator_.Get(), showAnimatorController);
}

void AgentController::ResetBattleAnimGroup() {
    if (defaultAnimatorController) GameHelper::ResetOverrideAnimationClip(animator_.Get(), defaultAnimatorController);
}

// Called from clips, which may fire more often than steps should sound; calls sooner than
// FootStepsRate after the last played step are dropped.
void AgentController::FootStep() {
    engine::AudioSource* audio = Audio.Get();
    const float now = Now();
    if (Footsteps.empty() || !audio || now < LastFootStepTime + FootStepsRate) return;
    // With a single clip the index is 0 and no random number is drawn.
    const std::size_t pick =
        Footsteps.size() >= 2 ? static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Footsteps.size()))) : 0;
    const engine::Animator* anim = animator_.Get();
    const float speed = anim ? anim->GetFloat(kSpeed) : 0.0f;
    // Loudness follows the animator's damped Speed, so an actor nearly at rest is nearly silent.
    // Speed 4 with a general volume of 0.2 gives 0.8, or 0.4 while aiming.
    audio->PlayOneShot(Footsteps[pick], speed * GeneralFootStepsVolume * (IsAiming ? 0.5f : 1.0f));
    LastFootStepTime = now;
}

void AgentController::RollSound(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (engine::AudioSource* audio = Audio.Get(); audio && clip) audio->PlayOneShot(clip);
}

void AgentController::OnRechamber() {
    if (BulletAgent* weapon = LastMainWeapon.Get()) weapon->OnRechamber();
}

// Receives the events through the handler made in Subscribe, which passes them on only while the
// controller is enabled. Names are matched exactly and unknown ones are ignored.
void AgentController::OnAnimationEvent(const engine::AnimationEvent& event) {
    const std::string& name = event.functionName;
    if (name == "FootStep") FootStep();
    else if (name == "OnRechamber") OnRechamber();
    // RollSound needs a clip the event cannot carry; the other receivers do nothing.
}
