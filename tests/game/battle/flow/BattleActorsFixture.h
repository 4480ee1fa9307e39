#pragma once
// A started battle on the sample main map with enemy templates that the hero's area queries can
// find, a spawner stand-in that records what the battle tells it, and the drops the world asks for.

#include <string>
#include <vector>

#include "BattleFlowFixture.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/movement/Unit.h"
#include "game/battle/spawn/SurvivalSpawner.h"

namespace flowtest {

// Records the reports the battle sends its wave spawner.
class RecordingSpawner : public SurvivalSpawner {
public:
    std::vector<std::string> heard;
    void OnActorDied(Agent* actor, bool forceDestroy) override {
        heard.push_back("died " + std::to_string(actor->UniqueId) + (forceDestroy ? " forced" : ""));
        SurvivalSpawner::OnActorDied(actor, forceDestroy);
    }
    void OnActorRelive(Agent* actor) override {
        heard.push_back("relive " + std::to_string(actor->UniqueId));
        SurvivalSpawner::OnActorRelive(actor);
    }
    void OnUnitSpawned(Unit* unit) override { heard.push_back("unit " + unit->gameObject()->name); }
};

constexpr int kZombie = 1001;
constexpr int kBossTroop = 1003;
constexpr float kEnemyHealth = 200;

class BattleActorsTest : public BattleFlowTest {
protected:
    void SetUp() override {
        BattleFlowTest::SetUp();
        for (const char* name : {"Actors/Zombie", "Actors/ZombieBoss"}) {
            engine::GameObject* prefab = engine::GameObject::CreateTemplate(name);
            prefab->AddComponent<Agent>();
            prefab->AddComponent<AgentController>();
            prefab->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
            GamePoolManager::instance.CreateTemplatePool(prefab, 0, 0);
            templates.emplace_back(prefab);
        }
        GameWorld::DropEnemyProp = [this](engine::Vector3, EnemyGrade grade) { drops.push_back(grade); };
    }

    void TearDown() override {
        GameWorld::DropEnemyProp = nullptr;
        BattleFlowTest::TearDown();
        for (const auto& prefab : templates) engine::Object::DestroyImmediate(prefab.Get());
    }

    // Enters the battle and puts the recording spawner in the real one's place.
    void StartBattle(MapCategory category = MapCategory::Main) {
        ASSERT_TRUE(Enter(SampleMap(), category));
        hero = GameWorld::CurrentPlayer.Get();
        ASSERT_TRUE(hero);
        // The battle's own spawner would bring its waves into these tests: the stand-in replaces it.
        engine::Object::DestroyImmediate(world->agentSpawner.Get());
        spawner = world->spawnerObject->AddComponent<RecordingSpawner>();
        world->agentSpawner = spawner;
    }

    Agent* Spawn(engine::Vector3 at, EnemyGrade grade = EnemyGrade::Normal, int troop = kZombie,
                 int group = AgentUtils::GroupEnemyId, bool extra = false, int master = -1) {
        Agent* agent = GameWorld::AddAgentToWorld(troop, at, engine::Quaternion::identity, group, grade, extra, master, -1, {});
        if (!agent) return nullptr;
        agent->SetMaxHealth(kEnemyHealth);
        agent->Health = kEnemyHealth;
        return agent;
    }

    std::vector<engine::Ref<engine::GameObject>> templates;
    std::vector<EnemyGrade> drops;
    Agent* hero = nullptr;
    RecordingSpawner* spawner = nullptr;
};

}  // namespace flowtest
