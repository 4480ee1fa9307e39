#pragma once
// One runtime for the process (the batch manager lives for the whole process, as in the game); per
// test the sample tables, a battle world, the spawn pool, the battle object manager and actor
// templates named after the sample troops' prefabs.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BatchBehaviourManager.h"
#include "game/core/BattleManager.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameDataReset.h"
#include "game/startup/GameStartup.h"

namespace agenttest {

inline engine::Runtime& ProcessRuntime() {
    static engine::Runtime* runtime = [] {
        engine::RuntimeOptions options;
        options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
        options.persistentDataPath = std::filesystem::temp_directory_path() / "agent-tests-persistent";
        return new engine::Runtime(options);
    }();
    return *runtime;
}

inline std::shared_ptr<const TroopInfo> Troop(int id) {
    const auto found = GameDataManager::TroopInfoDic->find(id);
    return found == GameDataManager::TroopInfoDic->end() ? nullptr : found->second;
}

inline engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    return engine::GameObject::Create(name, parent->transform());
}

// The sample hero's troop.
constexpr int HeroTroopId = 101;

// Frame length the tests step with; the clamped frame time equals it.
constexpr float kFrame = 1.0f / 60.0f;

class AgentTest : public ::testing::Test {
protected:
    engine::Runtime& runtime = ProcessRuntime();
    engine::LogCapture logs;

    void SetUp() override {
        ResetGameDataTables();
        ASSERT_TRUE(GameStartup::Start()) << GameDataManager::LoadError->what();
        worldObject = engine::GameObject::Create("GameWorld");
        world = worldObject->AddComponent<GameWorld>();
        for (const char* prefab : {"Actors/Hero", "Actors/Zombie", "Actors/FastZombie", "Actors/ZombieBoss"}) {
            AddTemplate(MakeTemplate(prefab));
        }
    }

    void TearDown() override {
        GameWorld::CurrentPlayer.Reset();
        GameWorld::GameTime = 0;
        engine::Object::Destroy(worldObject.Get());
        for (const engine::Ref<engine::GameObject>& made : templates) engine::Object::DestroyImmediate(made.Get());
        GameStartup::StopBattleServices();
        runtime.Step(kFrame);
        ResetGameDataTables();
    }

    // An actor template: body anchor, a drawn mesh, a particle effect and a hidden mesh, and
    // looping idle and walk clips on a clip player.
    engine::GameObject* MakeTemplate(const std::string& name) {
        engine::GameObject* root = engine::GameObject::CreateTemplate(name);
        templates.emplace_back(root);
        Agent* agent = root->AddComponent<Agent>();
        root->AddComponent<AgentController>();
        engine::GameObject* body = Child(root, "Body");
        Child(body, "ef_01");
        auto* mesh = body->AddComponent<engine::MeshRenderer>();
        mesh->SetSharedMaterials({std::make_shared<engine::Material>("skin"), std::make_shared<engine::Material>("cloth")});
        Child(root, "Fx")->AddComponent<engine::ParticleSystemRenderer>();
        Child(root, "(Hidden)Shadow")->AddComponent<engine::MeshRenderer>();
        agent->Animations["Idle"].clip = std::make_shared<engine::AnimationClip>("idle", 1.0f, true);
        agent->Animations["Walk"].clip = std::make_shared<engine::AnimationClip>("walk", 1.0f, true);
        agent->stealthMat = std::make_shared<engine::Material>("stealth");
        return root;
    }

    void AddTemplate(engine::GameObject* prefab) { GamePoolManager::instance.CreateTemplatePool(prefab, 0, 0); }

    Agent* Spawn(int troopId, EnemyGrade grade = EnemyGrade::Normal, int groupId = AgentUtils::GroupEnemyId,
                 AgentCustomData custom = {}) {
        return GameWorld::AddAgentToWorld(troopId, engine::Vector3::zero, engine::Quaternion::identity, groupId, grade,
                                          false, -1, -1, custom);
    }

    // The hero's spawn: held as the current player before it is initialised.
    Agent* SpawnHero() {
        engine::Transform* spawned =
            GamePoolManager::instance.Spawn("Actors/Hero", engine::Vector3::zero, engine::Quaternion::identity, true);
        Agent* hero = spawned->GetComponent<Agent>();
        GameWorld::CurrentPlayer = hero;
        hero->Init(Troop(HeroTroopId), AgentUtils::GroupPlayerId, -1, -1, nullptr, nullptr, {}, nullptr);
        return hero;
    }

    void StepFrames(int frames) { runtime.StepFrames(frames, kFrame); }

    engine::Ref<engine::GameObject> worldObject;
    GameWorld* world = nullptr;
    std::vector<engine::Ref<engine::GameObject>> templates;
};

}  // namespace agenttest
