#pragma once
// The crowd benchmark's scene, shared with the tests that check its outcome: actors on rings 12 to
// 40 units out chasing a hero at the origin round 16 boxes of 3 x 3 (a ring of eight at 8 and one of
// eight at 20), at full speed, one frame of 1/60 s at a time.

#include <cmath>
#include <vector>

#include "engine/navigation/OrcaCrowd.h"

namespace crowdscene {

using engine::Vector3;

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kSpeed = 3.0f;
inline constexpr float kRadius = 0.5f;
inline constexpr float kObstacleRadius = kRadius + 0.5f;
inline constexpr float kBoxHalf = 1.5f;

inline Vector3 Start(int i, int count) {
    const float turn = static_cast<float>(i) * 2.39996f;  // the golden angle spreads them evenly
    const float distance = 12 + 28 * std::sqrt(static_cast<float>(i) / static_cast<float>(count));
    return {distance * std::cos(turn), 0, distance * std::sin(turn)};
}

inline std::vector<Vector3> BoxCentres() {
    std::vector<Vector3> centres;
    for (int i = 0; i < 8; ++i) centres.emplace_back(8 * std::cos(i * 0.785f), 0, 8 * std::sin(i * 0.785f));
    for (int i = 0; i < 8; ++i) centres.emplace_back(20 * std::cos(i * 0.785f + 0.39f), 0, 20 * std::sin(i * 0.785f + 0.39f));
    return centres;
}

// The boxes (when asked) and `count` walkers with the manager's settings for an enemy.
inline std::vector<engine::OrcaAgent> Populate(engine::OrcaCrowd& crowd, int count, bool boxes) {
    for (const Vector3& c : boxes ? BoxCentres() : std::vector<Vector3>{}) {
        const Vector3 outline[] = {c + Vector3(-kBoxHalf, 0, -kBoxHalf), c + Vector3(kBoxHalf, 0, -kBoxHalf),
                                   c + Vector3(kBoxHalf, 0, kBoxHalf), c + Vector3(-kBoxHalf, 0, kBoxHalf)};
        crowd.AddObstacle(outline, false, 10);
    }
    crowd.SetObstaclesDirty(true);
    std::vector<engine::OrcaAgent> agents;
    for (int i = 0; i < count; ++i) {
        engine::OrcaAgent agent = crowd.AddAgent(Start(i, count));
        agent.SetRadius(kRadius);
        agent.SetRadiusObst(kObstacleRadius);
        agent.SetMaxSpeed(kSpeed);
        agent.SetNeighbourDist(kRadius);
        agent.SetTimeHorizon(5);
        agent.SetTimeHorizonObst(2.5f);
        agent.SetNavigationEnabled(true);
        agents.push_back(agent);
    }
    return agents;
}

// As the manager does each frame: the way to the hero at the origin, at full speed, until within 1.
inline void ChaseHero(const std::vector<engine::OrcaAgent>& agents) {
    for (const engine::OrcaAgent& agent : agents) {
        const Vector3 to = -agent.position();
        const float distance = std::hypot(to.x, to.z);
        agent.SetPrefVelocity(distance > 1 ? Vector3(to.x, 0, to.z) * (kSpeed / distance) : Vector3::zero);
    }
}

}  // namespace crowdscene
