// The ORCA crowd: agents that cross, stand, or meet walls keep apart; the step runs on workers as it
// runs inline; nothing touches an agent while a step runs; bad input is refused with a log.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/jobs/JobSystem.h"
#include "engine/navigation/OrcaCrowd.h"

namespace {

using engine::OrcaAgent;
using engine::OrcaCrowd;
using engine::Vector3;

constexpr float kStep = 1.0f / 60.0f;

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

OrcaAgent Walker(OrcaCrowd& crowd, Vector3 at, float speed = 3, float radius = 0.5f) {
    OrcaAgent agent = crowd.AddAgent(at);
    agent.SetRadius(radius);
    agent.SetRadiusObst(radius);
    agent.SetMaxSpeed(speed);
    agent.SetNeighbourDist(radius);
    agent.SetTimeHorizon(5);
    agent.SetTimeHorizonObst(2.5f);
    agent.SetNavigationEnabled(true);
    return agent;
}

// Steps the crowd `frames` times, each agent wanting to go to its goal at full speed; returns the
// smallest gap between two agents' bodies seen after any step.
float Chase(OrcaCrowd& crowd, const std::vector<OrcaAgent>& agents, const std::vector<Vector3>& goals, int frames) {
    float smallestGap = 1e9f;
    for (int frame = 0; frame < frames; ++frame) {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const Vector3 to = goals[i] - agents[i].position();
            const float distance = std::hypot(to.x, to.z);
            const float speed = std::min(agents[i].maxSpeed(), distance / kStep);
            agents[i].SetPrefVelocity(distance > 1e-4f ? Vector3(to.x, 0, to.z) / distance * speed : Vector3::zero);
        }
        crowd.ScheduleStep(kStep);
        crowd.CompleteStep();
        for (std::size_t i = 0; i < agents.size(); ++i) {
            for (std::size_t j = i + 1; j < agents.size(); ++j) {
                smallestGap = std::min(smallestGap, Flat(agents[i].position(), agents[j].position()) -
                                                        agents[i].radius() - agents[j].radius());
            }
        }
    }
    return smallestGap;
}

