/*
 * Gives the navigation tests a running engine, a captured log and a small baked mesh, set up anew
 * for each test. SetUp bakes and registers the mesh before the test body runs, so agents can find
 * it as soon as they are created. Time passes only through Frames and Seconds.
 */
#pragma once
// A runtime with one navigation mesh: a 20 x 20 quad centred at (1000, 0, 0) with a 2 x 2 x 2 box
// standing on it at (1005, 1, 0), built for agent type 0.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/render/Mesh.h"

namespace navtest {

using engine::Vector3;

inline constexpr float kFrame = 0.1f;
inline const Vector3 kCentre{1000, 0, 0};
inline const Vector3 kBox{1005, 1, 0};

inline std::unique_ptr<engine::NavMeshData> BakeQuadWithBox(int agentTypeID = 0) {
    std::vector<engine::NavMeshBuildSource> sources(2);
    sources[0].mesh = engine::BuiltinMeshes::Get(engine::PrimitiveType::Plane);
    // The scale of 2 makes the 10 x 10 plane 20 x 20.
    sources[0].transform = engine::Matrix4x4::TRS(kCentre, engine::Quaternion::identity, {2, 1, 2});
    sources[1].shape = engine::NavMeshBuildSourceShape::Box;
    sources[1].size = {2, 2, 2};
    sources[1].transform = engine::Matrix4x4::TRS(kBox, engine::Quaternion::identity, Vector3::one);
    // The settings carry the agent radius, by which the mesh keeps away from edges and walls.
    engine::NavMeshBuildSettings settings = engine::NavMesh::GetSettingsByID(agentTypeID);
    return engine::NavMeshBuilder::BuildNavMeshData(settings, sources);
}

class NavTest : public ::testing::Test {
protected:
    // Declared before the runtime, so it is built first and destroyed last and outlives it.
    engine::LogCapture log;
    engine::Runtime runtime;

    void SetUp() override { ASSERT_GT(engine::NavMesh::AddNavMeshData(BakeQuadWithBox()), 0); }

    void Frames(int count) { runtime.StepFrames(count, kFrame); }
    // The added half rounds to the nearest frame; a plain cast could turn 49.99 into 49.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
};

}  // namespace navtest
