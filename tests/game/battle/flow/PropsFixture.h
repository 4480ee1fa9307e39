#pragma once
// A started battle with prop templates of each kind in the pool ("Survival/Props/Gem" a flying prop,
// "Portal", "Block") and prop rows of the test's own, and a hero whose magnet reaches almost nothing
// unless a test widens it.

#include <memory>
#include <string>
#include <vector>

#include "BattleActorsFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/flow/BlocksHandler.h"
#include "game/battle/flow/PortalInteraction.h"
#include "game/battle/flow/SurvivalPropBase.h"
#include "game/battle/flow/SurvivalPropHandler.h"
#include "game/core/BatchPool.h"
#include "game/data/StaticDatas.h"
#include "game/server/GameHelper.h"

namespace flowtest {

class PropsTest : public BattleActorsTest {
protected:
    void SetUp() override {
        BattleActorsTest::SetUp();
        Template<SurvivalPropHandler>("Gem");
        Template<PortalInteraction>("Portal");
        Template<BlocksHandler>("Block");
        // Only the test's own rows: tile drops of the sample data would litter the ground.
        GameDataManager::PropInfoDict.emplace();
        GameDataManager::DropPropInfos.reset();
    }

    void TearDown() override {
        BattleActorsTest::TearDown();
        for (const auto& prefab : propTemplates) engine::Object::DestroyImmediate(prefab.Get());
    }

    template <class T>
    void Template(const std::string& name) {
        engine::GameObject* prefab = engine::GameObject::CreateTemplate(std::string(Texts::PropPath) + name);
        prefab->layer = GameHelper::PropLayer;
        prefab->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        prefab->AddComponent<T>();
        GamePoolManager::instance.CreateTemplatePool(prefab, 0, 0);
        propTemplates.emplace_back(prefab);
    }

    // A row of the test's table (also filed in the prop table).
    PropInfo& Row(int id, PropAction action, std::vector<int> params = {1}, std::string prefab = "Gem") {
        auto row = std::make_shared<PropInfo>();
        row->Id = id;
        row->Action = action;
        row->Params = std::move(params);
        row->Prefab = std::move(prefab);
        (*GameDataManager::PropInfoDict)[id] = row;
        return *row;
    }

    void StartWithHero(MapCategory category = MapCategory::Main) {
        StartBattle(category);
        ASSERT_TRUE(hero && hero->StatsInfo);
        // The magnet pass of the hero's rules reaches 2 cm.
        hero->StatsInfo->magnet = 0.01f;
    }

    // A prop spawned at an offset from the hero's feet, lying still on the ground.
    template <class T = SurvivalPropHandler>
    T* Lay(engine::Vector3 offset, const PropInfo& info) {
        SurvivalPropBase* prop = world->DropProp(hero->FeetPosition() + offset, info, false, nullptr);
        if (!prop) return nullptr;
        prop->Rig->isKinematic = true;
        prop->transform()->SetPosition(hero->FeetPosition() + offset + engine::Vector3(0, 0.1f, 0));
        return dynamic_cast<T*>(prop);
    }

    int LiveProps() const { return BatchPool<SurvivalPropBase>::Count(); }

    std::vector<engine::Ref<engine::GameObject>> propTemplates;
};

}  // namespace flowtest
