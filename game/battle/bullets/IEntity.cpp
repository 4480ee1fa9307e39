/*
 * Unlists a dying entity, whose derived part is already destroyed by then.
 */
#include "game/battle/bullets/IEntity.h"

#include "game/core/RenderEntitiyManager.h"

namespace Game::Weapon {

IEntity::~IEntity() {
    if (renderManager_) renderManager_->Del(this);
}

}  // namespace Game::Weapon
