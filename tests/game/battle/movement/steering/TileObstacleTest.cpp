// Map tiles hand their static objects' footprints to the crowd as obstacles while shown, and take
// them back when hidden; the crowd steers chasers round them.

#include "CrowdFixture.h"

#include "game/battle/spawn/BoundsExtensions.h"
#include "game/battle/spawn/TileMapPart.h"

namespace crowdtest {
namespace {

using TileObstacles = CrowdTest;

// Showing the tile turns each object and its bounds into an eight-point outline held by the crowd.
// The tile keeps a handle for each, and hiding must empty both sides, so the test checks the
// tile's list and the crowd's count separately.
TEST_F(TileObstacles, AShownTileAddsItsFootprintsAndAHiddenOneTakesThemBack) {
    manager->Init(false);
    engine::GameObject* tileObject = engine::GameObject::Create("tile");
    auto* tile = tileObject->AddComponent<TileMapPart>();
    for (Vector3 at : {Vector3(5, 0, 0), Vector3(-5, 0, 0)}) {
        engine::GameObject* rock = engine::GameObject::Create("rock", tileObject->transform());
        rock->transform()->SetPosition(at);
        tile->objects.emplace_back(rock->transform());
        // Objects and bounds are paired by index, so the two lists must grow together. The box is
        // centred on the rock's own origin, and its size of 2 by 4 gives half extents 1 and 2.
        tile->Bounds.emplace_back(Vector3::zero, Vector3(2, 2, 4));
    }
    tile->OnVisible();
    ASSERT_EQ(tile->obstacles.size(), 2u);
    EXPECT_EQ(manager->Crowd()->obstacleCount(), 2);
    const auto& ring = tile->obstacles[0]->vertices;
    ASSERT_EQ(ring.size(), 8u);
    // Reversed on adding: the last outline point (0, -z) comes first.
    EXPECT_FLOAT_EQ(ring[0].x, 5);
    // Obstacle vertices are flat and their y holds world z: the rock's z of 0 less the half depth
    // 2 gives -2.
    EXPECT_FLOAT_EQ(ring[0].y, -2);
    tile->OnVisible();  // shown again: the same two, not four
    EXPECT_EQ(manager->Crowd()->obstacleCount(), 2);
    tile->OnInvisible();
    EXPECT_TRUE(tile->obstacles.empty());
    EXPECT_EQ(manager->Crowd()->obstacleCount(), 0);
}

TEST_F(TileObstacles, WithoutACrowdATileAddsNothingAndLogsIt) {
    manager->Init(true);  // navigation-mesh mode holds no obstacles
    engine::GameObject* tileObject = engine::GameObject::Create("tile");
    auto* tile = tileObject->AddComponent<TileMapPart>();
    tile->objects.emplace_back(tileObject->transform());
    tile->Bounds.emplace_back(Vector3::zero, Vector3(2, 2, 2));
    tile->OnVisible();
    EXPECT_TRUE(tile->obstacles.empty());
    // One footprint was offered, so one warning is expected.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "no avoidance simulation"), 1);
}

TEST(BoundsOutline, TheRingRunsRoundTheFootprintAtAQuarterUp) {
    engine::JobSystem::InlineScope inlineJobs;
    engine::Runtime& runtime = agenttest::ProcessRuntime();
    (void)runtime;
    engine::GameObject* object = engine::GameObject::Create("box");
    // The object stands at y 3 and its box is 6 high, yet the ring lies at 0.25, so neither sets
    // the ring's height.
    object->transform()->SetPosition({10, 3, 0});
    Vector3 ring[8];
    ASSERT_TRUE(Game::Utils::BoundsExtensions::GetCornerAndMidPointPositionsXZ(
        engine::Bounds(Vector3::zero, Vector3(2, 6, 4)), *object->transform(), ring));
    // The ring starts at the low-x, low-z corner and alternates corners with edge midpoints. Half
    // extents 1 and 2 around x 10 put the corners at x 9 and 11, z -2 and 2.
    const Vector3 expected[8] = {{9, 0.25f, -2}, {9, 0.25f, 0}, {9, 0.25f, 2}, {10, 0.25f, 2},
                                 {11, 0.25f, 2}, {11, 0.25f, 0}, {11, 0.25f, -2}, {10, 0.25f, -2}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ring[i], expected[i]) << i;
    // The ring needs eight slots, so a buffer of four is refused through the return value.
    Vector3 small[4];
    EXPECT_FALSE(Game::Utils::BoundsExtensions::GetCornerAndMidPointPositionsXZ(engine::Bounds(), *object->transform(), small));
    engine::Object::DestroyImmediate(object);
}

}  // namespace
}  // namespace crowdtest
