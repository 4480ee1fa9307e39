#pragma once
// The aim settings a weapon template carries beside its weapon: its grip for the off hand, muzzle,
// aim reference and recoil. The actor's aim pose reads the controller's own settings, not these.

#include "engine/math/Vector2.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

class ShooterWeapon : public engine::MonoBehaviour {
public:
    ShooterWeapon() = default;
    ShooterWeapon(const ShooterWeapon&) = default;

    bool alignRightHandToAim = false;
    bool alignRightUpperArmToAim = true;
    bool raycastAimTarget = false;
    engine::Vector2 headTrackOffset;
    engine::Vector2 headTrackOffsetCrouch;
    // The off-hand grip.
    engine::Ref<engine::Transform> handIKTarget;
    engine::Ref<engine::Transform> muzzle;
    engine::Ref<engine::Transform> aimReference;
    float recoilRight = 0.0f;
    float recoilLeft = 0.0f;
    float recoilUp = 0.0f;

    // Lets go of the grip and the muzzle, as when the weapon is put away.
    void Unload();

protected:
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
};
