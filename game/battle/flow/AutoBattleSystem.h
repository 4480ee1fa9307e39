#pragma once
// The skills the auto-battle settings screen lists, in the order of the preset table. The automatic
// choice of the skill panel does not read it.

#include <vector>

class AutoBattleSystem {
public:
    static constexpr const char* PresetTable = "Datas/AutoBattlePresetSkillList";

    static std::vector<int> AutoBattlePresetSkillList;

    // Reads the preset table (a list of skill ids). No table leaves the list empty; a malformed one
    // is logged and leaves it empty too.
    static void LoadStaticDatas();
};