TEST(OrcaCrowd, AgentsThatCrossKeepApartAndArrive) {
    struct Case {
        const char* label;
        std::vector<Vector3> starts;
        std::vector<Vector3> goals;
    };
    const Case cases[] = {
        {"head on", {{-5, 0, 0}, {5, 0, 0}}, {{5, 0, 0}, {-5, 0, 0}}},
        {"one overtaking another", {{-6, 0, 0}, {-4, 0, 0}}, {{6, 0, 0}, {-3, 0, 0}}},
        {"four across a point", {{-6, 0, 0}, {6, 0, 0}, {0, 0, -6}, {0, 0, 6}}, {{6, 0, 0}, {-6, 0, 0}, {0, 0, 6}, {0, 0, -6}}},
        {"a ring swapping sides",
         [] {
             std::vector<Vector3> ring;
             for (int i = 0; i < 12; ++i) ring.emplace_back(8 * std::cos(i * 0.5236f), 0, 8 * std::sin(i * 0.5236f));
             return ring;
         }(),
         [] {
             std::vector<Vector3> ring;
             for (int i = 0; i < 12; ++i) ring.emplace_back(-8 * std::cos(i * 0.5236f), 0, -8 * std::sin(i * 0.5236f));
             return ring;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::JobSystem::InlineScope inlineJobs;
        OrcaCrowd crowd;
        std::vector<OrcaAgent> agents;
        for (const Vector3& start : c.starts) agents.push_back(Walker(crowd, start));
        const float gap = Chase(crowd, agents, c.goals, 60 * 15);
        EXPECT_GT(gap, -0.05f) << "bodies overlapped";
        for (std::size_t i = 0; i < agents.size(); ++i) EXPECT_LT(Flat(agents[i].position(), c.goals[i]), 0.3f) << i;
    }
}

TEST(OrcaCrowd, AStandingAgentIsNotMovedAndIsWalkedAround) {
    engine::JobSystem::InlineScope inlineJobs;
    OrcaCrowd crowd;
    OrcaAgent standing = Walker(crowd, {0, 2, 0});
    standing.SetNavigationEnabled(false);
    standing.SetPrefVelocity({3, 0, 0});
    OrcaAgent walker = Walker(crowd, {-6, 0, 0});
    const float gap = Chase(crowd, {standing, walker}, {{6, 0, 0}, {6, 0, 0}}, 60 * 6);
    EXPECT_EQ(standing.position(), Vector3(0, 2, 0)) << "its height is kept and it is not moved";
    EXPECT_EQ(standing.velocity(), Vector3::zero);
    EXPECT_GT(gap, -0.05f);
    EXPECT_LT(Flat(walker.position(), {6, 0, 0}), 0.3f);
}

// An agent without collision is steered like the rest but neither sees nor is seen: it walks straight
// through a standing one that a colliding walker on the same line goes round. Removed agents leave
// holes before them, so that an agent's place among the live ones is not its slot, and a far one
// stretches the grid, so that a standing one filed under another's place would be out of reach.
TEST(OrcaCrowd, AnAgentWithoutCollisionWalksThroughWhileTheOthersKeepApart) {
    engine::JobSystem::InlineScope inlineJobs;
    OrcaCrowd crowd;
    const OrcaAgent gone[] = {Walker(crowd, {9, 0, 9}), Walker(crowd, {-9, 0, 9})};
    OrcaAgent standing = Walker(crowd, {0, 0, 0});
    standing.SetNavigationEnabled(false);
    OrcaAgent ghost = Walker(crowd, {-6, 0, 0});
    ghost.SetCollisionEnabled(false);
    OrcaAgent walker = Walker(crowd, {-6, 0, 0.2f});
    Walker(crowd, {12, 0, 12}).SetNavigationEnabled(false);
    for (const OrcaAgent& agent : gone) ASSERT_TRUE(crowd.RemoveAgent(agent));
    float ghostOffLine = 0;
    float walkerGap = 1e9f;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Chase(crowd, {ghost, walker}, {{6, 0, 0}, {6, 0, 0.2f}}, 1);
        ghostOffLine = std::max(ghostOffLine, std::fabs(ghost.position().z));
        walkerGap = std::min(walkerGap, Flat(walker.position(), standing.position()) - 1.0f);
    }
    EXPECT_LT(Flat(ghost.position(), {6, 0, 0}), 0.01f) << "the ghost arrives";
    EXPECT_LT(ghostOffLine, 1e-4f) << "the ghost kept to its line through the standing one";
    EXPECT_LT(Flat(walker.position(), {6, 0, 0.2f}), 0.3f);
    EXPECT_GT(walkerGap, -0.05f) << "the walker walked into the standing one";
}

// A walker that looks far sees more neighbours than it keeps; the one in its way comes last of them
// (the highest slot in a single grid cell) and must still be among those it avoids.
TEST(OrcaCrowd, AWalkerThatSeesManyNeighboursStillAvoidsTheOneInItsWay) {
    engine::JobSystem::InlineScope inlineJobs;
    OrcaCrowd crowd;
    OrcaAgent walker = Walker(crowd, {-5, 0, 0});
    walker.SetNeighbourDist(8);
    std::vector<OrcaAgent> agents{walker};
    std::vector<Vector3> goals{{5, 0, 0}};
    // Twenty bystanders in two rows beside the way, then the one standing in it.
    for (int i = 0; i < 20; ++i) {
        agents.push_back(Walker(crowd, {-7.0f + 1.1f * static_cast<float>(i % 10), 0, i < 10 ? -2.5f : -3.7f}));
        goals.push_back(agents.back().position());
    }
    OrcaAgent blocker = Walker(crowd, {0, 0, 0});
    blocker.SetNavigationEnabled(false);
    agents.push_back(blocker);
    goals.push_back(blocker.position());
    const float gap = Chase(crowd, agents, goals, 60 * 6);
    EXPECT_GT(gap, -0.05f) << "walked into a body";
    EXPECT_LT(Flat(walker.position(), goals[0]), 0.3f);
}

// A small agent's reach takes in a large one by its edge, its centre well beyond: on either side,
// the small one sees it and slows before it, though the large one's centre lies in a cell column
// far outside its own reach.
TEST(OrcaCrowd, ASmallAgentSeesALargeOneWhoseEdgeIsWithinItsReach) {
    engine::JobSystem::InlineScope inlineJobs;
    for (const float side : {1.0f, -1.0f}) {
        OrcaCrowd crowd;
        OrcaAgent small = Walker(crowd, {0, 0, 0}, 2, 0.2f);
        OrcaAgent large = Walker(crowd, {2.3f * side, 0, 0}, 2, 2.0f);
        large.SetNavigationEnabled(false);
        // Bystanders that nobody sees, so that the crowd counts as dense enough to split its cells.
        for (int i = 0; i < 10; ++i) crowd.AddAgent({0, 0, 0}).SetCollisionEnabled(false);
        small.SetPrefVelocity({2 * side, 0, 0});
        crowd.Step(kStep);
        EXPECT_LT(small.velocity().x * side, 1.5f) << side;
    }
}

// Agents started on top of one another need far more than their speed to part within a step: no
// velocity meets every line, and the crowd takes the one that breaks them least. That still parts
// them, at no more than their speed.
TEST(OrcaCrowd, APackedCrowdThatCannotMeetEveryLinePartsWithinItsSpeed) {
    engine::JobSystem::InlineScope inlineJobs;
    OrcaCrowd crowd;
    std::vector<OrcaAgent> agents;
    for (int i = 0; i < 9; ++i) {
        agents.push_back(Walker(crowd, {0.3f * static_cast<float>(i % 3), 0, 0.3f * static_cast<float>(i / 3)}));
    }
    float smallestGap = 0;
    for (int frame = 0; frame < 120; ++frame) {
        crowd.ScheduleStep(kStep);
        crowd.CompleteStep();
        smallestGap = 1e9f;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const Vector3 v = agents[i].velocity();
            ASSERT_LE(std::hypot(v.x, v.z), agents[i].maxSpeed() * 1.0001f) << "agent " << i << ", frame " << frame;
            for (std::size_t j = i + 1; j < agents.size(); ++j) {
                smallestGap = std::min(smallestGap, Flat(agents[i].position(), agents[j].position()) - 1.0f);
            }
        }
        if (frame == 0) {
            EXPECT_LT(smallestGap, -0.5f) << "they start well inside one another";
        }
    }
    EXPECT_GT(smallestGap, -0.05f) << "still inside one another after two seconds";
}

