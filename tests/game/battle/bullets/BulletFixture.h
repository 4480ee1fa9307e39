#pragma once
// A battle's worth of bullet services on a scripted clock and a seeded random source: a runtime over
// the shipped resources, the instanced drawing, the object pool, an owner that holds the weapon, and
// bullet rows added by their JSON text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletData.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/DataBulletEventTrigger.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleManager.h"
#include "game/core/GamePoolManager.h"
#include "game/core/RenderEntitiyManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameDataReset.h"
#include "game/battle/TestRows.h"

namespace bullettest {

using battletest::TriggerRow;

using Game::Weapon::BulletEntity;

class BulletTest : public ::testing::Test {
protected:
    engine::LogCapture logs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    RenderEntitiyManager* drawing = engine::GameObject::Create("drawing")->AddComponent<RenderEntitiyManager>();
    // A template actor never wakes: all it does here is hold the weapon and lend its stats.
    Agent* owner = engine::GameObject::CreateTemplate("owner")->AddComponent<Agent>();

    void SetUp() override {
        ResetGameDataTables();
        GameDataManager::NormalBulletDatasDict.emplace();
        GamePoolManager::instance.Initial();
        GameWorld::GameTime = 0;
        GameWorld::PlayingTime = 0;
        engine::Random::InitState(17);
        owner->StatsInfo.emplace();
        owner->SetMaxHealth(250);
    }
    void TearDown() override {
        GameWorld::ReleaseBattleBullets();
        GamePoolManager::instance.Release();
        ResetGameDataTables();
        runtime->Step(0.02f);
    }

    // A row from its JSON text, added to the bullet table.
    std::shared_ptr<BulletData> AddRow(std::string_view json) {
        auto row = battletest::BulletRow(json);
        (*GameDataManager::NormalBulletDatasDict)[row->Id] = row;
        return row;
    }

    // What a weapon does to fire one bullet of the kind.
    BulletEntity* Fire(int id, engine::Vector3 position = {}, engine::GameObject* object = nullptr) {
        auto prototype = GameDataManager::GetBulletEntityData(GameDataManager::GetBulletData(id));
        if (!prototype) return nullptr;
        BulletEntity* bullet = BulletEntity::Create();
        bullet->Awake(prototype.get(), position, engine::Quaternion::identity, object);
        bullet->Reset();
        bullet->Hot().Owner = owner;
        bullet->Holder = owner;
        bullet->SetArea(1);
        bullet->SetEnabled(true);
        bullet->SetLocalScale(engine::Vector3::one);
        bullet->Init();
        return bullet;
    }

    // One frame of the battle: the engine frame, then the bullet registry's pass.
    void Frame(float dt = 0.02f) {
        GameWorld::GameTime += dt;
        runtime->Step(dt);
        Game::Core::BattleManager manager;
        manager.OnUpdate();
    }

    // One frame of `bullet` through the battle's pass, or through its own whole update alone.
    void Advance(BulletEntity* bullet, float dt, bool inPass) {
        if (inPass) {
            Frame(dt);
            return;
        }
        GameWorld::GameTime += dt;
        runtime->Step(dt);
        bullet->OnUpdate();
    }

    int Logged(std::string_view part) const { return logs.Count(engine::LogLevel::Warning, part) + logs.Count(engine::LogLevel::Error, part); }
};

}  // namespace bullettest
