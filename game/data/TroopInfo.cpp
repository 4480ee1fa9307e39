/*
 * Turns a troop's Name and Desc into display text through Localisation at each call, caching
 * nothing.
 */
#include "game/data/TroopInfo.h"

#include "game/data/Localisation.h"


std::string TroopInfo::RealName() const { return Localisation::GetText(Name); }

std::string TroopInfo::RealDesc() const { return Localisation::GetText(Desc); }
