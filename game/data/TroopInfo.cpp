#include "game/data/TroopInfo.h"

#include "game/data/GameDataManager.h"

std::string TroopInfo::RealName() const { return GameDataManager::GetText(Name); }

std::string TroopInfo::RealDesc() const { return GameDataManager::GetText(Desc); }
