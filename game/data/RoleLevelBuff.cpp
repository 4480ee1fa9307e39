/*
 * Resolves the stored name and description through Localisation on each call.
 */
#include "game/data/RoleLevelBuff.h"

#include "game/data/Localisation.h"


std::string RoleLevelBuff::RealName() const { return Localisation::GetText(Name); }
std::string RoleLevelBuff::RealDesc() const { return Localisation::GetText(Desc); }
