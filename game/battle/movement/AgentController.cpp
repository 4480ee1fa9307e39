#include "game/battle/movement/AgentController.h"

#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/core/GameEventManager.h"

#include "engine/object/CloneMap.h"

void AgentController::Awake() {
    animator_ = GetComponent<engine::Animator>();
    if (engine::Animator* anim = animator_.Get()) {
        if (anim->runtimeAnimatorController()) defaultAnimatorController = anim->runtimeAnimatorController();
        weaponActionsLayer = anim->GetLayerIndex("WeaponActions");
        partialActionsLayer = anim->GetLayerIndex("PartialActions");
    }
}

void AgentController::OnAfterClone(const engine::Component&, const engine::CloneMap& map) {
    WeaponR = map.Remap(WeaponR);
    WeaponL = map.Remap(WeaponL);
    FootL = map.Remap(FootL);
    FootR = map.Remap(FootR);
    handIKTarget = map.Remap(handIKTarget);
}

void AgentController::Init() {
    Capacity = baseCapacity;
    ResetWeaponWeight();
}

void AgentController::Reset() { ResetWeaponWeight(); }

void AgentController::ResetWeaponWeight() {
    isReloading = false;
    if (engine::Animator* anim = animator_.Get()) {
        anim->SetInteger("WeaponBodyType", 0);
        anim->SetInteger("WeaponType", 0);
        if (weaponActionsLayer >= 0) anim->SetLayerWeight(weaponActionsLayer, 0);
        if (partialActionsLayer >= 0) anim->SetLayerWeight(partialActionsLayer, 0);
        anim->SetBool("Armed", false);
        anim->SetBool("Reloading", false);
        anim->SetFloat("AttackSpeed", 1);
        anim->SetFloat("ReloadSpeed", 1);
    }
    handIKTarget.Reset();
    LastMainWeapon.Reset();
}

void AgentController::ToBattle() {
    engine::Animator* anim = animator_.Get();
    if (!anim) return;
    anim->SetRuntimeAnimatorController(defaultAnimatorController);
    isShow = false;
}

void AgentController::UpdateWeaponWeight(BulletAgent* weapon, WeaponBodyType bodyType, WeaponType type,
                                         engine::Transform* handIK, bool forceUpdate) {
    if (!forceUpdate) {
        if (LastMainWeapon) return;
        if (weapon && weapon->Holder && weapon->Info) {
            const int mainId = weapon->Holder->MainWeaponId;
            if (weapon->Info->ID != mainId && !weapon->Info->IsEvoWeaponOf(mainId)) return;
        }
    }
    const bool grenade = type == WeaponType::Grenade;
    const bool shooting = bodyType == WeaponBodyType::Pistol || bodyType == WeaponBodyType::Rifle ||
                          bodyType == WeaponBodyType::Gatling;
    const bool armed = shooting || bodyType == WeaponBodyType::Melee || bodyType == WeaponBodyType::Grenade;
    engine::Animator* anim = animator_.Get();
    auto layers = [&](float actions, float partial) {
        if (!anim) return;
        if (weaponActionsLayer >= 0) anim->SetLayerWeight(weaponActionsLayer, actions);
        if (partialActionsLayer >= 0) anim->SetLayerWeight(partialActionsLayer, partial);
    };
    LastMainWeapon = weapon;
    if (!armed) {
        IsFaceMoveDir = true;
        if (anim) {
            anim->SetInteger("WeaponBodyType", 0);
            anim->SetInteger("WeaponType", grenade ? 7 : 0);
            anim->SetBool("Armed", false);
            if (!grenade) anim->SetBool("Reloading", false);
        }
        layers(0, grenade ? 1.0f : 0.0f);
    } else {
        if (anim) {
            anim->SetInteger("WeaponBodyType", grenade ? 2 : static_cast<int>(bodyType));
            anim->SetInteger("WeaponType", static_cast<int>(type));
            anim->SetBool("Armed", true);
        }
        layers(grenade ? 0.0f : 1.0f, grenade ? 1.0f : 0.0f);
        handIKTarget = handIK;
        IsAiming = true;
        IsFaceMoveDir = false;
        AimTurnAngle = shooting ? 30.0f : 0.0f;
    }
    if (anim) {
        anim->SetFloat("AttackSpeed", 1);
        anim->SetFloat("ReloadSpeed", 1);
    }
}

bool AgentController::IsCarrying() const { return stack && stack->Count > 0; }

void AgentController::AimToPosition(BulletAgent* weapon, engine::Vector3 position, bool forceUpdate) {
    const Agent* actor = GetComponent<Agent>();
    if (!actor) return;
    if (!forceUpdate) {
        const bool mainInHand = weapon && weapon->IsMainWeapon() && weapon->Info &&
                                (weapon->Info->ID == actor->MainWeaponId || weapon->Info->IsEvoWeaponOf(actor->MainWeaponId));
        if (!mainInHand || IsFaceMoveDir) return;
    }
    AimPosition = position;
    AimDirection = (position - actor->BodyPosition()).normalized();
}

void AgentController::UpdateReload(float progress) {
    Agent* actor = GetComponent<Agent>();
    if (actor && actor->IsPlayer()) GameEventManager::TriggerEvent(GameEvents::UpdateReload, actor, progress);
}

void AgentController::ReloadStop() {
    isReloading = false;
    UpdateReload(-1);
}
