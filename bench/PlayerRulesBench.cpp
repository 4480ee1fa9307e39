// The hero's frame rules in a started battle of 1,000 enemies within the recycle radius with 100
// drops queued each frame (half of them exp), against the crowd frame (AgentManager's update,
// inline) of the same actors in the same run. With no enemy touching the hero the contact walk
// visits all 1,000 every frame; with ten touching, the hits queue and drain damage commands (and the
// hero's short invulnerability after each hit skips the walk for a few frames). Heap allocations are
// counted after a second of warm-up frames, in the timed part only.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "BattleBenchScene.h"
#include "CountingNew.h"
#include "engine/base/Debug.h"
#include "engine/jobs/JobSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/AgentController.h"
#include "game/battle/movement/AgentManager.h"
#include "game/battle/movement/PlayerUpdateManager.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/startup/GameStartup.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemies = 1000;
constexpr int kDrops = 100;

// Reaches the crowd's own frame, which only the runtime calls.
struct CrowdFrame : AgentManager {
    static void Run(AgentManager& manager) { (manager.*(&CrowdFrame::Update))(); }
};

struct Battle {
    engine::Runtime runtime{battlebench::Options("player-rules-bench-persistent")};
    bool started = GameStartup::Start();
    GameMenu* menu = engine::GameObject::Create("GameMenu")->AddComponent<GameMenu>();
    GameWorld* world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
    Agent* hero = nullptr;
    std::vector<Agent*> enemies;
    std::shared_ptr<PropInfo> expRow = std::make_shared<PropInfo>();
    std::shared_ptr<PropInfo> coinRow = std::make_shared<PropInfo>();
    long long spawnedProps = 0;

    Battle() {
        engine::Debug::SetConsoleEnabled(false);
        engine::JobSystem::SetInlineMode(true);
        battlebench::PoolActorTemplates();
        battlebench::EnterFirstMap(runtime, kFrame, world, menu);
        world->StartBattle();
        hero = GameWorld::CurrentPlayer.Get();
        hero->SetMaxHealth(1e30f);
        hero->Health = 1e30f;
        for (int i = 0; i < kEnemies; ++i) {
            Agent* enemy = GameWorld::AddAgentToWorld(1001, engine::Vector3(3, 0, 0), engine::Quaternion::identity, AgentUtils::GroupEnemyId,
                                                      EnemyGrade::Normal, false, -1, -1, {});
            enemy->SetMaxHealth(1e30f);
            enemy->Health = 1e30f;
            enemies.push_back(enemy);
        }
        Place(0);
        expRow->Id = 800;
        expRow->Action = PropAction::EXP;
        expRow->Params = std::vector<int>{1};
        coinRow->Id = 801;
        coinRow->Action = PropAction::Coin;
        coinRow->Params = std::vector<int>{1};
        // The props' spawning is the props' own cost; here it only counts.
        GameWorld::SpawnProp = [this](engine::Vector3, const PropInfo&, bool, IPropMaster*) -> SurvivalPropBase* {
            ++spawnedProps;
            return nullptr;
        };
        runtime.Step(kFrame);
        runtime.Step(kFrame);
    }

    // The first `touching` at the hero's side, the others on rings from 3 to 15 units out.
    void Place(int touching) {
        for (int i = 0; i < kEnemies; ++i) {
            const float turn = static_cast<float>(i) * 2.39996f;
            const float distance = i < touching ? 0.9f : 3 + 12 * std::sqrt(static_cast<float>(i) / kEnemies);
            enemies[static_cast<std::size_t>(i)]->transform()->SetPosition(
                {distance * std::cos(turn), 0, distance * std::sin(turn)});
        }
        hero->transform()->SetPosition(engine::Vector3::zero);
    }

    void QueueDrops() {
        PlayerUpdateManager& rules = *world->playerUpdateManager;
        for (int i = 0; i < kDrops; ++i) {
            rules.AddGameDropInfo({{static_cast<float>(i % 10), 0, 3}, i % 2 ? coinRow : expRow, false, nullptr});
        }
    }

    void RulesFrame() {
        QueueDrops();
        world->playerUpdateManager->Update(kFrame);
    }
};

Battle& TheBattle() {
    static Battle battle;
    return battle;
}

void Counters(benchmark::State& state, long long allocations) {
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["enemies"] = static_cast<double>(TheBattle().world->currentAgentEnemies.size());
}

void BM_PlayerRulesFrame(benchmark::State& state) {
    Battle& battle = TheBattle();
    if (!battle.world->playerUpdateManager) {
        state.SkipWithError("no battle");
        return;
    }
    const int touching = static_cast<int>(state.range(0));
    // Each timed frame follows an untimed engine frame, so that the battle's clocks move (the hero's
    // invulnerability after a hit runs out) and the actors stand where this case puts them.
    // The world's own call of the rules is held back then: only the timed call runs them.
    const auto engineFrame = [&] {
        battle.world->IsBattleStarted = false;
        battle.runtime.Step(kFrame);
        battle.world->IsBattleStarted = true;
        battle.Place(touching);
        battle.hero->SetInvincibleDuration(0);
    };
    for (int i = 0; i < 60; ++i) {
        engineFrame();
        battle.RulesFrame();
    }
    const long long spawnedBefore = battle.spawnedProps;
    battle.hero->Health = 1e6f;
    const float healthBefore = battle.hero->Health;
    long long allocations = 0;
    int walks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engineFrame();
        walks += battle.hero->IsDamageable();
        state.ResumeTiming();
        const long long before = benchalloc::allocations.load();
        battle.RulesFrame();
        allocations += benchalloc::allocations.load() - before;
    }
    Counters(state, allocations);
    const double frames = static_cast<double>(state.iterations());
    state.counters["drops_per_frame"] = static_cast<double>(battle.spawnedProps - spawnedBefore) / frames;
    state.counters["contact_walks_per_frame"] = walks / frames;
    state.counters["hero_hurt"] = battle.hero->Health < healthBefore;
}
BENCHMARK(BM_PlayerRulesFrame)->Arg(0)->Arg(10)->ArgName("touching")->Iterations(600)->Unit(benchmark::kMicrosecond);

// The peer: the crowd's frame of the same actors (take-in, steering, the avoidance step inline).
void BM_CrowdFrameOfTheSameActors(benchmark::State& state) {
    Battle& battle = TheBattle();
    AgentManager* manager = AgentManager::Instance();
    if (!manager) {
        state.SkipWithError("no crowd manager");
        return;
    }
    battle.Place(0);
    for (int i = 0; i < 60; ++i) CrowdFrame::Run(*manager);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) CrowdFrame::Run(*manager);
    Counters(state, benchalloc::allocations.load() - before);
    state.counters["crowd_agents"] = manager->AgentCount();
}
BENCHMARK(BM_CrowdFrameOfTheSameActors)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

