/*
 * Resolves a shield entry on demand; a set bullet id beats the component.
 */
#include "game/battle/actor/ShieldRef.h"

#include "game/battle/actor/IShield.h"
#include "game/battle/bullets/BulletEntity.h"

IShield* ShieldRef::Get() const {
    if (bullet_.id() != 0) return bullet_.Get();
    return dynamic_cast<IShield*>(component_.Get());
}
