// The ground of an entered battle: the map laid round the hero, the rig following it, both gone
// when the battle is left.

#include "BattleFlowFixture.h"

#include "game/battle/flow/Cam_Follow.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/battle/spawn/TileMapPart.h"

namespace flowtest {
namespace {

TEST_F(BattleFlowTest, AnEnteredBattleLaysItsGroundRoundTheHeroAndLeavingTakesItAway) {
    ASSERT_TRUE(Enter(SampleMap()));
    Frames(2);
    MapGenerator* map = world->MapGenerator.Get();
    ASSERT_TRUE(map);
    Agent* hero = GameWorld::CurrentPlayer.Get();
    ASSERT_TRUE(hero);
    EXPECT_EQ(map->Player.Get(), hero->transform());
    ASSERT_FALSE(map->_activeMapParts.empty());
    EXPECT_EQ(map->_activeMapParts.front()->CurrentPosition, (Int2{0, 0})) << "the home tile first";
    Cam_Follow* rig = world->CameraBase->GetComponent<Cam_Follow>();
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->target.Get(), hero->transform());
    EXPECT_EQ(Cam_Follow::Instance(), rig);

    // Far along x the ground follows.
    const engine::Vector3 size = world->BigMapInfo->SceneSize;
    hero->transform()->SetPosition({size.x * 3, 0, 0});
    Frames(2);
    bool underHero = false;
    for (const auto& tile : map->_activeMapParts) underHero |= tile->CurrentPosition == Int2{3, 0};
    EXPECT_TRUE(underHero);

    const engine::Ref<engine::GameObject> mapObject(map->gameObject());
    menu->DoBackToMain();
    Frames(2);
    EXPECT_FALSE(mapObject);
    EXPECT_FALSE(world->MapGenerator);
}

}  // namespace
}  // namespace flowtest
