#include "game/battle/actor/ActorSkinInfo.h"

#include "game/data/GameDataManager.h"

std::string ActorSkinInfo::RealName() const { return GameDataManager::GetText(Name); }
std::string ActorSkinInfo::RealSkillDesc() const { return GameDataManager::GetText(SkillDesc); }
std::string ActorSkinInfo::RealDesc() const { return GameDataManager::GetText(Desc); }
std::string ActorSkinInfo::RealUnlockDesc() const { return GameDataManager::GetText(UnlockDesc); }
