// The contact pass of avoidance mode: knockback into actors and walls, the bounce, the return to
// navigation, pushing by the hero and by unpushable movers; the jobs' bounce and the shape overlaps.

#include "CrowdFixture.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/movement/AgentManagerJobs.h"
#include "game/battle/movement/MoveAgent.h"
#include "game/server/GameHelper.h"

namespace crowdtest {
namespace {

// Drives the pass that moves actors by physical contact: knockback, walls and pushing. Body gives
// an actor the layer and collider that make it hittable and queues it, and Wall sets an obstacle.
// A test steps once to take the actors in, then starts a knockback or push and steps again to see
// the outcome. The plain ContactJobs tests run the jobs on small hand-filled arrays without a
// manager, and dispose of those arrays themselves. The last test runs the whole chain inline and
// on workers and compares the ends.
class ContactPass : public CrowdTest {
protected:
    void SetUp() override {
        CrowdTest::SetUp();
        manager->Init(false);
        // Far from the origin, so that it takes no part in the contacts unless a test brings it
        // nearer.
        hero = Hero({0, 0, -40});
        manager->AddAgent(hero);
    }

    // A body on the actor layer, as the actor templates carry.
    Agent* Body(Agent* agent) {
        agent->gameObject()->layer = GameHelper::ActorLayer;
        auto* body = agent->gameObject()->AddComponent<engine::SphereCollider>();
        // One unit above the feet, the height at which the pass casts its rays, as the wall test
        // confirms.
        body->SetCenter({0, 1, 0});
        body->SetRadius(agent->BodyRadius);
        manager->AddAgent(agent);
        return agent;
    }

    void Wall(Vector3 at) {
        engine::GameObject* wall = engine::GameObject::Create("wall");
        wall->layer = GameHelper::ObstacleLayer;
        wall->transform()->SetPosition(at);
        // Thin along x, so the near face lies 0.1 before the given centre: a wall at x = 0.6 is
        // met at x = 0.5.
        wall->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 4, 4});
    }

    Agent* hero = nullptr;
};

TEST_F(ContactPass, AKnockedBackActorMeetingAPushableOneStaysAndSendsItOn) {
    Agent* striker = Body(Zombie({0, 0, 0}));
    Agent* struck = Body(Zombie({1.0f, 0, 0}));
    StepFrames(1);
    // Has to follow the step above: taking a walker in switches it to navigation.
    striker->ToKnockback({6, 0, 0});
    StepFrames(1);
    EXPECT_NEAR(striker->transform()->position().x, 0, 1e-4f) << "stays where it stood";
    EXPECT_TRUE(struck->IsKnockbacking());
    // One frame of damping, at a rate of 10 per second, comes before the contact. At 60 frames a
    // second 6 becomes 5, and the struck actor leaves with 2.5.
    const float travelling = 6 * (1 - 10 * kFrame);
    EXPECT_NEAR(struck->MovementVelocity.x, travelling * 0.5f, 1e-3f) << "sent on the way the striker went";
    // The striker keeps half of its bounce off the struck body, times 0.9.
    EXPECT_NEAR(striker->MovementVelocity.magnitude(), travelling * 0.5f * 0.75f * 0.9f, 0.05f);
    EXPECT_LT(striker->MovementVelocity.x, 0);
}

TEST_F(ContactPass, AKnockedBackActorMeetingAWallEndsBelowTheHit) {
    Wall({0.6f, 1, 0});
    Agent* knocked = Body(Zombie({0, 0, 0}));
    StepFrames(1);
    knocked->ToKnockback({6, 0, 0});
    StepFrames(1);
    const Vector3 at = knocked->transform()->position();
    EXPECT_NEAR(at.x, 0.5f, 1e-3f) << "the wall's near face";
    EXPECT_NEAR(at.y, 1 - 0.9f, 1e-3f) << "0.9 below the hit, which is at the ray's height";
    // Without this the agent would stay behind at its old place and the two positions would part.
    EXPECT_EQ(knocked->MoveAgent->ORCAAgent.position(), at) << "its agent follows";
}

