/*
 * Loads the preset skill ids from the data table into one static list, logging a read that throws.
 */
#include "game/battle/flow/AutoBattleSystem.h"

#include <exception>
#include <string>

#include "engine/base/Debug.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/DataFiles.h"

SC_STATIC(AutoBattleSystem, AutoBattlePresetSkillList);

void AutoBattleSystem::LoadStaticDatas() {
    // Cleared before the read, so a failed reload does not keep the ids of an earlier one.
    AutoBattlePresetSkillList.clear();
    try {
        if (auto list = DataFiles::ReadDataServiceRequest<std::vector<int>>(PresetTable)) {
            AutoBattlePresetSkillList = std::move(*list);
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("AutoBattleSystem: ") + PresetTable + " unreadable: " + error.what());
    }
}
