/*
 * Resolves the role's stored text fields through Localisation on each call, so no translated text
 * is kept.
 */
#include "game/battle/actor/ActorInfo.h"

#include "game/data/Localisation.h"


std::string ActorInfo::RealName() const { return Localisation::GetText(Name); }
std::string ActorInfo::RealDesc() const { return Localisation::GetText(Desc); }
std::string ActorInfo::RealUnlockDesc() const { return Localisation::GetText(UnlockDesc); }
