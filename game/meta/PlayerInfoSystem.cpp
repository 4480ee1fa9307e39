/*
 * Folds the battle world's panel attack and health into one score: attack 100 and health 400 give
 * 650, and no world gives 0.
 */
#include "game/meta/PlayerInfoSystem.h"

#include "game/battle/flow/GameWorld.h"

double PlayerInfoSystem::PropertyScore() {
    const GameWorld* world = GameWorld::Instance();
    if (!world) return 0;
    return world->GetCurrentPanelAttack() * 2.5 + world->GetCurrentPanelHp();
}
