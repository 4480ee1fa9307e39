// Weapon and equipment slots of an actor. Initialisation and destruction call these; they load and
// unload nothing until the weapon objects exist, and are filled with them.

#include "game/battle/actor/Agent.h"

// The weapon objects and their stats come with the weapon slots.
void Agent::EquipWeapon(int weaponId, bool) { ++WeaponLevels[weaponId]; }

void Agent::EquipEnemyWeapon(int) {}

void Agent::UnEquipAll() { WeaponLevels.clear(); }

void Agent::StopAllWeapons() {}
