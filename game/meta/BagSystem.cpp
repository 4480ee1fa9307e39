#include "game/meta/BagSystem.h"

#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/player/UserPrefsXObject.h"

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
