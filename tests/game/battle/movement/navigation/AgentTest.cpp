// Navigation agents over their hidden twins: following, destinations, stuck detection and path
// recovery, blocking, and the twin's obstacle.

#include "NavigationFixture.h"

#include <functional>
#include <string>

#include "engine/navigation/NavMeshObstacle.h"
#include "engine/object/Time.h"

namespace navigationtest {
namespace {

using engine::LogLevel;
using Agents = NavigationTest;

TEST_F(Agents, WalkToTheirDestinationsOnTheHiddenMeshRoundTheBox) {
    CustomNavMeshAgent* agent = Walker({-5, 0, 0});
    ASSERT_NE(agent->HiddenAgent(), nullptr);
    EXPECT_EQ(agent->HiddenAgent()->gameObject()->name, "(Hidden) walker");
    EXPECT_TRUE(agent->IsAutoRecover());
    Frames(1);
    ASSERT_TRUE(agent->SetDestination({9, 0, 0}));
    float nearestToBox = 100;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const Vector3 p = agent->transform()->position();
        // Distance from the box centre at x = 5 along the larger axis, which is 1 on the box's
        // faces. Staying above 1.2 therefore means that the walker went round with at least 0.2 to
        // spare and never cut through.
        nearestToBox = std::min(nearestToBox, std::max(std::abs(p.x - 5), std::abs(p.z)));
    }
    EXPECT_NEAR(agent->transform()->position().x, 9, 0.4f);
    EXPECT_NEAR(agent->transform()->position().z, 0, 0.4f);
    EXPECT_GT(nearestToBox, 1.2f);
    EXPECT_NEAR(agent->Destination().x, 9, 0.01f);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(log.Count(LogLevel::Info, "force component full restart"), 0) << "arrived, not stuck";
}

TEST_F(Agents, ANearDestinationMakesNoNewPlanAndAFarOneUnblocks) {
    CustomNavMeshAgent* agent = Walker({0, 0, 0}, "walker", false);
    HiddenNavMeshAgent* twin = agent->HiddenAgent();
    Frames(1);
    ASSERT_TRUE(agent->SetDestination({5, 0, 6}));
    const float planned = twin->lastMovementTime;
    Seconds(0.5f);
    // The goal moves by 0.1 on x and z, about 0.14 in all, which is under the 0.2 limit. The call
    // still succeeds, but the twin keeps its first goal, 1000 + 5 in hidden coordinates.
    EXPECT_TRUE(agent->SetDestination({5.1f, 0, 6.1f}));
    EXPECT_EQ(twin->lastMovementTime, planned) << "no new plan within 0.2";
    EXPECT_NEAR(twin->destination->x, 1005, 1e-3f);

    // Blocking swaps the twin's two engine components: the agent goes off and the obstacle comes
    // on. The two are expected to be in opposite states throughout.
    agent->SetIsHiddenAgentBlocking(true);
    EXPECT_TRUE(agent->IsHiddenAgentBlocking());
    EXPECT_FALSE(twin->Agent()->enabled());
    EXPECT_TRUE(twin->Obstacle()->enabled());
    Seconds(2);
    EXPECT_TRUE(agent->IsHiddenAgentBlocking()) << "automatic unblocking is off";
    EXPECT_EQ(agent->DesiredVelocity(), Vector3::zero);
    // Far from the old goal, so this makes a new plan. It has to end the blocking first, since the
    // twin's engine agent is disabled until then, and it restarts both timers at the current time.
    ASSERT_TRUE(agent->SetDestination({-6, 0, -6}));
    EXPECT_FALSE(agent->IsHiddenAgentBlocking());
    EXPECT_TRUE(twin->Agent()->enabled());
    EXPECT_FALSE(twin->Obstacle()->enabled());
    EXPECT_FLOAT_EQ(twin->lastMovementTime, engine::Time::time());
    EXPECT_FLOAT_EQ(twin->lastPathRecoveryCheck, engine::Time::time());
}

TEST_F(Agents, AStuckAgentIsRestartedWithItsDestinationEveryThreeSecondsWhileStuck) {
    CustomNavMeshAgent* agent = Walker({0, 0, 0});
    HiddenNavMeshAgent* twin = agent->HiddenAgent();
    Frames(1);
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    // Held in place: the agent does not follow its twin, so it never moves.
    agent->FollowHiddenAgent = false;
    // Puts the periodic path check out of reach, so that a restart seen below can only come from
    // stuck detection.
    twin->SetPathRecoveryCheckInterval(100.0f);
    const float start = engine::Time::time();
    // -1 marks a moment not seen yet; each is recorded once, at the first frame that shows the
    // change.
    float offAt = -1, onAt = -1;
    // Long enough for detection (under 3.25 s) and the 0.3 s wait after it, and short enough to
    // end before a second detection.
    while (engine::Time::time() - start < 3.9f) {
        Frames(1);
        if (offAt < 0 && twin->isForceComponentFullRestart) {
            offAt = engine::Time::time();
            EXPECT_FALSE(twin->Agent()->enabled());
        }
        if (offAt >= 0 && onAt < 0 && !twin->isForceComponentFullRestart) onAt = engine::Time::time();
    }
    ASSERT_GT(offAt, 0);
    EXPECT_GT(offAt - start, 3.0f);
    EXPECT_LT(offAt - start, 3.25f);
    ASSERT_GT(onAt, 0);
    // The engine agent stays off for 0.3 s. Time moves in 0.1 s steps, so half a frame of
    // tolerance is allowed.
    EXPECT_NEAR(onAt - offAt, 0.3f, 0.051f);
    EXPECT_TRUE(twin->Agent()->enabled());
    EXPECT_NEAR(twin->destination->z, 8, 1e-3f);
    EXPECT_TRUE(twin->Agent()->pathPending() || twin->Agent()->hasPath());
    EXPECT_EQ(log.Count(LogLevel::Info, "Agent (Hidden) walker force component full restart"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Agent (Hidden) walker component fully restarted"), 1);
    // Brings the total to about 7 s: past the second restart but short of a third, so the count
    // must be exactly 2.
    Seconds(3.1f);
    EXPECT_EQ(log.Count(LogLevel::Info, "force component full restart"), 2) << "again 3 s after the last";

    // Standing within stopping distance + 0.5 of the goal never counts as stuck.
    CustomNavMeshAgent* near = Walker({4, 0, -6}, "near");
    Frames(1);
    near->SetStoppingDistance(1.0f);
    // The goal is 1.4 away: outside the stopping distance of 1.0, yet inside 1.0 + 0.5 = 1.5. Five
    // seconds without moving would otherwise be enough for a restart.
    ASSERT_TRUE(near->SetDestination({4, 0, -4.6f}));
    near->FollowHiddenAgent = false;
    near->HiddenAgent()->SetPathRecoveryCheckInterval(100.0f);
    Seconds(5);
    EXPECT_EQ(log.Count(LogLevel::Info, "Agent (Hidden) near force"), 0);
}

TEST_F(Agents, DisablingDuringTheWaitDoesNotLeaveDetectionOffForGood) {
    CustomNavMeshAgent* agent = Walker({0, 0, 0});
    HiddenNavMeshAgent* twin = agent->HiddenAgent();
    Frames(1);
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    // Raises the flag at once and leaves it to a timed routine to lower it. Disabling the agent
    // stops that routine, so enabling has to clear the flag, or stuck detection would stay off.
    agent->ForceFullRestart();
    EXPECT_TRUE(twin->isForceComponentFullRestart);
    agent->SetEnabled(false);
    Seconds(1);
    EXPECT_EQ(log.Count(LogLevel::Info, "component fully restarted"), 0) << "the routine stopped with its object";
    agent->SetEnabled(true);
    EXPECT_FALSE(twin->isForceComponentFullRestart);
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    agent->FollowHiddenAgent = false;
    twin->SetPathRecoveryCheckInterval(100.0f);
    Seconds(3.5f);
    // One message comes from the forced restart above, the other from detection after 3 s of
    // standing still.
    EXPECT_EQ(log.Count(LogLevel::Info, "force component full restart"), 2) << "stuck detection works again";
}

// One row of the path check table: arrange spoils the twin's state just before the check, and
// restarts tells whether the check must answer with a full restart.
struct PathCheckCase {
    const char* label;
    Vector3 destination;  // visible
    std::function<void(HiddenNavMeshAgent&)> arrange;
    bool restarts;
};

TEST_F(Agents, PeriodicPathChecksRestartOnTheirCauses) {
    const PathCheckCase cases[] = {
        {"a sound path", {0, 0, 8}, [](HiddenNavMeshAgent&) {}, false},
        {"no path and none pending", {0, 0, 8}, [](HiddenNavMeshAgent& twin) { twin.Agent()->ResetPath(); }, true},
        {"a partial path standing still", {5, 0, 0},  // inside the box
         [](HiddenNavMeshAgent& twin) { twin.Agent()->SetVelocity(Vector3::zero); }, true},
        {"a destination the engine refused", {0, 0, 40}, [](HiddenNavMeshAgent&) {}, true},
        // Last: it takes the mesh away.
        {"the agent is off the mesh", {0, 0, 8}, [](HiddenNavMeshAgent&) { engine::NavMesh::RemoveAllNavMeshData(); },
         true},
    };
    int index = 0;
    for (const PathCheckCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string name = "checked" + std::to_string(index++);
        // The index has already been raised for the name, so the walkers start at z = -4, -2, 0, 2
        // and 4, a lane each.
        CustomNavMeshAgent* agent = Walker({-6, 0, -6 + static_cast<float>(index) * 2}, name.c_str());
        HiddenNavMeshAgent* twin = agent->HiddenAgent();
        Frames(1);
        agent->SetDestination(c.destination);
        ASSERT_TRUE(twin->destination.has_value()) << "stored even when refused";
        Frames(3);
        agent->FollowHiddenAgent = false;
        // With stuck detection out of reach and the last movement set to now, only the path check
        // can raise the flag. Moving its last run back by 2.05 s makes it due at the direct call
        // below.
        twin->SetStuckDetectionTime(100.0f);
        twin->lastPathRecoveryCheck = engine::Time::time() - 2.05f;
        twin->lastMovementTime = engine::Time::time();
        // Arranged after the frames above and right before the check, so that no frame in between
        // can repair the state.
        c.arrange(*twin);
        twin->CheckPathStatusAndRecover(1.0f);
        EXPECT_EQ(twin->isForceComponentFullRestart, c.restarts);
        // Longer than the 0.3 s restart wait, so a restart can finish before the walker is
        // disabled and leaves the stage to the next case.
        Seconds(0.5f);
        agent->SetEnabled(false);
    }
}

TEST_F(Agents, VelocityFollowsTheTwinUpToTheSafetyMarginAndStopsWhenSuspendedOrPaused) {
    CustomNavMeshAgent* agent = Walker({0, 0, 0});
    HiddenNavMeshAgent* twin = agent->HiddenAgent();
    agent->SetAcceleration(1000.0f);
    Frames(1);
    // Well above the agent's speed, so the visible velocity shows the cap: it may exceed the
    // speed, but by no more than a tenth.
    twin->SetVelocity({10, 0, 0});
    agent->SetUpdateRotation(false);
    // The next frame's follow step reads the twin's velocity before the crowd steers again.
    Frames(1);
    EXPECT_LE(agent->Velocity.magnitude(), agent->Speed() * 1.1f + 1e-3f);
    EXPECT_GT(agent->Velocity.magnitude(), agent->Speed());

    bool suspended = true;
    // The predicate is shared by the whole class and refers to a local variable, so it must be
    // taken out again before this test returns. While it answers true, velocity and position both
    // stay frozen.
    CustomNavMeshAgent::Init([&] { return suspended; });
    const Vector3 kept = agent->Velocity;
    const Vector3 at = agent->transform()->position();
    Frames(3);
    EXPECT_EQ(agent->Velocity, kept);
    EXPECT_EQ(agent->transform()->position(), at);
    EXPECT_TRUE(twin->IsSuppended);
    suspended = false;
    CustomNavMeshAgent::Init(nullptr);

    engine::Time::SetTimeScale(0.0f);
    const Vector3 before = agent->transform()->position();
    Frames(2);
    EXPECT_EQ(agent->transform()->position(), before);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(Agents, TheTwinsObstacleTakesTheAgentsShape) {
    struct Case {
        float height, radius;
        engine::NavMeshObstacleShape shape;
        Vector3 size, center;
    };
    // Height against diameter decides the shape: 2.0 is above 2 * 0.5 and gives a capsule, 0.6 is
    // below it and gives a box. The size is the diameter, the height and the diameter, and the
    // centre lies at half the height.
    const Case cases[] = {
        {2.0f, 0.5f, engine::NavMeshObstacleShape::Capsule, {1, 2, 1}, {0, 1, 0}},
        {0.6f, 0.5f, engine::NavMeshObstacleShape::Box, {1, 0.6f, 1}, {0, 0.3f, 0}},
    };
    CustomNavMeshAgent* agent = Walker({0, 0, 0});
    engine::NavMeshObstacle* obstacle = agent->HiddenAgent()->Obstacle();
    for (const Case& c : cases) {
        agent->SetRadius(c.radius);
        agent->SetHeight(c.height);
        EXPECT_EQ(obstacle->shape(), c.shape);
        EXPECT_EQ(obstacle->size(), c.size);
        EXPECT_EQ(obstacle->center(), c.center);
    }
    // Height 2 with base offset 1 puts the centre at 0: it is left where it was.
    agent->SetHeight(2.0f);
    // A value the calculation would not produce, so that finding it again proves the centre was
    // not written.
    obstacle->SetCenter({0, 5, 0});
    agent->SetBaseOffset(1.0f);
    EXPECT_EQ(obstacle->center(), Vector3(0, 5, 0));
    EXPECT_TRUE(obstacle->carving());
    // The crowd's settings reach the twin's engine agent.
    agent->SetSpeed(6.0f);
    EXPECT_EQ(agent->HiddenAgent()->Agent()->speed(), 6.0f);
}

}  // namespace
}  // namespace navigationtest
