#include "game/battle/bullets/BulletRef.h"

#include "game/battle/bullets/BulletEntity.h"
#include "game/core/BatchPool.h"

namespace Game::Weapon {

BulletRef::BulletRef(const BulletEntity* bullet) : id_(bullet ? bullet->UniqueId : 0) {}

BulletEntity* BulletRef::Get() const {
    if (id_ == 0) return nullptr;
    BulletEntity* bullet = BatchPool<BulletEntity>::Get(id_);
    // The registry is keyed by the life's id; the check guards an entry left by a life that ended
    // without leaving.
    return bullet && bullet->UniqueId == id_ ? bullet : nullptr;
}

}  // namespace Game::Weapon
