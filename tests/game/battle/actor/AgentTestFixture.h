#pragma once
// One runtime for the process (the batch manager lives for the whole process, as in the game); per
// test the sample tables, a battle world, the spawn pool, the battle object manager and actor
// templates named after the sample troops' prefabs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BatchBehaviourManager.h"
#include "game/core/BattleManager.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"

namespace agenttest {

// One engine runtime for the whole test process, on the repository's resources.
engine::Runtime& ProcessRuntime();

std::shared_ptr<const TroopInfo> Troop(int id);

engine::GameObject* Child(engine::GameObject* parent, const std::string& name);

// The sample hero's troop.
constexpr int HeroTroopId = 101;

// Frame length the tests step with; the clamped frame time equals it.
constexpr float kFrame = 1.0f / 60.0f;

// The bodies are in AgentTestFixture.cpp, compiled once for every suite that uses the fixture.
class AgentTest : public ::testing::Test {
protected:
    engine::Runtime& runtime = ProcessRuntime();
    engine::LogCapture logs;

    void SetUp() override;
    void TearDown() override;

    // An actor template: body anchor, a drawn mesh, a particle effect and a hidden mesh, and
    // looping idle and walk clips on a clip player.
    engine::GameObject* MakeTemplate(const std::string& name);

    void AddTemplate(engine::GameObject* prefab);

    Agent* Spawn(int troopId, EnemyGrade grade = EnemyGrade::Normal, int groupId = AgentUtils::GroupEnemyId,
                 AgentCustomData custom = {});

    // The hero's spawn: held as the current player before it is initialised.
    Agent* SpawnHero();

    void StepFrames(int frames) { runtime.StepFrames(frames, kFrame); }

    engine::Ref<engine::GameObject> worldObject;
    GameWorld* world = nullptr;
    std::vector<engine::Ref<engine::GameObject>> templates;
};

}  // namespace agenttest
