#include "game/meta/BagSystem.h"

#include <algorithm>

#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/player/UserPrefsXObject.h"
#include "game/server/GameHelper.h"

SC_STATIC(BagSystem, PropInfoDic);
SC_STATIC(BagSystem, ChoiceAndRandomChestDataDic);
SC_STATIC(BagSystem, NewChoiceChests);
SC_STATIC(BagSystem, HasNewResetRole, false);

void BagSystem::LoadUserData() {
    NewChoiceChests = UserPrefsX::GetObject<std::vector<int>>(Texts::PPKey_NewChoiceChests);
    HasNewResetRole = UserPrefsX::GetInt(Texts::PPKey_HasNewResetRole, 0) != 0;
}

void BagSystem::SaveUserData() {
    UserPrefsX::SetObject(Texts::PPKey_NewChoiceChests, NewChoiceChests);
    UserPrefsX::SetInt(Texts::PPKey_HasNewResetRole, HasNewResetRole ? 1 : 0);
}

void BagSystem::AddChoiceChest(int chestId, int /*count*/) {
    if (std::find(NewChoiceChests.begin(), NewChoiceChests.end(), chestId) == NewChoiceChests.end()) {
        NewChoiceChests.push_back(chestId);
        SaveUserData();
    }
    GameHelper::UpdateRedDot();
}

void BagSystem::AddResetRole() {
    HasNewResetRole = true;
    SaveUserData();
    GameHelper::UpdateRedDot();
}
