// The preset table of the auto-battle settings: read in its order, and neither a missing nor a
// malformed table leaves an old list behind or stops the load.

#include "game/battle/flow/AutoBattleSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/object/RuntimeFixture.h"
#include "engine/platform/Resources.h"

namespace {

class PresetTable : public enginetest::RuntimeTest {};

TEST_F(PresetTable, ReadsTheListInOrderAndEmptiesItForAMissingOrMalformedTable) {
    const auto root = std::filesystem::temp_directory_path() / ("preset-" + std::to_string(::getpid()));
    const auto shipped = engine::Resources::root();
    engine::Resources::SetRoot(root);
    struct Case {
        const char* text;  // none: no table
        std::vector<int> want;
        bool logged;
    } cases[] = {
        {"[3, 1, 2]", {3, 1, 2}, false},
        {"[4, \"five\"]", {}, true},
        {"{oops", {}, true},
        {nullptr, {}, false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(root);
        if (c.text) {
            std::filesystem::create_directories(root / "Datas");
            std::ofstream(root / "Datas" / "AutoBattlePresetSkillList.json") << c.text;
        }
        AutoBattleSystem::AutoBattlePresetSkillList = {9, 9};
        const size_t before = logs.Entries().size();
        AutoBattleSystem::LoadStaticDatas();
        EXPECT_EQ(AutoBattleSystem::AutoBattlePresetSkillList, c.want) << (c.text ? c.text : "no table");
        EXPECT_EQ(logs.Entries().size() > before, c.logged) << (c.text ? c.text : "no table");
    }
    engine::Resources::SetRoot(shipped);
    std::filesystem::remove_all(root);
    AutoBattleSystem::AutoBattlePresetSkillList.clear();
}

}  // namespace
