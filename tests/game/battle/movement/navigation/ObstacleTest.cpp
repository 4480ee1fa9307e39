// Obstacles of the visible world and their hidden twins, which cut the hidden mesh.

#include "NavigationFixture.h"

#include "engine/navigation/NavMeshObstacle.h"
#include "game/battle/movement/navigation/CustomNavMeshObstacle.h"
#include "game/battle/movement/navigation/HiddenNavMeshObstacle.h"

namespace navigationtest {
namespace {

using Obstacles = NavigationTest;

CustomNavMeshObstacle* Tree(Vector3 at) {
    GameObject* object = GameObject::Create("Tree");
    object->transform()->SetPosition(at);
    return object->AddComponent<CustomNavMeshObstacle>();
}

TEST_F(Obstacles, RadiusAndHeightAreHalvesOfTheSize) {
    CustomNavMeshObstacle* obstacle = Tree({0, 0, 0});
    obstacle->SetSize({3, 4, 5});
    EXPECT_FLOAT_EQ(obstacle->Radius(), 1.5f);
    EXPECT_FLOAT_EQ(obstacle->Height(), 2.0f);
    obstacle->SetRadius(2);
    EXPECT_EQ(obstacle->Size(), Vector3(4, 4, 4));
    obstacle->SetHeight(1);
    EXPECT_EQ(obstacle->Size(), Vector3(4, 2, 4));
    // Both engine obstacles carry it: the own one at once, the twin's through the change notice.
    EXPECT_EQ(obstacle->Obstacle()->size(), Vector3(4, 2, 4));
    EXPECT_EQ(obstacle->HiddenObstacle()->Obstacle()->size(), Vector3(4, 2, 4));
}

TEST_F(Obstacles, AMapUnitCarvesItsCapsuleAndPathsBendRoundIt) {
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath({995, 0, -5}, {995, 0, 5}, -1, path));
    EXPECT_EQ(path.corners().size(), 2u);

    // As the tiled map sets up a destroyable unit of body radius 0.5 and height 2.
    CustomNavMeshObstacle* obstacle = Tree({-5, 0, 0});
    obstacle->SetCarving(true);
    obstacle->SetShape(engine::NavMeshObstacleShape::Capsule);
    obstacle->SetRadius(0.5f);
    obstacle->SetHeight(2.0f);
    obstacle->SetCenter({0, 1, 0});
    EXPECT_EQ(obstacle->Size(), Vector3(1, 4, 1));
    engine::NavMeshObstacle* hidden = obstacle->HiddenObstacle()->Obstacle();
    EXPECT_EQ(hidden->size(), Vector3(1, 4, 1));
    EXPECT_EQ(hidden->center(), Vector3(0, 1, 0));
    EXPECT_EQ(hidden->shape(), engine::NavMeshObstacleShape::Capsule);
    EXPECT_EQ(obstacle->HiddenObstacle()->transform()->position(), Vector3(995, 0, 0));

    Seconds(1);  // carved once it has stood still
    EXPECT_TRUE(hidden->isCarving());
    ASSERT_TRUE(engine::NavMesh::CalculatePath({995, 0, -5}, {995, 0, 5}, -1, path));
    EXPECT_GT(path.corners().size(), 2u);

    // Moving the unit takes its twin along; the next frame's check puts it exactly there.
    obstacle->transform()->SetPosition({-3, 0, 2});
    Frames(1);
    EXPECT_EQ(obstacle->HiddenObstacle()->transform()->position(), Vector3(997, 0, 2));
}

TEST_F(Obstacles, DisablingReusesTheTwinUnderItsOtherName) {
    CustomNavMeshObstacle* obstacle = Tree({0, 0, 0});
    HiddenNavMeshObstacle* twin = obstacle->HiddenObstacle();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->gameObject()->name, "(Hidden) Tree");
    obstacle->SetEnabled(false);
    EXPECT_EQ(twin->gameObject()->name, "(Unused) Tree");
    EXPECT_FALSE(twin->gameObject()->activeSelf());
    EXPECT_FALSE(obstacle->Obstacle()->enabled());
    obstacle->SetEnabled(true);
    EXPECT_EQ(twin->gameObject()->name, "(Hidden) Tree");
    EXPECT_EQ(obstacle->HiddenObstacle(), twin);
    EXPECT_EQ(obstacle->transform()->childCount(), 1);
    EXPECT_TRUE(obstacle->Obstacle()->enabled());
}

}  // namespace
}  // namespace navigationtest
