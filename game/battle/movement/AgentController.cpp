#include "game/battle/movement/AgentController.h"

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
}

void AgentController::ToBattle() {
    engine::Animator* anim = animator_.Get();
    if (!anim) return;
    anim->SetRuntimeAnimatorController(defaultAnimatorController);
    isShow = false;
}
