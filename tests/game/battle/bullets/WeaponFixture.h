#pragma once
// A weapon in a small battle on a scripted clock: physics step 0.02 s, 60 frames a second, a battle
// world that counts the physics steps, enemy actors for the target queries, and weapons bound to the
// owner before they wake.

#include <functional>
#include <memory>
#include <vector>

#include "BulletWorld.h"
#include "engine/object/Time.h"
#include "engine/platform/Application.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/core/BattleContext.h"
#include "game/server/GameHelper.h"

namespace bullettest {

constexpr float kStep = 0.02f;
constexpr float kFrame60 = 1.0f / 60.0f;

class WeaponWorldTest : public BulletWorldTest {
protected:
    GameWorld* world = nullptr;
    engine::GameObject* bulletTemplate = engine::GameObject::CreateTemplate("bulletTemplate");

    void SetUp() override {
        BulletWorldTest::SetUp();
        engine::Time::SetFixedDeltaTime(kStep);
        engine::Application::SetTargetFrameRate(60);
        GameHelper::GameFrameCount = 0;
        GameWorld::PlayingTime = 0;
        world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
        owner->BodyRadius = 0.5f;
        owner->bodyOffset = engine::Vector3::zero;
        AddRow(R"({"Id": 2, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2})");
    }
    void TearDown() override {
        GameWorld::CurrentPlayer.Reset();
        MenuContext::Clear();
        engine::Object::Destroy(world->gameObject());
        BulletWorldTest::TearDown();
    }

    // An armed weapon firing bullet row 2 by itself, configured by `setup` before it wakes.
    BulletAgent* MakeWeapon(const std::function<void(BulletAgent&, EquipInfo&)>& setup = {}) {
        auto info = std::make_shared<EquipInfo>();
        info->ID = 500;
        info->amount = 1;
        info->area = 1;
        info->clipCount = 100;
        info->fireFirst = true;
        engine::GameObject* object = engine::GameObject::Create("Weapon");
        object->SetActive(false);
        auto* weapon = object->AddComponent<BulletAgent>();
        weapon->Owner = owner;
        weapon->Info = info;
        weapon->IsAutoFire = true;
        weapon->bulletPrefab = bulletTemplate;
        weapon->bulletDataId = 2;
        if (setup) setup(*weapon, *info);
        object->SetActive(true);
        weapon->Init(owner);
        return weapon;
    }

    // An enemy whose body point is its feet, so distances read plainly.
    Agent* Enemy(engine::Vector3 position) {
        Agent* enemy = MakeEnemy(position);
        enemy->bodyOffset = engine::Vector3::zero;
        enemy->BodyRadius = 0.5f;
        return enemy;
    }

    // Runs 60 fps frames for `seconds` of the scripted clock, calling `each` after every frame.
    void Run(float seconds, const std::function<void()>& each = {}) {
        const int frames = static_cast<int>(seconds / kFrame60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frame(kFrame60);
            if (each) each();
        }
    }
};

}  // namespace bullettest
