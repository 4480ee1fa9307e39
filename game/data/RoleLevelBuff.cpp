#include "game/data/RoleLevelBuff.h"

#include "game/data/GameDataManager.h"

std::string RoleLevelBuff::RealName() const { return GameDataManager::GetText(Name); }
std::string RoleLevelBuff::RealDesc() const { return GameDataManager::GetText(Desc); }