TEST_F(ContactPass, AKnockbackThatHasFadedReturnsToNavigation) {
    struct Case {
        const char* label;
        float speed;
        bool returns;
    };
    // Damping comes first: at 60 frames a second 0.011 falls to about 0.009 and 0.5 to about 0.42.
    // The speed that ends a knockback lies between the two, and navigation comes back together
    // with that end.
    const Case cases[] = {{"faded", 0.011f, true}, {"still moving", 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Agent* knocked = Body(Zombie({5, 0, 5}));
        StepFrames(1);
        knocked->ToKnockback({c.speed, 0, 0});
        StepFrames(1);
        EXPECT_EQ(!knocked->IsKnockbacking(), c.returns);
        EXPECT_EQ(knocked->MoveAgent->navigationEnabled(), c.returns);
        manager->RemoveAgent(knocked);
        knocked->ForceDestroy();
        StepFrames(1);
    }
}

TEST_F(ContactPass, TheHeroPushesOnlyPushableActors) {
    struct Case {
        const char* label;
        EnemyGrade grade;
        bool pushed;
    };
    const Case cases[] = {{"an ordinary zombie", EnemyGrade::Normal, true}, {"a boss", EnemyGrade::Boss, false}};
    hero->transform()->SetPosition({0, 0, 0});
    // The hero is still queued from SetUp, so this second AddAgent leaves it one slot; what the
    // call adds is the layer and the collider.
    Body(hero);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Agent* front = Spawn(kZombie, c.grade);
        front->transform()->SetPosition({0.9f, 0, 0});
        Body(front);
        StepFrames(1);
        front->MoveAgent->SetNavigationEnabled(false);  // standing, so that only the push moves it
        // Aims the hero at the actor 0.9 ahead on x. The push takes the hero's own speed as its
        // force, while a boss in the same place gets none.
        hero->Controller()->SetMoveDir({1, 0, 0});
        StepFrames(1);
        EXPECT_EQ(front->IsPushing(), c.pushed);
        if (c.pushed) {
            EXPECT_NEAR(front->PushForce.x, hero->Speed(), 1e-3f);
        }
        EXPECT_NEAR(hero->transform()->position().x, 0, 1e-4f) << "the pass does not move the hero";
        // The direction is cleared so that the hero does not already push in the step that takes
        // in the next actor.
        hero->Controller()->SetMoveDir(Vector3::zero);
        manager->RemoveAgent(front);
        front->ForceDestroy();
        StepFrames(1);
    }
}

TEST_F(ContactPass, AStandingPushableActorIsNotMovedByThePass) {
    Agent* zombie = Body(Zombie({3, 0, 3}));
    StepFrames(1);
    zombie->ToIdle();
    // A velocity left on a standing actor must not be used, so the position has to stay exactly
    // equal.
    zombie->MovementVelocity = {4, 0, 0};
    StepFrames(1);
    EXPECT_EQ(zombie->transform()->position(), Vector3(3, 0, 3));
}

TEST_F(ContactPass, MoreActorsThanRoomAreLeftOutWithOneError) {
    for (int i = 0; i < AgentManager::MaxAgentCount + 10; ++i) {
        manager->AddAgent(Zombie({static_cast<float>(i % 40) * 2, 0, static_cast<float>(i / 40) * 2}));
    }
    StepFrames(1);
    for (int i = 0; i < AgentManager::MaxAgentCount + 10; ++i) {
        // The loop covers the first MaxAgentCount + 10 slots. The hero holds one of them, so of
        // the MaxAgentCount + 10 zombies one, in the slot after these, is not set to idle.
        if (Agent* zombie = manager->GetAgent(i); zombie && !zombie->IsPlayer()) zombie->ToIdle();
    }
    StepFrames(3);
    // With room for 1024, 1034 zombies less the one still walking make 1033. The list keeps the
    // surplus; just the pass leaves it out.
    EXPECT_EQ(manager->MovementAgents().size(), static_cast<std::size_t>(AgentManager::MaxAgentCount + 9))
        << "every standing zombie but one, in a table that holds the hero in its first slot";
    // Three frames run over the limit, yet the error is logged once and not in each frame.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "actors for the contact pass, room for 1024"), 1);
}

