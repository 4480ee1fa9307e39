// One battle frame of 5,000 live bullets against 300 actor shapes, 30 % of them carrying two event
// triggers (one at Update with an interval, one at Damage), against the same frame without triggers
// in the same run. Allocations are counted per frame after warm-up.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "BulletBenchScene.h"
#include "CountingNew.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Runtime.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleManager.h"
#include "game/core/GamePoolManager.h"
#include "game/core/RenderEntitiyManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/server/GameHelper.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Game::Weapon::BulletEntity;

constexpr int kBullets = 5000;
constexpr int kActors = 300;
// Side of the square ground in x and z. Bullets start within 0 to 38 on both axes, and Wrap brings
// strays back inside 0 to 40.
constexpr float kField = 40;

using bulletbench::Enemy;

// The two rows differ only in Id and eventTriggers, so the gap between the two timed frames comes
// from the triggers alone. A change to radius or lifetime in one row has to be made in the other
// too.
constexpr const char* kPlain =
    R"({"Id": 1, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1, "isForever": true,
        "destroyDistance": 0})";
constexpr const char* kWithTriggers =
    R"({"Id": 2, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1, "isForever": true,
        "destroyDistance": 0, "eventTriggers": [
          {"Id": 1, "triggerPlace": "Update", "triggerInterval": 0.5, "triggerAmount": 0},
          {"Id": 2, "triggerPlace": "Damage", "triggerInterval": 0.2, "triggerAmount": 0, "triggerGrades": ["Normal", "Boss"]}]})";

// Members are built in declaration order, so the log capture and the runtime exist before drawing
// and owner create their objects. They are also destroyed last, after the destructor body has
// released the bullets and pools.
struct Battle {
    engine::LogCapture logs;
    engine::Runtime runtime;
    RenderEntitiyManager* drawing = engine::GameObject::Create("drawing")->AddComponent<RenderEntitiyManager>();
    Agent* owner = engine::GameObject::CreateTemplate("owner")->AddComponent<Agent>();
    Game::Core::BattleManager manager;
    std::vector<BulletEntity*> bullets;

    explicit Battle(bool triggers) {
        GameDataManager::NormalBulletDatasDict.emplace();
        for (const char* json : {kPlain, kWithTriggers}) {
            auto row = std::make_shared<BulletData>();
            // Each row is stored under the Id read from its JSON, which is the number the bullet
            // loop below asks for as kind.
            json_record::detail::ReadValue(nlohmann::json::parse(json), *row);
            (*GameDataManager::NormalBulletDatasDict)[row->Id] = row;
        }
        owner->StatsInfo.emplace();
        owner->SetMaxHealth(100);
        owner->UniqueId = AgentUtils::NextUniqueId();
        GamePoolManager::instance.Initial();
        for (int i = 0; i < kActors; ++i) {
            engine::GameObject* object = engine::GameObject::Create("actor");
            object->layer = GameHelper::ActorLayer;
            // Twenty actors to a row, 2 apart in x and 2.6 in z: actor 0 stands at (0, 0) and
            // actor 299 at (38, 36.4), so the grid covers the ground the bullets cross.
            object->transform()->SetPosition(Vector3(static_cast<float>(i % 20) * 2, 0, static_cast<float>(i / 20) * 2.6f));
            object->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
            Enemy* enemy = object->AddComponent<Enemy>();
            enemy->UniqueId = 100000 + i;
            // Normal is among the grades the Damage trigger lists.
            enemy->EnemyGrade = EnemyGrade::Normal;
        }
        for (int i = 0; i < kBullets; ++i) {
            // Three of every ten bullets take row 2, which makes 1,500 of 5,000. They are
            // interleaved with the plain ones instead of forming one block.
            const int kind = triggers && i % 10 < 3 ? 2 : 1;
            auto prototype = GameDataManager::GetBulletEntityData(GameDataManager::GetBulletData(kind));
            BulletEntity* bullet = BulletEntity::Create();
            const Vector3 at(std::fmod(static_cast<float>(i) * 0.37f, kField - 2), 0,
                             std::fmod(static_cast<float>(i) * 0.91f, kField - 2));
            // The heading steps by 37 degrees and wraps at 360, so bullet 10 faces 10 degrees. As
            // 37 and 360 share no factor, 360 bullets in a row cover every whole degree once.
            bullet->Awake(prototype.get(), at, Quaternion::Euler(0, static_cast<float>(i * 37 % 360), 0), nullptr);
            bullet->Reset();
            bullet->Hot().Owner = owner;
            bullet->Holder = owner;
            bullet->SetArea(1);
            bullet->SetSpeed(0.2f);
            bullet->SetEnabled(true);
            bullet->Init();
            bullets.push_back(bullet);
        }
    }
    // The bullets, the pool manager and the data table are static and outlive this object, so they
    // are cleared here for the next Battle to start afresh.
    ~Battle() {
        GameWorld::ReleaseBattleBullets();
        GamePoolManager::instance.Release();
        GameDataManager::NormalBulletDatasDict.reset();
    }

    // Keeps the bullet density steady over any number of frames by moving strays back onto the
    // ground. Height is left as it is.
    void Wrap() {
        for (BulletEntity* bullet : bullets) {
            Vector3 p = bullet->Position();
            if (p.x >= -2 && p.x <= kField && p.z >= -2 && p.z <= kField) continue;
            // std::fmod keeps the sign of its first argument, so 320 is added first to make it
            // positive: x = -2.5 gives 317.5 and then 37.5, while x = 41 gives 361 and then 1.
            p.x = std::fmod(p.x + kField * 8, kField);
            p.z = std::fmod(p.z + kField * 8, kField);
            bullet->SetPosition(p);
        }
    }
    // The runtime is not stepped here, so game time is moved on by hand before the manager
    // updates.
    void Frame() {
        GameWorld::GameTime += 0.02f;
        manager.OnUpdate();
    }
};

// Arg 1: 30 % of the bullets carry triggers; arg 0: the same frame without them.
void BM_TriggerFrame(benchmark::State& state) {
    Battle battle(state.range(0) == 1);
    // Sixty frames pass 1.2 of game time, longer than both trigger intervals, before allocations
    // are counted.
    for (int i = 0; i < 60; ++i) {
        battle.Frame();
        battle.Wrap();
    }
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        battle.Frame();
        // Wrap belongs to the bench and not to the battle, so its time is left out. The allocation
        // counter is not paused with the clock.
        state.PauseTiming();
        battle.Wrap();
        state.ResumeTiming();
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    // A raw total that includes the warm-up and grows with the iteration count, so compare it
    // between runs only at equal iterations. It shows that the triggers really ran.
    long long passings = 0;
    for (BulletEntity* bullet : battle.bullets) {
        // A bullet without data has no triggers to read.
        if (!bullet->Hot().Data) continue;
        for (const auto& trigger : bullet->Hot().Data->eventTriggers) passings += trigger->TriggeredCount;
    }
    state.counters["trigger_passings"] = static_cast<double>(passings);
}
BENCHMARK(BM_TriggerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
