// The display weapon a hero holds, chosen from its equipment or skin, and the event screens'
// weapon backgrounds.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/platform/Resources.h"
#include "game/core/StaticsRegistry.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"

namespace {

// The parents passed in are null, so the choice is read from the log line alone.
TEST(Avatar, TheWeaponComesFromTheSkinTheEquipmentOrTheSelectedSoul) {
    StaticsRegistry::ResetAll();
    engine::Runtime runtime;
    engine::LogCapture logs;
    UserData::SelectedSoulId = 7;
    auto equip = std::make_shared<EquipStaticData>();
    equip->Id = 3001;
    equip->BattleWeaponId = 12;
    EquipSystem::EquipInfos = {equip};
    auto skin = std::make_shared<WeaponSkinInfo>();
    skin->Id = 50;
    skin->EquipId = 3001;
    skin->PoseId = 5;
    // The skin has no weapon of its own here; it leads through its equipment 3001 to battle weapon
    // 12.
    EquipSystem::WeaponSkinInfoDic = {{50, skin}};
    EquipSystem::EquipInfoDic = {{3001, equip}};
    struct Case {
        int mainEquipId, skinId, weaponId;
    };
    // In order: nothing worn gives soul 7, equipment 3001 gives its weapon 12, and 9 is taken as
    // the weapon itself. Skin 50 gives 12 by way of its equipment, while the unknown skin 99 and
    // the unknown equipment 4000 both fall back to 7.
    for (const Case& c : {Case{0, 0, 7}, Case{3001, 0, 12}, Case{9, 0, 9}, Case{0, 50, 12}, Case{0, 99, 7},
                          Case{4000, 0, 7}}) {
        GameHelper::LoadAvatarWeapon(c.mainEquipId, c.skinId, nullptr, nullptr, 0);
        // Stays empty if no such line was logged, which fails the comparison.
        std::string chosen;
        for (const auto& entry : logs.Entries())
            if (entry.message.starts_with("LoadAvatarWeapon weaponId: ")) chosen = entry.message;
        EXPECT_EQ(chosen, "LoadAvatarWeapon weaponId: " + std::to_string(c.weaponId)) << c.mainEquipId << "/" << c.skinId;
        // Without this a case that logs nothing would pass on the line of the one before.
        logs.Clear();
    }
    StaticsRegistry::ResetAll();
}

TEST(Avatar, AWeaponBackgroundIsKeptWhenItsNameEndsWithTheId) {
    engine::Runtime runtime;
    // A resource folder with the background of equipment 1 only.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("avatar-bg-" + std::to_string(::getpid()));
    // The process id in the folder name keeps test runs at the same time apart.
    std::filesystem::create_directories(root / "UIAssets/UIPrefabs/ActivityUI");
    // The stream is a temporary, so the file is closed and complete before anything loads it.
    std::ofstream(root / "UIAssets/UIPrefabs/ActivityUI/Bg_1.prefab") << R"({"name":"Bg_1"})";
    const std::filesystem::path oldRoot = engine::Resources::root();
    engine::Resources::SetRoot(root);
    auto* screen = engine::GameObject::Create("screen");
    auto* placeholder = engine::GameObject::Create("placeholder", screen->transform());

    // With no background yet, one is made from the template beside the placeholder, under the same
    // parent, and the placeholder is hidden.
    engine::GameObject* first = GameHelper::LoadWeaponBg(1, nullptr, placeholder->transform(), "Bg");
    ASSERT_TRUE(first);
    EXPECT_EQ(std::string(first->name), "Bg_1");
    EXPECT_EQ(first->transform()->parent(), screen->transform());
    EXPECT_FALSE(placeholder->activeSelf());

    auto* eleven = engine::GameObject::Create("Bg_11", screen->transform());
    eleven->SetActive(false);
    // Bg_11 ends with 1, so it is kept for id 1 and switched on again instead of being replaced by
    // a new Bg_1.
    EXPECT_EQ(GameHelper::LoadWeaponBg(1, eleven, placeholder->transform(), "Bg"), eleven)
        << "only the end of the name is compared";
    EXPECT_TRUE(eleven->activeSelf());
    engine::LogCapture logs;
    // Bg_1 does not end with 2, so a new template is looked up; with none found, the result is
    // null and a warning names the path.
    EXPECT_EQ(GameHelper::LoadWeaponBg(2, first, placeholder->transform(), "Bg"), nullptr) << "no template for 2";
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "LoadWeaponBg: no background at UIAssets/UIPrefabs/ActivityUI/Bg_2"), 1);
    // Drops the templates read from the temporary folder before the old root returns, so later
    // tests do not meet them.
    engine::Resources::ClearTemplates();
    engine::Resources::SetRoot(oldRoot);
    std::filesystem::remove_all(root);
}

}  // namespace