TEST(ContactJobs, AHitStopsASlowActorAndBouncesAFastOneByTheSlopeOfWhatItHit) {
    struct Case {
        const char* label;
        Vector3 velocity;
        Vector3 normal;
        Vector3 expected;
    };
    // A zero normal stands for no hit. The share kept fits 0.75 - 0.25 * normal.y: 0.75 for a
    // wall, 0.5 for the ground, 1 for a ceiling. For the wall, (4, 0, 0) mirrors to (-4, 0, 0) and
    // three quarters of that is -3.
    const Case cases[] = {
        {"no hit: unchanged", {5, 0, 0}, {0, 0, 0}, {5, 0, 0}},
        {"speed 2: stops", {2, 0, 0}, {-1, 0, 0}, {0, 0, 0}},
        {"a wall: reflected, three quarters", {4, 0, 0}, {-1, 0, 0}, {-3, 0, 0}},
        {"the ground (normal up): half", {0, -4, 0}, {0, 1, 0}, {0, 2, 0}},
        {"a ceiling (normal down): all", {0, 4, 0}, {0, -1, 0}, {0, -4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Runs the job on this thread until the end of the loop's body.
        engine::JobSystem::InlineScope inlineJobs;
        CalculateCollisionResponse job;
        job.Hits = engine::NativeArray<engine::RaycastHit>(1, engine::Allocator::TempJob);
        job.Velocities = engine::NativeArray<Vector3>(1, engine::Allocator::TempJob);
        job.Hits[0].normal = c.normal;
        job.Velocities[0] = c.velocity;
        job.Schedule(1, 32).Complete();
        // The job writes its answer over the velocity it was given, so this may be read just after
        // Complete.
        EXPECT_NEAR((job.Velocities[0] - c.expected).magnitude(), 0, 1e-4f);
        job.Hits.Dispose();
        job.Velocities.Dispose();
    }
}

TEST(ContactJobs, ShapesOverlapByKind) {
    auto circle = [](Vector3 at, float r) {
        AgentShape s;
        s.shade = Shape::Circle;
        s.pos = at;
        s.radius = r;
        return s;
    };
    auto box = [](Vector3 at, float width, float height, float angle) {
        AgentShape s;
        s.shade = Shape::Box;
        s.pos = at;
        s.width = width;
        s.height = height;
        s.angle = angle;
        return s;
    };
    struct Case {
        const char* label;
        AgentShape a, b;
        bool overlap;
    };
    // Overlap is strict and circles are compared in all three dimensions: centres exactly 2.0
    // apart with radii of 1 do not overlap, nor do 2.5 in height. The box reaches half its width
    // plus the circle's radius, 1 + 1 = 2, so 1.9 touches and 2.1 does not. Turned by 90 degrees
    // its height of 4 lies along x and it reaches 2 + 1 = 3.
    const Case cases[] = {
        {"circles closer than their radii", circle({0, 0, 0}, 1), circle({1.9f, 0, 0}, 1), true},
        {"circles just apart", circle({0, 0, 0}, 1), circle({2.0f, 0, 0}, 1), false},
        {"circles apart in height", circle({0, 0, 0}, 1), circle({0, 2.5f, 0}, 1), false},
        {"a circle by a box's side", box({0, 0, 0}, 2, 4, 0), circle({1.9f, 0, 0}, 1), true},
        {"a circle beyond a box's side", box({0, 0, 0}, 2, 4, 0), circle({2.1f, 0, 0}, 1), false},
        {"either order", circle({2.1f, 0, 0}, 1), box({0, 0, 0}, 2, 4, 0), false},
        {"a box turned a quarter reaches farther", box({0, 0, 0}, 2, 4, 90), circle({2.9f, 0, 0}, 1), true},
        {"boxes side by side", box({0, 0, 0}, 2, 2, 0), box({1.5f, 0, 0}, 2, 2, 0), true},
        {"boxes apart", box({0, 0, 0}, 2, 2, 0), box({2.5f, 0, 0}, 2, 2, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Intersects(c.b), c.overlap) << c.label;
    }
}

TEST(ContactJobs, TheOverlapJobSweepsEachShapeAndSkipsItself) {
    engine::JobSystem::InlineScope inlineJobs;
    AgentShape mover;
    mover.pos = {0, 0, 0};
    mover.radius = 0.5f;
    mover.velocity = {10, 0, 0};
    mover.id = 1;
    AgentShape ahead = mover;
    ahead.pos = {4.5f, 0, 0};
    ahead.velocity = {};
    ahead.id = 2;
    AgentShape behind = ahead;
    behind.pos = {-4, 0, 0};
    behind.id = 3;
    AgentShape itself = mover;  // where the sweep ends, but its own id
    itself.pos = {4, 0, 0};
    // One second at speed 10 gives a box 10 long along the way, centred halfway at x = 5.
    const AgentShape swept = mover.CalculatePathShape(1);
    EXPECT_EQ(swept.pos, Vector3(5, 0, 0));
    EXPECT_FLOAT_EQ(swept.height, 10);
    EXPECT_FLOAT_EQ(swept.width, 0.5f) << "a circle's width is its radius";

    CalculateAgentCollisionResponse job;
    job.DynamicAgents = engine::NativeArray<AgentShape>(std::span<const AgentShape>(&mover, 1), engine::Allocator::TempJob);
    const AgentShape all[] = {itself, ahead, behind};
    job.Agents = engine::NativeArray<AgentShape>(std::span<const AgentShape>(all), engine::Allocator::TempJob);
    // The path is 10 * 0.8 = 8 long and spans x from 0 to 8. The shape at 4.5 lies in it, the one
    // at -4 does not, and the one at 4 lies in it but carries the mover's id.
    job.deltaTime = 0.8f;  // the sweep's middle at (4, 0, 0)
    job.maxHitCount = 2;
    job.HitCounts = engine::NativeArray<int>(1, engine::Allocator::TempJob);
    // Room for maxHitCount results for the single mover, 1 * 2; HitCounts tells how many of them
    // are filled.
    job.HitResults = engine::NativeArray<AgentShape>(2, engine::Allocator::TempJob);
    job.Schedule(1, 32).Complete();
    ASSERT_EQ(job.HitCounts[0], 1) << "only the one ahead, not itself nor the one behind";
    EXPECT_EQ(job.HitResults[0].id, 2);
    // The list of pointers needs one element type, so the int array is disposed of separately.
    for (auto* array : {&job.DynamicAgents, &job.Agents, &job.HitResults}) array->Dispose();
    job.HitCounts.Dispose();
}

}  // namespace
}  // namespace crowdtest

namespace crowdtest {
namespace {

// The contact chain run on workers ends where it ends inline, for a crowd of bodies and walls.
TEST_F(ContactPass, TheChainOnWorkersGivesTheInlineResult) {
    std::vector<Agent*> bodies;
    for (int i = 0; i < 120; ++i) {
        // Twelve columns by ten rows, 1.3 apart, reach x = 14.3; the wall's near face at 15.9
        // stands in the way of those at the front.
        bodies.push_back(Body(Zombie({static_cast<float>(i % 12) * 1.3f, 0, static_cast<float>(i / 12) * 1.3f})));
    }
    Wall({16, 1, 6});
    StepFrames(1);
    auto run = [&](bool inlineJobs) {
        engine::JobSystem::SetInlineMode(inlineJobs);
        std::vector<Vector3> starts;
        for (Agent* body : bodies) starts.push_back(body->transform()->position());
        // Speeds from 6 to 10 along a row make faster bodies run into slower ones, so the chain
        // has many contacts to settle.
        for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->ToKnockback({6 + static_cast<float>(i % 5), 0, 1});
        StepFrames(5);
        std::vector<Vector3> ends;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            ends.push_back(bodies[i]->transform()->position());
            // Puts back both the actor's position and its transform, ends the knockback, and lets
            // one frame pass, so that the second run begins from the same state as the first.
            bodies[i]->SetPosition(starts[i]);
            bodies[i]->transform()->SetPosition(starts[i]);
            bodies[i]->ToNavigation(true);
        }
        StepFrames(1);
        engine::JobSystem::SetInlineMode(true);
        return ends;
    };
    const std::vector<Vector3> inlineEnds = run(true);
    const std::vector<Vector3> workerEnds = run(false);
    for (std::size_t i = 0; i < inlineEnds.size(); ++i) {
        // Compared without tolerance: the order in which workers finish must not change a single
        // bit of the result.
        EXPECT_EQ(inlineEnds[i].x, workerEnds[i].x) << i;
        EXPECT_EQ(inlineEnds[i].z, workerEnds[i].z) << i;
    }
}

}  // namespace
}  // namespace crowdtest
