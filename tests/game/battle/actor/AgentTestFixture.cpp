/*
 * Builds and clears away the battle that the actor suites run in. SetUp fills the data tables,
 * starts the game services, creates a world and then registers one pooled template per prefab, an
 * order the spawn helpers depend on. Spawn goes through the world, while SpawnHero takes its actor
 * from the pool and initialises it by hand. TearDown resets static state as well as objects,
 * because the runtime is shared by the tests of the process.
 */
#include "game/battle/actor/AgentTestFixture.h"

#include <filesystem>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/data/GameDataReset.h"
#include "game/startup/GameStartup.h"

namespace agenttest {

// The runtime is created on the first call and deliberately not deleted, so references to it stay
// valid until the process ends, even while other static objects are being destroyed.
engine::Runtime& ProcessRuntime() {
    static engine::Runtime* runtime = [] {
        engine::RuntimeOptions options;
        options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
        // Persistent data goes to the temporary directory, away from the repository's resources.
        options.persistentDataPath = std::filesystem::temp_directory_path() / "agent-tests-persistent";
        return new engine::Runtime(options);
    }();
    return *runtime;
}

std::shared_ptr<const TroopInfo> Troop(int id) {
    const auto found = GameDataManager::TroopInfoDic->find(id);
    // An unknown id gives null. Callers that dereference the result directly must use an id from
    // the sample tables.
    return found == GameDataManager::TroopInfoDic->end() ? nullptr : found->second;
}

engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    return engine::GameObject::Create(name, parent->transform());
}

void AgentTest::SetUp() {
    ResetGameDataTables();
    // The message is evaluated only if Start fails, so LoadError is not dereferenced after a good
    // start. A failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(GameStartup::Start()) << GameDataManager::LoadError->what();
    worldObject = engine::GameObject::Create("GameWorld");
    world = worldObject->AddComponent<GameWorld>();
    // Tests index the templates by this order, for instance templates[1] for the zombie, so add
    // new prefabs at the end.
    for (const char* prefab : {"Actors/Hero", "Actors/Zombie", "Actors/FastZombie", "Actors/ZombieBoss"}) {
        AddTemplate(MakeTemplate(prefab));
    }
}

void AgentTest::TearDown() {
    // The current player and game time are static and would otherwise carry over into the next
    // test.
    GameWorld::CurrentPlayer.Reset();
    GameWorld::GameTime = 0;
    engine::Object::Destroy(worldObject.Get());
    for (const engine::Ref<engine::GameObject>& made : templates) engine::Object::DestroyImmediate(made.Get());
    GameStartup::StopBattleServices();
    // Runs one more frame after the world's destruction was requested, while the tables are still
    // filled; they are reset last.
    runtime.Step(kFrame);
    ResetGameDataTables();
}

engine::GameObject* AgentTest::MakeTemplate(const std::string& name) {
    engine::GameObject* root = engine::GameObject::CreateTemplate(name);
    // Kept so that TearDown can destroy the template, also when a test makes one without adding it
    // to a pool.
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

void AgentTest::AddTemplate(engine::GameObject* prefab) { GamePoolManager::instance.CreateTemplatePool(prefab, 0, 0); }

Agent* AgentTest::Spawn(int troopId, EnemyGrade grade, int groupId, AgentCustomData custom) {
    return GameWorld::AddAgentToWorld(troopId, engine::Vector3::zero, engine::Quaternion::identity, groupId, grade,
                                      false, -1, -1, custom);
}

Agent* AgentTest::SpawnHero() {
    engine::Transform* spawned =
        GamePoolManager::instance.Spawn("Actors/Hero", engine::Vector3::zero, engine::Quaternion::identity, true);
    Agent* hero = spawned->GetComponent<Agent>();
    GameWorld::CurrentPlayer = hero;
    // The pool does not initialise the actor, so the hero has no troop record before this call.
    hero->Init(Troop(HeroTroopId), AgentUtils::GroupPlayerId, -1, -1, nullptr, nullptr, {}, nullptr);
    return hero;
}

}  // namespace agenttest
