#pragma once
// The actor fixture for the actor's locomotion controller, with an animator on the hero's template (the two weapon layers and a reload
// state), colliders on the enemies' bodies, and helpers for mounts and walls.

#include <memory>

#include "AgentTestFixture.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/actor/MountController.h"
#include "game/battle/movement/AgentController.h"
#include "game/battle/movement/ReloadAnimation.h"
#include "game/data/ToolSystem.h"
#include "game/server/GameHelper.h"

namespace controllertest {

using engine::Vector3;

class ControllerTest : public agenttest::AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        GameHelper::SetupLayerNames();
        controller = std::make_shared<engine::AnimatorController>("Hero");
        controller->AddState(0, "Idle", 1.0f, true);
        const int actions = controller->AddLayer("WeaponActions");
        controller->AddState(actions, "Aim", 1.0f, true);
        const int partial = controller->AddLayer("PartialActions");
        controller->AddState(partial, "Empty", 1.0f, true);
        reload = std::make_shared<ReloadAnimation>();
        reload->End = 0.8f;
        controller->AddState(partial, "Reload", 1.0f, false)->behaviours.push_back(reload);
        templates[0]->AddComponent<engine::Animator>(controller);
        for (std::size_t i = 1; i < templates.size(); ++i) {
            templates[i]->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        }
    }

    void TearDown() override {
        for (const engine::Ref<engine::GameObject>& object : made) engine::Object::DestroyImmediate(object.Get());
        // Tool use reads the tool table; the next test reads it afresh.
        ToolSystem::toolInfos.reset();
        ToolSystem::toolInfoDict.clear();
        AgentTest::TearDown();
    }

    // A hero that has woken and run its first frame.
    Agent* ReadyHero() {
        Agent* hero = SpawnHero();
        StepFrames(1);
        return hero;
    }

    // A ridden mount template "Mounts/<id>" with a 1 x 1 x 2 box collider (its front face 1 ahead).
    EquipInfo& AddMount(int id, int durability, float power) {
        engine::GameObject* root = engine::GameObject::CreateTemplate("Mounts/" + std::to_string(id));
        templates.emplace_back(root);
        auto* mount = root->AddComponent<MountController>();
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(1, 1, 2));
        mount->Collider = box;
        mount->BindPoint = agenttest::Child(root, "Seat");
        AddTemplate(root);
        auto record = std::make_shared<EquipInfo>();
        record->ID = id;
        record->durability = durability;
        record->power = power;
        mounts.push_back(record);
        return *record;
    }

    // Binds the record's mount to the actor and lets the binding routine end.
    MountController* Mount(Agent* actor, const EquipInfo& record) {
        actor->BindCarrier(std::make_shared<EquipInfo>(record));
        StepFrames(2);
        return actor->MountController().Get();
    }

    // A wide wall on the obstacle layer whose near face stands at z = `nearZ`.
    engine::GameObject* Wall(float nearZ) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->layer = GameHelper::ObstacleLayer;
        wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20, 10, 1));
        wall->transform()->SetPosition(Vector3(0, 0, nearZ + 0.5f));
        made.emplace_back(wall);
        return wall;
    }

    std::shared_ptr<engine::AnimatorController> controller;
    std::shared_ptr<ReloadAnimation> reload;
    std::vector<std::shared_ptr<EquipInfo>> mounts;
    // Scene objects a test made, gone before the next.
    std::vector<engine::Ref<engine::GameObject>> made;
};

}  // namespace controllertest
