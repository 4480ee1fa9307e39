// Meshes built from ground with Recast, and the queries on them.

#include "NavFixture.h"

#include "engine/navigation/NavMeshPath.h"

namespace navtest {
namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

using Mesh = NavTest;

TEST_F(Mesh, SamplePositionFindsTheNearestPointWithinReachAndAreas) {
    struct Case {
        const char* label;
        Vector3 from;
        float maxDistance;
        int areaMask;
        bool found;
        Vector3 at;
    };
    const Case cases[] = {
        {"above the ground", {998, 1, 3}, 2, NavMesh::AllAreas, true, {998, 0, 3}},
        {"out beyond the edge", {1013, 0, 0}, 4, NavMesh::AllAreas, true, {1009.5f, 0, 0}},
        {"too far for the reach", {1013, 0, 0}, 1, NavMesh::AllAreas, false, {}},
        {"the visible world has no mesh", {0, 0, 0}, 5, NavMesh::AllAreas, false, {}},
        {"an area mask without the walkable area", {998, 1, 3}, 2, 1 << 3, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.from, hit, c.maxDistance, c.areaMask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        // The radius is taken off the edges: ground ends about 0.5 in from the quad's side.
        EXPECT_NEAR(hit.position.x, c.at.x, 0.25f);
        EXPECT_NEAR(hit.position.y, c.at.y, 0.25f);
        EXPECT_NEAR(hit.position.z, c.at.z, 0.25f);
        EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.from), 1e-3f);
        EXPECT_EQ(hit.mask, 1);
    }
    // The box's footprint, grown by the radius, is not walkable ground.
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({1005, 0, 0}, hit, 1.4f, NavMesh::AllAreas));
    ASSERT_TRUE(NavMesh::SamplePosition({1005, 0, 0}, hit, 1.7f, NavMesh::AllAreas));
    EXPECT_NEAR(Vector3::Distance(hit.position, {1005, 0, 0}), 1.5f, 0.2f);
}

TEST_F(Mesh, RaycastStopsAtTheBoxAndAtTheEdge) {
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::Raycast({995, 0, 5}, {1008, 0, 5}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 1008, 0.01f);

    ASSERT_TRUE(NavMesh::Raycast({995, 0, 0}, {1008, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 1003.5f, 0.3f);
    EXPECT_NEAR(hit.distance, 8.5f, 0.3f);

    ASSERT_TRUE(NavMesh::Raycast({1000, 0, 0}, {1000, 0, 30}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.z, 9.5f, 0.3f);
}

TEST_F(Mesh, PathsGoRoundTheBoxAndEndNearUnreachableTargets) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({995, 0, 0}, {1009, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners().size(), 3u);
    EXPECT_NEAR(path.corners().front().x, 995, 0.01f);
    EXPECT_NEAR(path.corners().back().x, 1009, 0.01f);
    // Round the box: a corner beside it, off the straight line.
    bool aside = false;
    for (const Vector3& corner : path.corners()) aside = aside || std::abs(corner.z) > 1.4f;
    EXPECT_TRUE(aside);

    // A second mesh for another agent type is another island: no path across.
    engine::NavMeshBuildSettings wide = NavMesh::GetSettingsByID(0);
    wide.agentTypeID = 7;
    wide.agentRadius = 1.0f;
    NavMesh::SetSettings(wide);
    ASSERT_GT(NavMesh::AddNavMeshData(BakeQuadWithBox(7)), 0);
    ASSERT_TRUE(NavMesh::CalculatePath({995, 0, 0}, {1009, 0, 0}, engine::NavMeshQueryFilter{7, NavMesh::AllAreas},
                                       path));
    // The wider agent keeps farther from the edge.
    EXPECT_LT(path.corners().back().x, 1009.1f);
    EXPECT_EQ(NavMesh::GetSettingsByID(7).agentRadius, 1.0f);
    EXPECT_EQ(NavMesh::GetSettingsByID(99).agentTypeID, -1);

    // A source off the mesh gives no path; the result is cleared.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1009, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners().empty());
    EXPECT_FALSE(NavMesh::CalculatePath({995, 0, 0}, {1009, 0, 0}, engine::NavMeshQueryFilter{3, -1}, path));
}

TEST(NavMeshBuild, RefusesGroundWithNothingWalkable) {
    engine::LogCapture log;
    std::vector<engine::NavMeshBuildSource> sources(1);
    sources[0].mesh = engine::BuiltinMeshes::Get(engine::PrimitiveType::Quad);  // stands upright: a wall
    EXPECT_EQ(engine::NavMeshBuilder::BuildNavMeshData({}, sources), nullptr);
    sources[0].mesh = engine::BuiltinMeshes::Get(engine::PrimitiveType::Plane);
    sources[0].area = engine::NavMeshAreas::NotWalkable;
    EXPECT_EQ(engine::NavMeshBuilder::BuildNavMeshData({}, sources), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "nothing walkable"), 2);
    engine::NavMeshBuildSettings bad;
    bad.tileSize = 4;
    sources[0].area = 0;
    EXPECT_EQ(engine::NavMeshBuilder::BuildNavMeshData(bad, sources), nullptr);
}

}  // namespace
}  // namespace navtest
