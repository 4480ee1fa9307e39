/*
 * Gives each navigation test a newly built hidden mesh, a clock it steps by hand and a way to
 * spawn agents. SetUp bakes the mesh from two sources before the test body runs, so agents created
 * there find ground under their twins. Tests place things in visible coordinates around the
 * origin, while the mesh lies 1000 further along x.
 */
#pragma once
// A runtime whose hidden navigation mesh is a 20 x 20 quad at x + 1000 with one 2 x 2 x 2 box at
// (1005, 1, 0), on a scripted clock of 0.1 s frames.

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Debug.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/render/Mesh.h"
#include "game/battle/movement/navigation/CustomNavMesh.h"
#include "game/battle/movement/navigation/CustomNavMeshAgent.h"
#include "game/battle/movement/navigation/HiddenNavMeshAgent.h"

namespace navigationtest {

using engine::GameObject;
using engine::Vector3;

inline constexpr float kFrame = 0.1f;

class NavigationTest : public ::testing::Test {
protected:
    // Declared before the runtime, so it is destroyed after it and still captures what is logged
    // while the runtime shuts down.
    engine::LogCapture log;
    engine::Runtime runtime;

    void SetUp() override {
        // The suspension predicate is static and would otherwise carry over from an earlier test.
        CustomNavMeshAgent::Init(nullptr);
        std::vector<engine::NavMeshBuildSource> sources(2);
        sources[0].mesh = engine::BuiltinMeshes::Get(engine::PrimitiveType::Plane);
        sources[0].transform = engine::Matrix4x4::TRS({1000, 0, 0}, engine::Quaternion::identity, {2, 1, 2});
        sources[1].shape = engine::NavMeshBuildSourceShape::Box;
        sources[1].size = {2, 2, 2};
        sources[1].transform = engine::Matrix4x4::TRS({1005, 1, 0}, engine::Quaternion::identity, Vector3::one);
        ASSERT_GT(engine::NavMesh::AddNavMeshData(
                      engine::NavMeshBuilder::BuildNavMeshData(engine::NavMesh::GetSettingsByID(0), sources)),
                  0);
    }

    void Frames(int count) { runtime.StepFrames(count, kFrame); }
    // Adding 0.5 rounds to the nearest frame: 3.1 s gives 31. Plain truncation could lose a frame
    // to float error.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // An agent as the crowd movement sets it up: no own engine agent, no automatic blocking.
    CustomNavMeshAgent* Walker(Vector3 at, const char* name = "walker", bool autoRecover = true) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(at);
        auto* agent = object->AddComponent<CustomNavMeshAgent>();
        agent->SetDuplicateAgent(false);
        agent->SetBlockAfterDuration(false);
        agent->SetUnblockAfterDuration(false);
        agent->SetUnblockAtSpeed(false);
        agent->SetIsAutoRecover(autoRecover);
        return agent;
    }
};

}  // namespace navigationtest
