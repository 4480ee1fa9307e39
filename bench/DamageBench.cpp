// The damage formula per call: an enemy's hit on the hero, and the hero's hit with both critical
// draws on an enemy with a risk factor, inside a running battle world.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/bullets/IBullet.h"
#include "game/battle/flow/GameWorld.h"

namespace {

// Times AgentUtils::GetDamageByAttacker in both directions between one hero and one enemy.
// TheBattle builds the world and the two actors once, and both benchmarks read the same stats from
// them. Each benchmark sets up its own bullet before the loop, so only the damage call and the
// reset of the critical flag are timed. Results go to DoNotOptimize, which keeps the compiler from
// dropping the calls.
struct BenchBullet : IBullet {
    void OnFeedback(Agent*, int, bool) override {}
};

// Members are initialised in declaration order, so the runtime must stay first: the world and the
// actors are created as objects inside it. The constructor body runs last and fills in their
// stats.
struct Battle {
    engine::Runtime runtime{[] {
        engine::RuntimeOptions options;
        options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
        options.persistentDataPath = std::filesystem::temp_directory_path() / "damage-bench-persistent";
        return options;
    }()};
    GameWorld* world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
    Agent* hero = MakeActor("Hero", AgentUtils::GroupPlayerId);
    Agent* enemy = MakeActor("Zombie", AgentUtils::GroupEnemyId);

    Battle() {
        GameWorld::CurrentPlayer = hero;
        world->CurrentPanelAttack = 120;
        world->TalentProperty.BigCritRate = 0.05f;
        world->TalentProperty.BigCritPower = 3;
        hero->StatsInfo->critChance = 0.2f;
        hero->StatsInfo->critMul = 1.5f;
        hero->StatsInfo->armor = 2;
        enemy->attack = 15;
        enemy->StatsInfo->armor = 3;
        enemy->CirtPowerRiskFactor = 0.1f;
        // A fixed seed starts the random draws from the same point each time the program runs.
        engine::Random::InitState(11);
    }

    // Static because the member initialisers call it before Battle is fully built. StatsInfo
    // starts without a value, and emplace must fill it before the constructor writes through it.
    static Agent* MakeActor(const char* name, int groupId) {
        Agent* agent = engine::GameObject::Create(name)->AddComponent<Agent>();
        agent->GroupId = groupId;
        agent->UniqueId = AgentUtils::NextUniqueId();
        agent->StatsInfo.emplace();
        return agent;
    }
};

Battle& TheBattle() {
    static Battle battle;
    return battle;
}

void BM_EnemyHitsHero(benchmark::State& state) {
    Battle& battle = TheBattle();
    BenchBullet bullet;
    bullet.Power = 1.2f;
    for (auto _ : state) {
        bool isCrit = false;
        benchmark::DoNotOptimize(
            AgentUtils::GetDamageByAttacker(*battle.enemy, battle.hero, bullet, isCrit, -1, false, nullptr));
    }
}
BENCHMARK(BM_EnemyHitsHero);

void BM_HeroHitsEnemyWithCriticals(benchmark::State& state) {
    Battle& battle = TheBattle();
    BenchBullet bullet;
    bullet.Power = 1.5f;
    bullet.CritChance = 0.1f;
    bullet.CritMul = 0.5f;
    for (auto _ : state) {
        bool isCrit = false;
        benchmark::DoNotOptimize(
            AgentUtils::GetDamageByAttacker(*battle.hero, battle.enemy, bullet, isCrit, 40, true, nullptr));
        // The flag is a second result of the call, so it is kept alive as well as the damage.
        benchmark::DoNotOptimize(isCrit);
    }
}
BENCHMARK(BM_HeroHitsEnemyWithCriticals);

}  // namespace
