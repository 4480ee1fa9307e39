/*
 * Translates the record's text keys on each call, so the record itself holds only the keys.
 */
#include "game/battle/flow/BlessingBuffData.h"

#include "game/data/Localisation.h"

std::string BlessingBuffData::RealName() const { return Localisation::GetText(Name); }
std::string BlessingBuffData::RealDesc() const { return Localisation::GetText(Desc); }
std::string BlessingBuffData::RealUnlockDesc() const { return Localisation::GetText(UnlockDesc); }
