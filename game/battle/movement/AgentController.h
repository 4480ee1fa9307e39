#pragma once
// The locomotion and animation-layer controller on an actor's object. So far what the actor's own
// set-up calls: the hand and foot sockets, the carrying capacity, the move direction and the reset
// of the weapon layers.

#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/battle/bullets/weapon/WeaponEnums.h"
#include "game/defense/WobblingStack.h"

class BulletAgent;

class AgentController : public engine::MonoBehaviour {
public:
    AgentController() = default;
    AgentController(const AgentController& other) = default;

    // Set on the template.
    engine::Ref<engine::Transform> WeaponR;
    engine::Ref<engine::Transform> WeaponL;
    engine::Ref<engine::Transform> FootL;
    engine::Ref<engine::Transform> FootR;
    // The battle controller; the animator's own controller once the component wakes.
    engine::RuntimeAnimatorControllerPtr defaultAnimatorController;
    int baseCapacity = 5;

    // Wanted move direction, unit length or zero; the actor moves while it is not zero.
    engine::Vector3 MoveDir;
    int Capacity = 0;
    // What the actor carries; none when it carries nothing.
    engine::Ref<WobblingStack> stack;
    bool isReloading = false;
    // The show controller of a screen is active.
    bool isShow = false;
    // The off-hand grip on the main weapon.
    engine::Ref<engine::Transform> handIKTarget;
    // The weapon whose animation set is applied; none while unarmed.
    engine::Ref<BulletAgent> LastMainWeapon;
    bool IsAiming = false;
    bool IsFaceMoveDir = true;
    float AimTurnAngle = 0;
    // The aim the weapons read and request; the move-state step that turns the body comes with locomotion.
    engine::Vector3 AimPosition;
    engine::Vector3 AimDirection = engine::Vector3::forward;
    engine::Ref<engine::Component> AimTarget;
    bool IsFiring = false;
    bool IsCarrying() const;
    // Without `forceUpdate` only the actor's main weapon in hand aims, and only while not facing its move.
    void AimToPosition(BulletAgent* weapon, engine::Vector3 position, bool forceUpdate);
    void ReloadStart() { isReloading = true; }
    void UpdateReload(float progress);
    void ReloadStop();

    // Capacity back to its base, weapon layers reset.
    void Init();
    // On revival.
    void Reset();
    // Clears reloading and puts the weapon parameters and layers of the animator back to rest.
    void ResetWeaponWeight();
    // Applies a weapon's animation set. Without `forceUpdate` a set already applied, or a weapon that
    // is not its holder's main weapon, leaves the animator alone.
    void UpdateWeaponWeight(BulletAgent* weapon, WeaponBodyType bodyType, WeaponType type, engine::Transform* handIK,
                            bool forceUpdate);
    // Restores the battle controller on the animator.
    void ToBattle();

    engine::Animator* animator() const { return animator_.Get(); }

protected:
    void Awake() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    engine::Ref<engine::Animator> animator_;
    int weaponActionsLayer = -1;
    int partialActionsLayer = -1;
};
