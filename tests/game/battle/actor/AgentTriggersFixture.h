#pragma once
// The trigger tests' fixture: a trigger table filled from JSON text, and every firing dropping a prop at
// its target's feet, so that the order of the drops is the order of the firings.

#include "engine/physics/SphereCollider.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/AgentRadiusChecker.h"
#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/BulletEventTrigger.h"
#include "game/battle/TestRows.h"
#include "game/data/PropInfo.h"

namespace agenttest {

using Game::Weapon::BulletEntity;
using Game::Weapon::BulletEventTrigger;
using engine::Vector3;

class AgentTriggersTest : public AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        GameWorld::GameTime = 0;
        if (!GameDataManager::BulletEventTriggerDict) GameDataManager::BulletEventTriggerDict.emplace();
        // Every firing drops a prop at its target's feet: the order of the drops is the order of the firings.
        GameDataManager::PropInfoDict.emplace();
        auto prop = std::make_shared<PropInfo>();
        prop->Id = 501;
        (*GameDataManager::PropInfoDict)[501] = prop;
        GameWorld::SpawnProp = [this](Vector3 at, const PropInfo&, bool, IPropMaster*) -> SurvivalPropBase* {
            drops.push_back(at);
            return nullptr;
        };
    }
    void TearDown() override {
        GameWorld::SpawnProp = nullptr;
        AgentTest::TearDown();
    }

    void AddTrigger(int id, std::string json) {
        (*GameDataManager::BulletEventTriggerDict)[id] = battletest::TriggerRow(json, id);
    }
    Agent* At(int troop, Vector3 position, int groupId = AgentUtils::GroupEnemyId) {
        Agent* agent = Spawn(troop, EnemyGrade::Normal, groupId);
        agent->transform()->SetPosition(position);
        agent->gameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        return agent;
    }
    // The actor's trigger update at battle time `at`.
    static void UpdateAt(Agent& agent, float at) {
        GameWorld::GameTime = at;
        agent.DoUpdateEventTriggers();
    }
    std::vector<Vector3> drops;
};

}  // namespace agenttest
