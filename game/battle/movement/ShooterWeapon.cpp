/*
 * Drops a weapon's grip and muzzle on unloading, and passes its three transform references through
 * the clone map after copying.
 */
#include "game/battle/movement/ShooterWeapon.h"

#include "engine/object/CloneMap.h"

void ShooterWeapon::Unload() {
    handIKTarget.Reset();
    muzzle.Reset();
}

void ShooterWeapon::OnAfterClone(const engine::Component&, const engine::CloneMap& map) {
    handIKTarget = map.Remap(handIKTarget);
    muzzle = map.Remap(muzzle);
    aimReference = map.Remap(aimReference);
}
