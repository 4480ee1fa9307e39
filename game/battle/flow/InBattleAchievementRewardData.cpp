/*
 * Resolves a reward's stored Name and Desc through Localisation on every call, caching nothing.
 */
#include "game/battle/flow/InBattleAchievementRewardData.h"

#include "game/data/Localisation.h"

std::string InBattleAchievementRewardData::RealName() const { return Localisation::GetText(Name); }
std::string InBattleAchievementRewardData::RealDesc() const { return Localisation::GetText(Desc); }
