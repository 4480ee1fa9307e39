// Weapon and equipment slots of an actor.

#include "game/battle/actor/Agent.h"

// The weapon objects and their stats come with the weapon slots.
void Agent::EquipWeapon(int weaponId, bool) { ++WeaponLevels[weaponId]; }

void Agent::EquipEnemyWeapon(int) {}

void Agent::UnEquipAll() { WeaponLevels.clear(); }

void Agent::StopAllWeapons() {}

void Agent::OnShieldSpawned(engine::Component* shield) {
    if (shield) shields.emplace_back(shield);
}

void Agent::OnShieldDestroyed(engine::Component* shield) {
    std::erase_if(shields, [shield](const engine::Ref<engine::Component>& held) { return held.Get() == shield; });
}
