// The crowd at scale and walls against changes: the benchmark's thousand walkers chasing the hero
// round the boxes keep out of the boxes, keep their bodies apart and gather at the hero; a wall holds
// a walker whose look-out grows or shrinks, who comes from far off, or who meets a wall added late.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "bench/CrowdBenchScene.h"
#include "engine/jobs/JobSystem.h"

namespace {

using engine::OrcaAgent;
using engine::OrcaCrowd;
using engine::Vector3;

// How far the point is from the outside of the axis-aligned box (0 inside it).
float OutsideBox(Vector3 p, Vector3 centre, float halfX, float halfZ) {
    return std::hypot(std::max(std::abs(p.x - centre.x) - halfX, 0.0f), std::max(std::abs(p.z - centre.z) - halfZ, 0.0f));
}

TEST(OrcaCrowdScene, TheBenchCrowdKeepsOutOfTheBoxesApartAndGathersAtTheHero) {
    constexpr int kCount = 1024;
    engine::JobSystem::InlineScope inlineJobs;
    OrcaCrowd crowd;
    const std::vector<OrcaAgent> agents = crowdscene::Populate(crowd, kCount, true);
    const std::vector<Vector3> boxes = crowdscene::BoxCentres();
    // Walkers placed on or beside a box at the start have nothing to keep to.
    std::vector<bool> clearAtStart(kCount, true);
    for (int i = 0; i < kCount; ++i) {
        for (const Vector3& c : boxes) {
            if (OutsideBox(crowdscene::Start(i, kCount), c, crowdscene::kBoxHalf, crowdscene::kBoxHalf) < crowdscene::kRadius) {
                clearAtStart[static_cast<std::size_t>(i)] = false;
            }
        }
    }
    float nearestBox = 100, smallestGap = 100;
    for (int frame = 0; frame < 600; ++frame) {
        crowdscene::ChaseHero(agents);
        crowd.ScheduleStep(crowdscene::kFrame);
        crowd.CompleteStep();
        for (int i = 0; i < kCount; ++i) {
            if (!clearAtStart[static_cast<std::size_t>(i)]) continue;
            for (const Vector3& c : boxes) {
                nearestBox = std::min(nearestBox, OutsideBox(agents[static_cast<std::size_t>(i)].position(), c,
                                                             crowdscene::kBoxHalf, crowdscene::kBoxHalf));
            }
        }
        if (frame % 10 != 9) continue;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const Vector3 a = agents[i].position();
            for (std::size_t j = i + 1; j < agents.size(); ++j) {
                const Vector3 b = agents[j].position();
                smallestGap = std::min(smallestGap, std::hypot(a.x - b.x, a.z - b.z) - 2 * crowdscene::kRadius);
            }
        }
    }
    EXPECT_GT(nearestBox, crowdscene::kRadius - 0.05f) << "a body went into a box";
    EXPECT_GT(smallestGap, -0.1f) << "bodies overlapped";
    // A thousand bodies fill a disc of about 17; the start was 12 to 40 out.
    std::vector<float> distances;
    for (const OrcaAgent& agent : agents) distances.push_back(std::hypot(agent.position().x, agent.position().z));
    std::sort(distances.begin(), distances.end());
    EXPECT_LT(distances[kCount / 2], 18.0f) << "the crowd did not gather";
    EXPECT_LT(distances.back(), 26.0f) << "some walker was held up on the way";
}

// A wall 2 wide and 40 long across the way, and a walker that wants to go straight through it.
TEST(OrcaCrowd, AWallHoldsWhateverChangesBetweenSteps) {
    struct Case {
        const char* label;
        Vector3 start;
        float speed;
        bool wallFromStart;
        // Called once, before the 60th step.
        std::function<void(OrcaCrowd&, OrcaAgent&)> change;
    };
    const Vector3 wall[] = {{-1, 0, -20}, {1, 0, -20}, {1, 0, 20}, {-1, 0, 20}};
    const Case cases[] = {
        {"the speed raised sixfold", {-6, 0, 0.5f}, 1, true, [](OrcaCrowd&, OrcaAgent& a) { a.SetMaxSpeed(6); }},
        {"the speed lowered far, then raised", {-8, 0, 0.5f}, 6, true,
         [](OrcaCrowd& crowd, OrcaAgent& a) {
             a.SetMaxSpeed(0.5f);
             crowd.Step(crowdscene::kFrame);
             a.SetMaxSpeed(6);
         }},
        {"the obstacle horizon raised", {-6, 0, 0.5f}, 3, true, [](OrcaCrowd&, OrcaAgent& a) { a.SetTimeHorizonObst(10); }},
        {"coming from far beyond the wall's reach", {-45, 0, 0.5f}, 6, true, nullptr},
        {"the wall added after the first steps", {-9, 0, 0.5f}, 3, false,
         [&wall](OrcaCrowd& crowd, OrcaAgent&) {
             crowd.AddObstacle(wall, false, 10);
             crowd.SetObstaclesDirty(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::JobSystem::InlineScope inlineJobs;
        OrcaCrowd crowd;
        // Otherwise a box far off, so that the crowd has obstacles before the wall comes.
        const Vector3 farBox[] = {{100, 0, 100}, {102, 0, 100}, {102, 0, 102}, {100, 0, 102}};
        crowd.AddObstacle(c.wallFromStart ? std::span<const Vector3>(wall) : std::span<const Vector3>(farBox), false, 10);
        OrcaAgent walker = crowd.AddAgent(c.start);
        walker.SetRadius(0.5f);
        walker.SetRadiusObst(0.5f);
        walker.SetMaxSpeed(c.speed);
        walker.SetNeighbourDist(0.5f);
        walker.SetTimeHorizon(5);
        walker.SetTimeHorizonObst(2.5f);
        walker.SetNavigationEnabled(true);
        float nearest = 100;
        for (int frame = 0; frame < 60 * 16; ++frame) {
            if (frame == 59 && c.change) c.change(crowd, walker);
            walker.SetPrefVelocity(Vector3(walker.maxSpeed(), 0, 0));
            crowd.Step(crowdscene::kFrame);
            nearest = std::min(nearest, OutsideBox(walker.position(), {}, 1, 20));
        }
        EXPECT_GT(nearest, 0.45f) << "went into the wall";
        EXPECT_LT(walker.position().x, -1.0f) << "passed the wall";
        EXPECT_GT(walker.position().x, -3.0f) << "stopped short of the wall";
    }
}

}  // namespace
