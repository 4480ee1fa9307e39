#include "game/battle/bullets/BulletRef.h"

#include "game/battle/bullets/Bullet.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/core/BatchPool.h"

namespace Game::Weapon {

BulletRef::BulletRef(const BulletEntity* bullet)
    : id_(bullet ? bullet->UniqueId : 0),
      entity_(bullet && bullet->IsFreeListEntity() ? const_cast<BulletEntity*>(bullet) : nullptr) {
    if (Bullet* component = bullet ? bullet->ComponentForm() : nullptr) {
        component_ = engine::Ref<Bullet>(component);
        life_ = component->Life();
    }
}

BulletEntity* BulletRef::Get() const {
    if (id_ == 0) return nullptr;
    if (component_.id() != 0) {
        Bullet* component = component_.Get();
        return component && component->Life() == life_ && component->Core().enabled() ? &component->Core() : nullptr;
    }
    // A life is live from enabling to its clean-up, as long as it is in the registry.
    if (entity_) return entity_->UniqueId == id_ && entity_->enabled() ? entity_ : nullptr;
    BulletEntity* bullet = BatchPool<BulletEntity>::Get(id_);
    // The registry is keyed by the life's id; the check guards an entry left by a life that ended
    // without leaving.
    return bullet && bullet->UniqueId == id_ ? bullet : nullptr;
}

}  // namespace Game::Weapon
