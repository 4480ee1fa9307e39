/*
 * Looks the translation up anew on every call; nothing is cached here.
 */
#include "game/battle/flow/SurvivalQuestsDynamicInfo.h"

#include "game/data/Localisation.h"

std::string SurvivalQuestsDynamicInfo::RealDesc() const {
    return StaticData ? Localisation::GetText(StaticData->Desc) : std::string();
}
