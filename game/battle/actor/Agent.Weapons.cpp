// Weapon and equipment slots of an actor. Initialisation and destruction call these; they load and
// unload nothing until the weapon objects exist, and are filled with them.

#include "game/battle/actor/Agent.h"

void Agent::EquipWeapon(int, bool) {}

void Agent::EquipEnemyWeapon(int) {}

void Agent::UnEquipAll() {}

void Agent::StopAllWeapons() {}