TEST(OrcaCrowd, WallsAreNotCrossed) {
    struct Case {
        const char* label;
        std::vector<Vector3> outline;
        bool reverse;
    };
    // A 4 x 4 box across the way, given either way round; the walker heads for a goal beyond it, slightly
    // off its line, so that it slides along the near face and round the corner.
    const std::vector<Vector3> counterClockwise{{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    const std::vector<Vector3> clockwise{{-2, 0, 2}, {2, 0, 2}, {2, 0, -2}, {-2, 0, -2}};
    const Case cases[] = {
        {"counter-clockwise as given", counterClockwise, false},
        {"clockwise, reversed on adding", clockwise, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::JobSystem::InlineScope inlineJobs;
        OrcaCrowd crowd;
        ASSERT_NE(crowd.AddObstacle(c.outline, c.reverse, 10), nullptr);
        OrcaAgent walker = Walker(crowd, {-8, 0, 1.5f});
        float nearest = 100;  // distance of the walker's centre from the box
        for (int frame = 0; frame < 60 * 12; ++frame) {
            const Vector3 to = Vector3(8, 0, 3) - walker.position();
            walker.SetPrefVelocity(to.magnitude() > 0.05f ? to.normalized() * 3 : Vector3::zero);
            crowd.ScheduleStep(kStep);
            crowd.CompleteStep();
            const Vector3 p = walker.position();
            nearest = std::min(nearest, std::hypot(std::max(std::abs(p.x) - 2, 0.0f), std::max(std::abs(p.z) - 2, 0.0f)));
        }
        EXPECT_GT(nearest, 0.45f) << "the walker's body went into the box";
        EXPECT_LT(Flat(walker.position(), {8, 0, 3}), 0.5f) << "slid round the corner: " << walker.position().x << ", " << walker.position().z;
    }
}

TEST(OrcaCrowd, LongEdgesAreSplitAndTooFewVerticesMakeNoObstacle) {
    OrcaCrowd crowd;
    engine::LogCapture log;
    const Vector3 wall[] = {{0, 0, 0}, {25, 0, 0}};
    engine::OrcaObstacle* split = crowd.AddObstacle(wall, false, 10);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->vertices.size(), 4u) << "25 units in three parts of at most 10";
    EXPECT_FLOAT_EQ(split->vertices[1].x, 25.0f / 3);
    const Vector3 point[] = {{1, 0, 1}};
    EXPECT_EQ(crowd.AddObstacle(point, false, 10), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "an obstacle needs two vertices"), 1);
    EXPECT_EQ(crowd.obstacleCount(), 1);
    EXPECT_TRUE(crowd.RemoveObstacle(split));
    EXPECT_FALSE(crowd.RemoveObstacle(split)) << "already out";
    crowd.ReleaseObstacle(split);
    EXPECT_TRUE(split->vertices.empty());
    EXPECT_EQ(crowd.obstacleCount(), 0);
}

// The same crowd stepped inline and on workers ends in the same places, bit for bit.
TEST(OrcaCrowd, WorkersGiveTheInlineResult) {
    auto simulate = [](bool inlineJobs) {
        engine::JobSystem::SetInlineMode(inlineJobs);
        OrcaCrowd crowd;
        const Vector3 box[] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
        crowd.AddObstacle(box, false, 10);
        std::vector<OrcaAgent> agents;
        std::vector<Vector3> goals;
        for (int i = 0; i < 300; ++i) {
            const float angle = static_cast<float>(i) * 0.021f;
            const float distance = 10 + static_cast<float>(i % 7);
            agents.push_back(Walker(crowd, {distance * std::cos(angle), 0, distance * std::sin(angle)}));
            goals.emplace_back(0, 0, 0);
        }
        Chase(crowd, agents, goals, 90);
        std::vector<Vector3> ends;
        for (const OrcaAgent& agent : agents) ends.push_back(agent.position());
        engine::JobSystem::SetInlineMode(false);
        return ends;
    };
    const std::vector<Vector3> inlineEnds = simulate(true);
    const std::vector<Vector3> workerEnds = simulate(false);
    ASSERT_EQ(inlineEnds.size(), workerEnds.size());
    for (std::size_t i = 0; i < inlineEnds.size(); ++i) {
        EXPECT_EQ(inlineEnds[i].x, workerEnds[i].x) << i;
        EXPECT_EQ(inlineEnds[i].z, workerEnds[i].z) << i;
    }
}

TEST(OrcaCrowd, AWriteDuringAStepWaitsForItAndIsKept) {
    engine::JobSystem::SetInlineMode(false);
    OrcaCrowd crowd;
    std::vector<OrcaAgent> agents;
    for (int i = 0; i < 200; ++i) {
        agents.push_back(Walker(crowd, {static_cast<float>(i % 20) * 1.5f, 0, static_cast<float>(i / 20) * 1.5f}));
        agents.back().SetPrefVelocity({3, 0, 0});
    }
    crowd.ScheduleStep(kStep);
    agents[0].SetPosition({-50, 0, -50});  // would be overwritten if the step still ran
    EXPECT_FALSE(crowd.stepRunning());
    EXPECT_EQ(agents[0].position(), Vector3(-50, 0, -50));
    engine::JobSystem::SetInlineMode(false);
}

TEST(OrcaCrowd, RemovedAgentsReadEmptyAndTheirSlotsDoNotRevive) {
    OrcaCrowd crowd;
    OrcaAgent first = Walker(crowd, {1, 0, 1});
    EXPECT_TRUE(crowd.RemoveAgent(first));
    EXPECT_FALSE(crowd.RemoveAgent(first));
    OrcaAgent second = Walker(crowd, {2, 0, 2});
    EXPECT_EQ(second.slot(), first.slot()) << "the slot is reused";
    EXPECT_FALSE(first) << "but the old handle does not read the new agent";
    EXPECT_EQ(first.position(), Vector3::zero);
    first.SetPosition({9, 0, 9});
    EXPECT_EQ(second.position(), Vector3(2, 0, 2));
    OrcaCrowd other;
    EXPECT_FALSE(other.RemoveAgent(second)) << "not this crowd's";
    crowd.Dispose();
    EXPECT_FALSE(second);
    EXPECT_EQ(crowd.agentCount(), 0);
}

TEST(OrcaCrowd, PositionsAndVelocitiesThatAreNotFiniteAreRefused) {
    engine::JobSystem::InlineScope inlineJobs;
    engine::LogCapture log;
    OrcaCrowd crowd;
    OrcaAgent walker = Walker(crowd, {1, 0, 1});
    OrcaAgent other = Walker(crowd, {2, 0, 1});
    walker.SetPosition({std::nanf(""), 0, 0});
    walker.SetPrefVelocity({INFINITY, 0, 0});
    other.SetPrefVelocity({-1, 0, 0});
    crowd.ScheduleStep(kStep);
    EXPECT_EQ(walker.position(), Vector3(1, 0, 1));
    EXPECT_TRUE(std::isfinite(other.position().x)) << "its neighbour is not poisoned";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "that is not finite is not taken"), 2);
}

TEST(OrcaCrowd, ABrokenFrameTimeIsNotStepped) {
    engine::JobSystem::InlineScope inlineJobs;
    engine::LogCapture log;
    OrcaCrowd crowd;
    OrcaAgent walker = Walker(crowd, {0, 0, 0});
    walker.SetPrefVelocity({3, 0, 0});
    for (float broken : {-1.0f, std::nanf(""), INFINITY}) crowd.ScheduleStep(broken);
    EXPECT_EQ(walker.position(), Vector3::zero);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "is not taken"), 3);
}

}  // namespace
