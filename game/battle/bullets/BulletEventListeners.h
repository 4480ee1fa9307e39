#pragma once

// Who hears a bullet's events. Asked before any trigger walk: at most events nobody does.

#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletEntity.h"

namespace Game::Weapon {

// The bullet's own triggers listen at one of `places`.
inline bool OwnTriggersAt(const BulletEntity& bullet, BulletEventPlace places) {
    return bullet.Hot().Data && HasAny(places, bullet.Hot().bulletEventPlace) && !bullet.Hot().Data->eventTriggers.empty();
}

// `owner` when it has triggers that listen to its bullets, else null. Read as const: the other
// trigger lookup wakes the actor's frame.
inline const Agent* ListeningOwner(const Agent* owner) {
    return owner && !(owner->bulletEventTriggers.empty() && owner->UpdateTriggers().empty()) ? owner : nullptr;
}

}  // namespace Game::Weapon
