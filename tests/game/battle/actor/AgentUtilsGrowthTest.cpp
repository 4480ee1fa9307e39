#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/MapGrowFactor.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/GameDataFixture.h"

namespace {

using Source = AgentUtils::MapLevelSource;

std::shared_ptr<BigMapInfo> Map(int id) {
    auto map = std::make_shared<BigMapInfo>();
    map->Id = id;
    return map;
}

std::shared_ptr<MapGrowFactor> Grow(std::vector<float> hp, std::vector<float> atk) {
    auto grow = std::make_shared<MapGrowFactor>();
    grow->HP = std::move(hp);
    grow->ATK = std::move(atk);
    return grow;
}

// Map lists and growth tables as the loader leaves them, and the tunables put back after each case.
class AgentUtilsGrowthTest : public ::testing::Test {
protected:
    void SetUp() override {
        challenge = {Map(101), Map(102), Map(103)};
        hopeless = {Map(201), Map(202)};
        GameDataManager::ChallengeMapInfos = challenge;
        GameDataManager::HopelessMapInfos = hopeless;
        GameDataManager::MapGrowFactors = GameDataManager::Dict<MapCategory, MapGrowFactor>{
            {MapCategory::Main, Grow({1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 5.5f}, {1, 1.2f})},
            {MapCategory::Challenge, Grow({10, 20, 30}, {2, 3, 4})},
            {MapCategory::Hopeless, Grow({7}, {8})},
        };
        section = StaticDatas::EnemyHeadHPSection;
        attackWave = StaticDatas::EnemyAttackWaveFactor;
    }
    void TearDown() override {
        GameDataManager::ChallengeMapInfos.reset();
        GameDataManager::HopelessMapInfos.reset();
        GameDataManager::MapGrowFactors.reset();
        StaticDatas::EnemyHeadHPSection = section;
        StaticDatas::EnemyAttackWaveFactor = attackWave;
    }

    GameDataManager::List<BigMapInfo> challenge;
    GameDataManager::List<BigMapInfo> hopeless;
    int section = 0;
    float attackWave = 0;
};

TEST_F(AgentUtilsGrowthTest, MapLevelAndFactorsByCategory) {
    struct Case {
        const char* name;
        Source source;
        int level;
        float attack;
        float health;
    };
    const Case cases[] = {
        {"no menu root", {false, MapCategory::Main, nullptr, 0, 4}, 1, 1, 5},
        {"main: selected index", {true, MapCategory::Main, nullptr, 9, 1}, 2, 1.2f, 1.5f},
        // Each list is clamped by its own count: HP has 10 entries, ATK 2.
        {"main: level beyond both lists", {true, MapCategory::Main, nullptr, 0, 11}, 12, 1.2f, 5.5f},
        {"main: level within HP only", {true, MapCategory::Main, nullptr, 0, 4}, 5, 1.2f, 3},
        {"challenge: position in its list", {true, MapCategory::Challenge, challenge[2].get(), 0, 0}, 3, 4, 30},
        {"hopeless: position in its list", {true, MapCategory::Hopeless, hopeless[1].get(), 0, 0}, 2, 8, 7},
        // No grow record for these categories: the level with the starting factors.
        {"expedition: opened index", {true, MapCategory::Expedition, nullptr, 4, 0}, 5, 1, 5},
        {"world boss", {true, MapCategory::WorldBoss, nullptr, 7, 7}, 1, 1, 5},
        {"defense", {true, MapCategory::Defense, nullptr, 7, 7}, 1, 1, 5},
        {"weapon trial", {true, MapCategory::WeaponTrial, nullptr, 7, 7}, 1, 1, 5},
    };
    for (const Case& c : cases) {
        float attack = -1;
        float health = -1;
        EXPECT_EQ(AgentUtils::CalcMapLevelGrowFactor(attack, health, c.source), c.level) << c.name;
        EXPECT_FLOAT_EQ(attack, c.attack) << c.name;
        EXPECT_FLOAT_EQ(health, c.health) << c.name;
    }
}

TEST_F(AgentUtilsGrowthTest, MapMissingFromItsListGrowsAsLevelOneWithAWarning) {
    engine::LogCapture logs;
    // A map of its own each run: the warning is given once per map for the whole process.
    static int strayId = 900;
    auto stray = Map(++strayId);
    const std::string warning = "Map " + std::to_string(strayId);
    float attack = 0;
    float health = 0;
    EXPECT_EQ(AgentUtils::CalcMapLevelGrowFactor(attack, health, {true, MapCategory::Challenge, stray.get(), 0, 0}),
              1);
    EXPECT_FLOAT_EQ(attack, 2);
    EXPECT_FLOAT_EQ(health, 10);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, warning), 1);

    // The next spawn on the same map is not reported again.
    AgentUtils::CalcMapLevelGrowFactor(attack, health, {true, MapCategory::Challenge, stray.get(), 0, 0});
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);

    // So an enemy there keeps its health instead of dropping to 0.
    TroopInfo troop;
    troop.Info = StatsInfo();
    troop.Info->maxHp = 100;
    troop.Attack = 10;
    const auto growth = AgentUtils::CalculateEnemyGrowth(troop, *troop.Info, {1, 1, 0.5f},
                                                         {true, MapCategory::Challenge, stray.get(), 0, 0});
    EXPECT_FLOAT_EQ(growth.MaxHealth, 1000);
    EXPECT_EQ(growth.Attack, 20);
}

