/*
 * Resolves the skin's stored text fields through Localisation on each call; the record itself
 * keeps only what was loaded, never the translated result.
 */
#include "game/battle/actor/ActorSkinInfo.h"

#include "game/data/Localisation.h"


std::string ActorSkinInfo::RealName() const { return Localisation::GetText(Name); }
std::string ActorSkinInfo::RealSkillDesc() const { return Localisation::GetText(SkillDesc); }
std::string ActorSkinInfo::RealDesc() const { return Localisation::GetText(Desc); }
std::string ActorSkinInfo::RealUnlockDesc() const { return Localisation::GetText(UnlockDesc); }
