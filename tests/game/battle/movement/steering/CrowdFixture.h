#pragma once
// The actor fixture's battle (one runtime for the process, the sample tables, a world, pooled actor
// templates) with a crowd movement manager on its own object; frames of 1/60 s on the scripted
// clock, the job system inline unless a test asks for workers, the shared random source seeded.
//
// The process runtime outlives these suites, so they live in a folder that sorts after
// navigation/, whose scene-less test must run before any such runtime exists.

#include <gtest/gtest.h>

#include "engine/jobs/JobSystem.h"
#include "engine/math/Random.h"
#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/movement/AgentManager.h"
#include "game/battle/movement/Agents.h"

namespace crowdtest {

using agenttest::kFrame;
using engine::Vector3;

// A zombie of the sample tables: walks, can be pushed.
inline constexpr int kZombie = 1001;

class CrowdTest : public agenttest::AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        engine::Random::InitState(7);
        managerObject = engine::GameObject::Create("EnemySpawner");
        manager = managerObject->AddComponent<AgentManager>();
    }

    void TearDown() override {
        manager->Release();
        engine::Object::Destroy(managerObject.Get());
        Agents::ClearEvents();
        AgentTest::TearDown();
    }

    Agent* Zombie(Vector3 at) {
        Agent* agent = Spawn(kZombie);
        agent->transform()->SetPosition(at);
        agent->spawnPos = at;
        return agent;
    }

    Agent* Hero(Vector3 at) {
        Agent* hero = SpawnHero();
        hero->transform()->SetPosition(at);
        return hero;
    }

    engine::JobSystem::InlineScope inlineJobs;
    engine::Ref<engine::GameObject> managerObject;
    AgentManager* manager = nullptr;
};

}  // namespace crowdtest