TEST_F(AgentUtilsGrowthTest, EnemyEliteAndBossHealthAndAttackByWaveAndMapLevel) {
    StaticDatas::EnemyHeadHPSection = 10;
    StaticDatas::EnemyAttackWaveFactor = 0.25f;
    // Main map with selected index 1: level 2, attack factor 1.2, health factor 1.5.
    const Source map{true, MapCategory::Main, nullptr, 0, 1};

    struct Kind {
        const char* name;
        int hp;
        int attack;
        int level;           // the actor's block
        float maxHpPower;    // the actor's block
        float healthFactor;  // the battle's hyper mode
    };
    struct Case {
        Kind kind;
        int wave;
        float maxHealth;
        int attack;
    };
    const Kind enemy{"enemy", 100, 10, 1, 0, 1};
    const Kind elite{"elite", 1000, 25, 2, 0.5f, 1};
    const Kind boss{"boss", 20000, 60, 1, 0, 2};
    const Case cases[] = {
        // health: hyper × (maxHpPower + 1) × HP × level × map level × 1.5, × the wave step (1 on wave 1,
        // 8 on wave 7 with G 0.5 and section 10); attack: floor(1.2 × ATK × 2), × (1 + 0.25 × (wave − 1)).
        {enemy, 1, 300, 24},
        {enemy, 7, 2400, 60},
        {elite, 1, 9000, 60},
        {elite, 7, 72000, 150},
        {boss, 1, 120000, 144},
        {boss, 7, 960000, 360},
    };
    for (const Case& c : cases) {
        TroopInfo troop;
        troop.Info = StatsInfo();
        troop.Info->maxHp = c.kind.hp;
        troop.Attack = c.kind.attack;
        StatsInfo block = *troop.Info;
        block.level = c.kind.level;
        block.maxHpPower = c.kind.maxHpPower;
        const auto growth = AgentUtils::CalculateEnemyGrowth(troop, block, {c.kind.healthFactor, c.wave, 0.5f}, map);
        EXPECT_EQ(growth.MapLevel, 2) << c.kind.name;
        EXPECT_FLOAT_EQ(growth.MaxHealth, c.maxHealth) << c.kind.name << " wave " << c.wave;
        EXPECT_EQ(growth.Attack, c.attack) << c.kind.name << " wave " << c.wave;
    }
}

TEST_F(AgentUtilsGrowthTest, ZeroHealthSectionDoesNotBreakEnemyHealth) {
    StaticDatas::EnemyHeadHPSection = 0;
    TroopInfo troop;
    troop.Info = StatsInfo();
    troop.Attack = 10;
    const auto growth = AgentUtils::CalculateEnemyGrowth(troop, *troop.Info, {1, 3, 0.5f}, {});
    // Section 1: (3 × 0.5 × ceil(4) + 1) × 100 × 5 (no menu: level 1, health factor 5).
    EXPECT_FLOAT_EQ(growth.MaxHealth, 3500);
}

// The shipped sample set: main maps grow HP 1, 1.2, 1.5 and ATK 1, 1.1, 1.3 by level; the default
// tunables (HP wave factor 0.8, section 5, attack wave factor 0.07).
TEST(AgentUtilsSampleGrowthTest, SampleTroopsOnTheThirdMainMap) {
    engine::RuntimeOptions options;
    options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
    engine::Runtime runtime(options);
    engine::LogCapture logs;
    ResetGameDataTables();
    ASSERT_TRUE(GameDataManager::InitDatas());

    struct Case {
        const char* kind;
        int troopId;
        int wave;
        float maxHealth;
        int attack;
    };
    const Case cases[] = {
        // HP × level 3 × 1.5 × (4 × 0.8 × ceil(6 / 5) + 1 on wave 4); floor(ATK × 3 × 1.3) × 1.21 on wave 4.
        {"enemy 1001", 1001, 1, 90, 19},
        {"enemy 1001", 1001, 4, 666, 22},
        {"elite 1002", 1002, 1, 54, 15},
        {"boss 1003", 1003, 1, 3600, 78},
        {"boss 1003", 1003, 4, 26640, 94},
    };
    const AgentUtils::MapLevelSource thirdMainMap{true, MapCategory::Main, nullptr, 0, 2};
    for (const Case& c : cases) {
        const auto& troop = GameDataManager::TroopInfoDic->at(c.troopId);
        AgentUtils::EnemyWaveSource wave;
        wave.Wave = c.wave;
        wave.HPWaveFactor = StaticDatas::EnemyHPWaveFactor;
        const auto growth = AgentUtils::CalculateEnemyGrowth(*troop, *troop->Info, wave, thirdMainMap);
        EXPECT_EQ(growth.MapLevel, 3) << c.kind;
        EXPECT_FLOAT_EQ(growth.MaxHealth, c.maxHealth) << c.kind << " wave " << c.wave;
        EXPECT_EQ(growth.Attack, c.attack) << c.kind << " wave " << c.wave;
    }
    ResetGameDataTables();
}

}  // namespace
