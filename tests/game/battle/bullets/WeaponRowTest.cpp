// A weapon row's bullet templates: by resource path for ids below 1, else "<file>_<id>" under the
// weapons' and then the enemy skills' bullet folders; what is found nowhere stays absent.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BulletFixture.h"
#include "engine/platform/Resources.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/bullets/BulletAgentData.h"
#include "game/core/BattleContext.h"

namespace bullettest {
namespace {

using WeaponRowTest = BulletTest;

TEST_F(WeaponRowTest, BulletTemplatesOfARowAreLookedUpByPathOrByNameAndId) {
    BulletAgent* weapon = engine::GameObject::Create("Weapon")->AddComponent<BulletAgent>();
    BulletAgentData row;
    row.bulletDataId = 7;
    row.bulletPrefab = "Bullets/Missing.prefab";
    row.bulletDataIds = std::vector<int>{0, 3, 1, 4};
    row.bulletPrefabs =
        std::vector<std::string>{"Weapons/Bullets/ShotgunPellet", "Bullets/PistolBullet", "Bullets/PistolBullet", "Nowhere"};
    weapon->OnRestoreData(row);
    EXPECT_EQ(weapon->bulletDataId, 7);
    EXPECT_FALSE(weapon->bulletPrefab) << "Missing_7 is in neither folder";
    ASSERT_EQ(weapon->bulletPrefabs.size(), 4u);
    EXPECT_EQ(weapon->bulletPrefabs[0].Get(), engine::Resources::LoadTemplate("Weapons/Bullets/ShotgunPellet"));
    EXPECT_TRUE(weapon->bulletPrefabs[0]);
    EXPECT_FALSE(weapon->bulletPrefabs[1]) << "PistolBullet_3 is in neither folder";
    EXPECT_EQ(weapon->bulletPrefabs[2].Get(), engine::Resources::LoadTemplate("Weapons/Bullets/PistolBullet_1"));
    EXPECT_TRUE(weapon->bulletPrefabs[2]);
    EXPECT_FALSE(weapon->bulletPrefabs[3]);
}

// A spawn asks for its weapon's template each time; one found nowhere is not searched for again until the
// next battle, so a template that appears meanwhile is seen only then.
TEST_F(WeaponRowTest, ATemplateFoundNowhereIsSearchedForOnceABattle) {
    const std::filesystem::path shipped = engine::Resources::root();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "weapon-row-misses";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "EnemySkills/Bullets");
    engine::Resources::SetRoot(root);
    const auto spawnedTemplate = [] {
        BulletAgent* weapon = engine::GameObject::Create("Weapon")->AddComponent<BulletAgent>();
        BulletAgentData row;
        row.bulletDataId = 5;
        row.bulletPrefab = "Bullets/Late.prefab";
        weapon->OnRestoreData(row);
        return weapon->bulletPrefab.Get();
    };
    BattleContext::Owner = engine::GameObject::Create("battle");

    EXPECT_EQ(spawnedTemplate(), nullptr);
    std::ofstream(root / "EnemySkills/Bullets/Late_5.prefab") << R"({"name": "Late_5"})";
    EXPECT_EQ(spawnedTemplate(), nullptr) << "searched again in the same battle";

    BattleContext::Owner = engine::GameObject::Create("next battle");
    engine::GameObject* found = spawnedTemplate();
    EXPECT_NE(found, nullptr);
    EXPECT_EQ(found, engine::Resources::LoadTemplate("EnemySkills/Bullets/Late_5"));

    BattleContext::Owner = {};
    engine::Resources::SetRoot(shipped);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace bullettest
