/*
 * Passes an achievement's Name and Desc through Localisation at each call, keeping no text.
 */
#include "game/battle/flow/InBattleAchievementStaticData.h"

#include "game/data/Localisation.h"

std::string InBattleAchievementStaticData::RealName() const { return Localisation::GetText(Name); }
std::string InBattleAchievementStaticData::RealDesc() const { return Localisation::GetText(Desc); }
