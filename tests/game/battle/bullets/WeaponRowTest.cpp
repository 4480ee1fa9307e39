// A weapon row's bullet templates: by resource path for ids below 1, else "<file>_<id>" under the
// weapons' and then the enemy skills' bullet folders; what is found nowhere stays absent.

#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "engine/platform/Resources.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/bullets/BulletAgentData.h"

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

}  // namespace
}  // namespace bullettest
