// A tile instance sorts its children once when made, and while shown hands its static objects to the
// crowd as obstacles, lights its probes and takes its walk zones where it stands.

#include "MapFixture.h"

#include "game/battle/movement/AgentManager.h"
#include "game/server/GameHelper.h"

namespace maptest {
namespace {

using TileSetup = MapTest;

TEST_F(TileSetup, ChildrenAreSortedOnceAndTheWalkZoneBoxesHidden) {
    engine::GameObject* made = engine::Object::Instantiate(open.Get());
    TileMapPart* tile = made->AddComponent<TileMapPart>();
    engine::GameObject* ground = made->transform()->Find("Ground")->gameObject();
    EXPECT_EQ(ground->layer, GameHelper::GroundLayer);
    EXPECT_EQ(ground->transform()->GetChild(0)->gameObject()->layer, GameHelper::GroundLayer);
    ASSERT_EQ(tile->objects.size(), 1u) << "the rock; a marker without colliders is none";
    EXPECT_EQ(tile->objects[0]->gameObject()->name, "Rock");
    ASSERT_EQ(tile->Bounds.size(), 1u);
    EXPECT_EQ(tile->Bounds[0].size(), Vector3(2, 2, 4));
    EXPECT_EQ(tile->Bounds[0].center, Vector3::zero) << "in the rock's own frame";
    ASSERT_EQ(tile->BoxColliders.size(), 1u);
    EXPECT_FALSE(tile->BoxColliders[0]->gameObject()->activeSelf());
    ASSERT_TRUE(tile->lightProbeGroup);
    EXPECT_FALSE(tile->lightProbeGroup->enabled());
    EXPECT_TRUE(tile->WalkZones.empty()) << "taken only when shown";
    engine::Object::DestroyImmediate(made);
}

TEST_F(TileSetup, ShowingAddsOneOutlinePerStaticObjectAndHidingTakesThemBack) {
    engine::GameObject* managerObject = engine::GameObject::Create("EnemySpawner");
    AgentManager* manager = managerObject->AddComponent<AgentManager>();
    manager->Init(false);
    engine::GameObject* made = engine::Object::Instantiate(open.Get());
    TileMapPart* tile = made->AddComponent<TileMapPart>();
    made->transform()->SetPosition({40, 1, 0});
    tile->OnVisible();
    ASSERT_EQ(tile->obstacles.size(), 1u);
    EXPECT_EQ(manager->Crowd()->obstacleCount(), 1);
    EXPECT_EQ(tile->obstacles[0]->vertices.size(), 8u);
    EXPECT_TRUE(tile->lightProbeGroup->enabled());
    ASSERT_EQ(tile->WalkZones.size(), 1u);
    EXPECT_EQ(tile->WalkZones[0].center, Vector3(40, 1, 0));
    tile->OnVisible();
    EXPECT_EQ(manager->Crowd()->obstacleCount(), 1) << "shown again: the same one, not two";

    tile->OnInvisible();
    EXPECT_TRUE(tile->obstacles.empty());
    EXPECT_EQ(manager->Crowd()->obstacleCount(), 0);
    EXPECT_FALSE(tile->lightProbeGroup->enabled());
    EXPECT_FLOAT_EQ(tile->invisibleTime, GameHelper::GameTime());
    // Moved and shown again: the zones follow the tile.
    made->transform()->SetPosition({0, 1, -40});
    made->SetActive(true);
    tile->OnVisible();
    EXPECT_EQ(tile->WalkZones[0].center, Vector3(0, 1, -40));
    // Deactivating the object hides it too.
    made->SetActive(false);
    EXPECT_EQ(manager->Crowd()->obstacleCount(), 0);

    engine::Object::DestroyImmediate(made);
    manager->Release();
    engine::Object::DestroyImmediate(managerObject);
}

}  // namespace
}  // namespace maptest
