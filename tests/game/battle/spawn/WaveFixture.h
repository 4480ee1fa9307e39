#pragma once
// A started battle on the sample main map whose wave spawner runs a small table of rows the test
// writes, with enemy templates, one physics step a frame and a seeded random stream; the drops,
// rewards, boss warnings and countdown the spawner raises are recorded.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../flow/BattleFlowFixture.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/SpawnPool.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/spawn/AgentSpawnInfo.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/battle/spawn/SurvivalSpawner.h"
#include "game/data/StaticDatas.h"

namespace wavetest {

using flowtest::kFrame;

constexpr int kZombie = 1001;
constexpr int kFastZombie = 1002;
constexpr int kBoss = 1003;

// The spawner with its seams open: a request may be made to throw, and the row's events finish
// when the test says so.
class TestSpawner : public SurvivalSpawner {
public:
    std::function<bool(const EnemySpawnQueueInfo&)> throwWhen;
    bool finishEvents = false;
    // The runner runs the events for real.
    bool realEvents = false;
    int placed = 0;
    std::size_t RowEventCount() const { return spawnEvents.size(); }
    std::vector<std::shared_ptr<SpawnEvent>>& RowEvents() { return spawnEvents; }
    std::vector<std::shared_ptr<SpawnEvent>>& GlobalEvents() { return globalSpawnEvents; }
    void RunEvents(float cycleSeconds) { SurvivalSpawner::TryDoEvents(cycleSeconds); }

protected:
    Agent* PlaceRequest(const EnemySpawnQueueInfo& request) override {
        if (throwWhen && throwWhen(request)) throw std::runtime_error("template broke");
        Agent* agent = SurvivalSpawner::PlaceRequest(request);
        if (agent) ++placed;
        return agent;
    }
    void TryDoEvents(float cycleSeconds) override {
        if (realEvents) SurvivalSpawner::TryDoEvents(cycleSeconds);
        if (finishEvents) spawnEvents.clear();
    }
};

inline std::shared_ptr<AgentSpawnInfo> Row(int amount, int intervalMs, int durationMs, std::vector<int> actors = {kZombie}) {
    auto row = std::make_shared<AgentSpawnInfo>();
    row->Amount = amount;
    row->Interval = intervalMs;
    row->Duration = durationMs;
    row->ActorIds = std::move(actors);
    return row;
}

class WaveTest : public flowtest::BattleFlowTest {
protected:
    void SetUp() override {
        flowtest::BattleFlowTest::SetUp();
        savedFixedStep = engine::Time::fixedDeltaTime();
        engine::Time::SetFixedDeltaTime(kFrame);
        engine::Random::InitState(7);
        for (const char* name : {"Actors/Zombie", "Actors/FastZombie", "Actors/ZombieBoss"}) {
            engine::GameObject* prefab = engine::GameObject::CreateTemplate(name);
            prefab->AddComponent<Agent>();
            prefab->AddComponent<AgentController>();
            prefab->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
            GamePoolManager::instance.CreateTemplatePool(prefab, 0, 0);
            templates.emplace_back(prefab);
        }
        GameWorld::DropEnemyProp = [this](engine::Vector3, EnemyGrade grade) { bossDrops.push_back(grade); };
        // The map's tile drops are not the waves' concern.
        MapGenerator::links.DropUnitProp = nullptr;
        GameWorld::SpawnProp = [this](engine::Vector3 at, const PropInfo& info, bool tip, IPropMaster*) -> SurvivalPropBase* {
            dropped.push_back({info.Id, info.Params && !info.Params->empty() ? info.Params->front() : 0, tip, at});
            return nullptr;
        };
        GameWorld::DoGameReward = [this](const SurvivalRewardInfo& reward, SkillGroup) { granted.push_back(reward.Id); };
        GameWorld::UpdateBattleStartTips = [this](bool shown, const std::string&, float progress) {
            countdown.push_back({shown, progress});
        };
        EventDispatcher::AddEventListener(Texts::EventShowBossWarning,
                                          EventHandler<>(this, [this] { raised.push_back("warning"); }));
        EventDispatcher::AddEventListener(Texts::EventBossSpawned,
                                          EventHandler<>(this, [this] { raised.push_back("boss"); }));
        EventDispatcher::AddEventListener(Texts::EventAllBossDead,
                                          EventHandler<>(this, [this] { raised.push_back("all-boss-dead"); }));
    }

    void TearDown() override {
        GameWorld::DropEnemyProp = nullptr;
        GameWorld::SpawnProp = nullptr;
        GameWorld::DoGameReward = nullptr;
        GameWorld::UpdateBattleStartTips = nullptr;
        flowtest::BattleFlowTest::TearDown();
        for (const auto& prefab : templates) engine::Object::DestroyImmediate(prefab.Get());
        engine::Time::SetFixedDeltaTime(savedFixedStep);
    }

    // Enters the sample map as `category` with these rows, the test's spawner in place of the
    // battle's own, and starts the battle.
    void Start(std::vector<std::shared_ptr<AgentSpawnInfo>> rows, MapCategory category = MapCategory::Main,
               std::function<void(BigMapInfo&)> edit = {}, std::optional<DefenseLevelState> level = std::nullopt) {
        auto map = SampleMap();
        if (edit) edit(*map);
        map->Category = category;
        world->NewPlay(soul, 0, "battle-1");
        ASSERT_TRUE(menu->PlayWithSoul(map, category));
        // The map's own table filled the pool when the battle's spawner was set up: what it made
        // goes with that table, and the test's spawner fills the pool from the test's rows.
        if (engine::SpawnPool* pool = engine::SpawnPool::Find(GamePoolManager::instance.poolName)) pool->RecycleDespawned();
        GameDataManager::SpawnInfos = std::move(rows);
        hero = GameWorld::CurrentPlayer.Get();
        ASSERT_TRUE(hero);
        // The battle's own spawner goes; the test's takes its place on the same object.
        engine::Object::DestroyImmediate(world->agentSpawner.Get());
        spawner = world->spawnerObject->AddComponent<TestSpawner>();
        world->agentSpawner = spawner;
        spawner->Init(hero, map, level);
        world->StartBattle();
    }

    // Frames until the predicate holds, at most `limit`; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    int LiveEnemies() const { return static_cast<int>(world->currentAgentEnemies.size()); }

    struct Drop {
        int id;
        int value;
        bool tip;
        engine::Vector3 at;
    };
    std::vector<engine::Ref<engine::GameObject>> templates;
    std::vector<EnemyGrade> bossDrops;
    std::vector<Drop> dropped;
    std::vector<int> granted;
    std::vector<std::pair<bool, float>> countdown;
    std::vector<std::string> raised;
    Agent* hero = nullptr;
    TestSpawner* spawner = nullptr;
    float savedFixedStep = 0;
};

}  // namespace wavetest
