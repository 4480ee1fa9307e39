#pragma once
// The actor fixture's battle (sample tables, a world, pooled actor templates) with a crowd movement
// manager on its own object, stepped in frames of 1/60 s on the scripted clock with the job system
// inline unless a test asks for workers.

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
constexpr int kZombie = 1001;

class CrowdTest : public agenttest::AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        engine::Random::InitState(7);
        managerObject = engine::GameObject::Create("EnemySpawner");
        manager = managerObject->AddComponent<AgentManager>();
    }

    void TearDown() override {
        if (manager) manager->Release();
        engine::Object::Destroy(managerObject.Get());
        Agents::ClearEvents();
        AgentTest::TearDown();
    }

    Agent* Zombie(Vector3 at) {
        Agent* agent = Spawn(kZombie);
        agent->SetPosition(at);
        agent->transform()->SetPosition(at);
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
