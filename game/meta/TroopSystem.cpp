#include "game/meta/TroopSystem.h"

#include "game/data/TroopInfo.h"

int TroopSystem::GetTroopCoreHp(const TroopInfo* troopInfo) { return troopInfo ? troopInfo->HP() : 0; }
