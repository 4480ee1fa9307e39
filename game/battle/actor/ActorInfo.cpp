#include "game/battle/actor/ActorInfo.h"

#include "game/data/GameDataManager.h"

std::string ActorInfo::RealName() const { return GameDataManager::GetText(Name); }
std::string ActorInfo::RealDesc() const { return GameDataManager::GetText(Desc); }
std::string ActorInfo::RealUnlockDesc() const { return GameDataManager::GetText(UnlockDesc); }
