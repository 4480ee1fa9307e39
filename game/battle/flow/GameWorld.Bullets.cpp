// The bullet steps of leaving a battle.

#include "game/battle/bullets/Bullet.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/RenderEntitiyManager.h"
#include "game/data/GameDataManager.h"

// Despawns all bullet entities first, then empties the bullet pool, the draw manager and the
// cached bullet data, so none of these is cleared while bullets still use it.
void GameWorld::ReleaseBattleBullets() {
    Game::Weapon::BulletEntity::DespawnAll();
    BatchPool<Game::Weapon::Bullet>::Clear();
    if (RenderEntitiyManager* drawing = RenderEntitiyManager::Instance()) drawing->Cleanup();
    GameDataManager::CacheBulletEntityDatasDict.clear();
}
