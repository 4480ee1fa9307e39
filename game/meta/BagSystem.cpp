#include "game/meta/BagSystem.h"

#include "game/core/StaticsRegistry.h"
#include "game/server/GameHelper.h"

SC_STATIC(BagSystem, PropInfoDic);
SC_STATIC(BagSystem, ChoiceAndRandomChestDataDic);
SC_STATIC(BagSystem, NewChoiceChests);
SC_STATIC(BagSystem, HasNewResetRole, false);

void BagSystem::AddChoiceChest(int chestId, int count) {
    NewChoiceChests[chestId] += count;
    GameHelper::UpdateRedDot();
}

void BagSystem::AddResetRole() {
    HasNewResetRole = true;
    GameHelper::UpdateRedDot();
}
