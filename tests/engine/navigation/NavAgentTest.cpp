// Agents steered by the crowd over the mesh, and carving obstacles.

#include "NavFixture.h"

#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/object/Transform.h"

namespace navtest {
namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshObstacle;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

class Agents : public NavTest {
protected:
    // The position is set before the component is added, because the agent looks for the mesh as
    // it is added: the tests read isOnNavMesh without running a frame first.
    NavMeshAgent* Agent(Vector3 at) {
        GameObject* object = GameObject::Create("walker");
        object->transform()->SetPosition(at);
        return object->AddComponent<NavMeshAgent>();
    }
};

TEST_F(Agents, WalkToTheirDestinationRoundTheBox) {
    NavMeshAgent* agent = Agent({995, 0, 0});
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    // Without a path the distance is infinite, so a check such as remainingDistance < x does not
    // take an idle agent for one that has arrived.
    EXPECT_EQ(agent->remainingDistance(), engine::Mathf::Infinity);

    ASSERT_TRUE(agent->SetDestination({1009, 0, 0}));
    // SetDestination only files the request; the path is there after the next frame, so hasPath
    // must not be relied on before that.
    EXPECT_TRUE(agent->pathPending());
    EXPECT_EQ(agent->destination(), Vector3(1009, 0, 0));
    Frames(1);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // The straight line is 14 long and runs through the box, so a path round it has to be longer.
    EXPECT_GT(agent->remainingDistance(), 14.0f);
    EXPECT_GT(agent->desiredVelocity().magnitude(), 3.0f);

    float fastest = 0;
    float nearestToBox = 100;
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        fastest = std::max(fastest, agent->velocity().magnitude());
        const Vector3 p = agent->transform()->position();
        // The larger of the two axis distances from the box's centre gives square contours that
        // match its sides: 1 is the wall itself, and 1.5 is where the centre of an agent of radius
        // 0.5 just touches it. The limit of 1.3 below leaves some slack for steering.
        nearestToBox = std::min(nearestToBox, std::max(std::abs(p.x - 1005), std::abs(p.z)));
    }
    const Vector3 end = agent->transform()->position();
    EXPECT_NEAR(end.x, 1009, 0.3f);
    EXPECT_NEAR(end.z, 0, 0.3f);
    EXPECT_LE(fastest, agent->speed() + 1e-3f);
    // It went round the box, never through it (side 2, radius 0.5).
    EXPECT_GT(nearestToBox, 1.3f);
    EXPECT_LT(agent->remainingDistance(), 0.3f);

    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(Agents, FollowTheirTransformMoveAndWarp) {
    NavMeshAgent* agent = Agent({995, 0, 0});
    agent->transform()->SetPosition({996, 0, 1});
    // The agent takes over a position set on its transform during the frame, not at the moment of
    // the call.
    Frames(1);
    // Held on the mesh, a voxel above the ground at most.
    EXPECT_NEAR(agent->transform()->position().x, 996, 1e-3f);
    EXPECT_NEAR(agent->transform()->position().y, 0, 0.1f);
    EXPECT_NEAR(agent->transform()->position().z, 1, 1e-3f);

    // Move keeps the agent on the mesh: it stops at the edge.
    agent->Move({0, 0, 20});
    // The quad ends at z = 10 and the mesh stops one agent radius short of it, at 9.5. No frame
    // runs in between: Move acts at once.
    EXPECT_NEAR(agent->transform()->position().z, 9.5f, 0.2f);

    EXPECT_TRUE(agent->Warp({1000, 0, -5}));
    EXPECT_NEAR(agent->transform()->position().x, 1000, 0.01f);
    // A failed warp leaves the agent where it was and logs one warning.
    EXPECT_FALSE(agent->Warp({0, 0, 0}));
    EXPECT_NEAR(agent->transform()->position().x, 1000, 0.01f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Failed to warp agent 'walker'"), 1);
}

TEST_F(Agents, OffTheMeshTheyRefuseDestinationsAndSayWhy) {
    // The mesh covers x from 990 to 1010, so the origin is far outside the search distance.
    NavMeshAgent* agent = Agent({0, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not close enough to the navigation mesh"), 1);
    EXPECT_FALSE(agent->SetDestination({1000, 0, 0}));
    EXPECT_EQ(agent->velocity(), Vector3::zero);
    // Move without a mesh translates the transform as it stands.
    agent->Move({1, 0, 0});
    EXPECT_EQ(agent->transform()->position(), Vector3(1, 0, 0));
    // A warp onto the mesh places it.
    EXPECT_TRUE(agent->Warp({1000, 0, 0}));
    EXPECT_TRUE(agent->SetDestination({1000, 0, 5}));

    // An agent type without a mesh.
    NavMeshAgent* other = Agent({1000, 0, 0});
    // Changing the type looks for a mesh again at once; the fixture has built one for type 0
    // alone.
    other->SetAgentTypeID(5);
    EXPECT_FALSE(other->isOnNavMesh());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no navigation mesh for agent type 5"), 1);
    // A destination off the mesh is refused on the mesh too.
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
}

TEST_F(Agents, AHandedPathIsFollowedAndAStoppingDistanceIsKept) {
    NavMeshAgent* agent = Agent({995, 0, 0});
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({995, 0, 0}, {995, 0, 8}, NavMesh::AllAreas, path));
    Frames(1);
    // Unlike SetDestination, a path handed over counts at once, with nothing pending.
    ASSERT_TRUE(agent->SetPath(path));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    agent->SetStoppingDistance(2.0f);
    // 5 seconds at 3.5 per second would cover 17.5 units, more than twice the way, so the agent
    // has had time to stop.
    Seconds(5);
    // It brakes on entering the stopping distance (3.5 / s at 8 / s² takes about 0.8).
    EXPECT_GT(agent->transform()->position().z, 5.9f);
    EXPECT_LT(agent->transform()->position().z, 7.0f);
    EXPECT_LT(agent->velocity().magnitude(), 0.2f);
    EXPECT_FALSE(agent->SetPath(NavMeshPath{}));
}

TEST_F(Agents, CarvingObstaclesCutThePathsAndLeaveWhenDisabled) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({995, 0, -5}, {995, 0, 5}, NavMesh::AllAreas, path));
    // Two corners are just the start and the end: a straight line with nothing in the way.
    EXPECT_EQ(path.corners().size(), 2u);

    GameObject* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({995, 0, 0});
    auto* obstacle = wall->AddComponent<NavMeshObstacle>();
    obstacle->SetShape(engine::NavMeshObstacleShape::Box);
    obstacle->SetSize({4, 2, 1});
    // Without this the obstacle would first have to stand still for a while, and the single frames
    // below would not be enough.
    obstacle->SetCarveOnlyStationary(false);
    Frames(1);
    EXPECT_FALSE(obstacle->isCarving()) << "carving is off by default";
    obstacle->SetCarving(true);
    Frames(1);
    EXPECT_TRUE(obstacle->isCarving());
    ASSERT_TRUE(NavMesh::CalculatePath({995, 0, -5}, {995, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_GT(path.corners().size(), 2u);
    for (const Vector3& corner : path.corners()) {
        // Picks the corners beside the wall and skips the two ends at z = -5 and 5. The wall's
        // half width of 2 plus the agent radius of 0.5 puts these corners about 2.5 from its
        // centre.
        if (std::abs(corner.z) < 0.9f) {
            EXPECT_GT(std::abs(corner.x - 995), 2.4f);
        }
    }

    // A capsule cuts a cylinder of radius size.x / 2.
    obstacle->SetShape(engine::NavMeshObstacleShape::Capsule);
    obstacle->SetSize({6, 2, 6});
    // The new shape reaches the mesh with the next frame, so queries before it would still see the
    // box.
    Frames(1);
    engine::NavMeshHit hit;
    // (with the agent radius on top)
    EXPECT_FALSE(NavMesh::SamplePosition({995, 0, 3.2f}, hit, 0.2f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({995, 0, 3.8f}, hit, 0.2f, NavMesh::AllAreas));

    wall->SetActive(false);
    Frames(1);
    // The cut is undone with the obstacle, and the straight path of two corners is back.
    ASSERT_TRUE(NavMesh::CalculatePath({995, 0, -5}, {995, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners().size(), 2u);
}

TEST_F(Agents, StationaryOnlyObstaclesWaitAndMovingOnesLetGo) {
    GameObject* rock = GameObject::Create("rock");
    rock->transform()->SetPosition({995, 0, 0});
    auto* obstacle = rock->AddComponent<NavMeshObstacle>();
    obstacle->SetCarving(true);
    obstacle->SetSize({3, 2, 3});
    ASSERT_TRUE(obstacle->carveOnlyStationary());
    // 3 frames are 0.3 seconds, and 7 are 0.7: the default waiting time has to lie between them,
    // so a change to it or to kFrame can break this test.
    Frames(3);
    EXPECT_FALSE(obstacle->isCarving());
    Frames(4);
    EXPECT_TRUE(obstacle->isCarving());
    // A move within the threshold keeps the cut; a longer one takes it away until it stands again.
    rock->transform()->SetPosition({995.05f, 0, 0});
    Frames(1);
    EXPECT_TRUE(obstacle->isCarving());
    rock->transform()->SetPosition({997, 0, 0});
    Frames(1);
    EXPECT_FALSE(obstacle->isCarving());
    // The wait starts afresh at the new place.
    Frames(6);
    EXPECT_TRUE(obstacle->isCarving());
}

}  // namespace
}  // namespace navtest
