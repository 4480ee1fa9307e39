// The damage formula and the damage intake of actors, on the sample troops (1 hero, 1001 zombie,
// 1002 fast zombie, 1003 boss) with a seeded random stream.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Time.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/actor/IShield.h"
#include "game/battle/bullets/IBullet.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/core/EventDispatcher.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/defense/WobblingStack.h"

namespace agenttest {
namespace {

struct TestBullet : IBullet {
    struct Feedback {
        int damage;
        bool killed;
    };
    std::vector<Feedback> feedback;
    void OnFeedback(Agent*, int damage, bool killed) override { feedback.push_back({damage, killed}); }
};

class TestShield : public engine::MonoBehaviour, public IShield {
public:
    int answer = -1;
    std::vector<float> hurt;
    std::vector<float> hit;
    int OnShieldHandler(Agent*, IBullet*) override { return answer; }
    void OnHurtHandler(Agent*, float damage, IBullet*) override { hurt.push_back(damage); }
    void OnHitHandler(Agent*, float damage, IBullet*) override { hit.push_back(damage); }
};

// Counts the battle's health events.
struct EventLog {
    int worldBossHurt = 0;
    std::vector<int> heroHeals;
    void OnWorldBossBeHurt() { ++worldBossHurt; }
    void OnAddPlayerHp(int heal) { heroHeals.push_back(heal); }
};

class DamageTest : public AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        engine::Random::InitState(7);
        map = std::make_shared<BigMapInfo>(*GameDataManager::GetMapInfo(1));
        world->BigMapInfo = map;
        EventDispatcher::AddEventListener(Texts::EventOnWorldBossBeHurt, &events, &EventLog::OnWorldBossBeHurt);
        EventDispatcher::AddEventListener(Texts::EventOnAddPlayerHp, &events, &EventLog::OnAddPlayerHp);
    }

    void TearDown() override {
        EventDispatcher::RemoveAllEventListeners(&events);
        for (int id : addedBuffIds) GameDataManager::BuffDataDic->erase(id);
        AgentTest::TearDown();
    }

    // An actor with a plain stat block (power 1, no armour, no criticals) at the given health.
    Agent* Actor(int troop, EnemyGrade grade, float health, int groupId = AgentUtils::GroupEnemyId) {
        Agent* agent = troop == HeroTroopId ? SpawnHero() : Spawn(troop, grade, groupId);
        ::StatsInfo stats;
        stats.moveSpeed = 2;
        agent->StatsInfo = stats;
        agent->SetMaxHealth(health);
        agent->Health = health;
        Ready(agent);
        return agent;
    }
    Agent* Hero(float health = 1000) { return Actor(HeroTroopId, EnemyGrade::None, health, AgentUtils::GroupPlayerId); }
    Agent* Zombie(float health = 1000, EnemyGrade grade = EnemyGrade::Normal) { return Actor(1001, grade, health); }
    Agent* Boss(float health = 1000) { return Actor(1003, EnemyGrade::Boss, health); }

    // Past the short protection after the last hit.
    static void Ready(Agent* agent) {
        agent->lastHurtTime = engine::Time::time() - 1;
        agent->SetInvincibleDuration(0);
    }

    // A running value buff of `value` on the actor, as of its manager's next refresh (done here).
    void GiveBuff(Agent* agent, BuffType type, float value) {
        const int id = 90000 + static_cast<int>(addedBuffIds.size());
        auto data = std::make_shared<BuffData>();
        data->Id = id;
        data->AffectType = type;
        data->AffectPercent = value;
        data->Duration = -1;
        data->TriggerEvents = std::vector<BuffTriggerEvent>{BuffTriggerEvent::OtherBuffTrigger};
        GameDataManager::BuffDataDic->emplace(id, data);
        addedBuffIds.push_back(id);
        ::ActorBuffManager& buffs = Buffs(agent);
        const std::vector<int> ids{id};
        buffs.TriggerBuff(BuffTriggerEvent::OtherBuffTrigger, &ids, agent, 0, agent->BodyPosition(), true);
        buffs.OnUpdate();
    }

    static ::ActorBuffManager& Buffs(Agent* agent) {
        if (!agent->BuffManager()) {
            agent->ActorBuffManager = std::make_shared<::ActorBuffManager>();
            agent->ActorBuffManager->Init(agent);
        }
        return *agent->BuffManager();
    }

    // A bullet whose every hit is critical with the given multiplier: from an attacker of attack 0
    // (roll 1) it does exactly `damage` before armour.
    static TestBullet FixedBullet(float damage) {
        TestBullet bullet;
        bullet.CritChance = 2;
        bullet.CritMul = damage;
        return bullet;
    }

    int Hit(Agent* target, Agent* attacker, TestBullet& bullet, engine::Vector3 force = engine::Vector3::zero) {
        return target->OnHurt(attacker, &bullet, target->BodyPosition(), force, true, true, nullptr, false);
    }

    std::shared_ptr<BigMapInfo> map;
    EventLog events;
    std::vector<int> addedBuffIds;
};

// ---- Damage formula ----

TEST_F(DamageTest, RollIncludesBothEndsOfItsRange) {
    Agent* hero = Hero();
    Agent* zombie = Zombie();
    world->CurrentPanelAttack = 100;
    TestBullet bullet;
    int lowest = 1000, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        bool isCrit = true;
        const int damage = AgentUtils::GetDamageByAttacker(*hero, zombie, bullet, isCrit, -1, false, nullptr);
        EXPECT_FALSE(isCrit);
        lowest = std::min(lowest, damage);
        highest = std::max(highest, damage);
    }
    EXPECT_EQ(lowest, 50);
    EXPECT_EQ(highest, 150);
}

// A plain roll goes through float: past 2^24 only the values a float holds come out.
TEST_F(DamageTest, RollsPastTheExactFloatRangeComeOutAsFloats) {
    Agent* zombie = Zombie();
    Agent* target = Zombie();
    zombie->attack = 4e7f;
    TestBullet bullet;
    for (int i = 0; i < 64; ++i) {
        bool isCrit = true;
        const int damage = AgentUtils::GetDamageByAttacker(*zombie, target, bullet, isCrit, -1, false, nullptr);
        ASSERT_FALSE(isCrit);
        ASSERT_GT(damage, 1 << 24);
        EXPECT_EQ(static_cast<double>(static_cast<float>(damage)), static_cast<double>(damage)) << damage;
    }
}

TEST_F(DamageTest, AttackArmourAndClamp) {
    struct Case {
        float attack;
        int armor;
        int clamp;
        int expected;
    };
    const Case cases[] = {
        {0, 0, -1, 1},       // no attack still rolls 1
        {0, 10, -1, -9},     // armour may drive it below 0 without a clamp
        {0, 10, 5, 0},       // a clamp also holds it at 0
        {1000, 0, 12, 12},   // and caps it
    };
    Agent* zombie = Zombie();
    Agent* target = Zombie();
    TestBullet bullet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        zombie->attack = c.attack;
        target->StatsInfo->armor = c.armor;
        bool isCrit = false;
        EXPECT_EQ(AgentUtils::GetDamageByAttacker(*zombie, target, bullet, isCrit, c.clamp, false, nullptr), c.expected);
    }
}

TEST_F(DamageTest, CriticalHitsFollowTheSeededStream) {
    // A weapon without critical chance crits through the target's risk factor alone; the critical
    // draw comes before the roll.
    Agent* zombie = Zombie();
    zombie->attack = 100;
    Agent* target = Zombie();
    target->CirtPowerRiskFactor = 0.3f;
    TestBullet bullet;
    bullet.CritMul = 2.5f;
    engine::RandomState mirror = engine::Random::State();
    int crits = 0;
    for (int i = 0; i < 300; ++i) {
        const bool expectCrit = mirror.value() < 0.3f;
        const int roll = mirror.Range(50, 151);
        bool isCrit = false;
        const int damage = AgentUtils::GetDamageByAttacker(*zombie, target, bullet, isCrit, -1, false, nullptr);
        ASSERT_EQ(isCrit, expectCrit) << i;
        ASSERT_EQ(damage, engine::Mathf::FloorToInt((expectCrit ? 2.5f : 1.0f) * roll)) << i;
        crits += isCrit;
    }
    EXPECT_GT(crits, 60);
    EXPECT_LT(crits, 120);
}

TEST_F(DamageTest, HeroBigCriticalComesFirstAndHasNoFloor) {
    Agent* hero = Hero();
    Agent* zombie = Zombie();
    world->CurrentPanelAttack = 100;
    hero->StatsInfo->critChance = 0.5f;
    hero->StatsInfo->critMul = 1.5f;
    TestBullet bullet;
    bullet.CritMul = 0.5f;

    // Without a big critical chance the first draw is the normal critical one.
    engine::RandomState mirror = engine::Random::State();
    for (int i = 0; i < 50; ++i) {
        const bool expectCrit = mirror.value() < 0.5f;
        const int roll = mirror.Range(50, 151);
        bool isCrit = false;
        const int damage = AgentUtils::GetDamageByAttacker(*hero, zombie, bullet, isCrit, -1, false, nullptr);
        ASSERT_EQ(isCrit, expectCrit);
        ASSERT_EQ(damage, engine::Mathf::FloorToInt((expectCrit ? 2.0f : 1.0f) * roll));
    }

    // A certain big critical uses its own multiplier, even below 1, and skips the normal draw.
    world->TalentProperty.BigCritRate = 1;
    world->TalentProperty.BigCritPower = 0.5f;
    mirror = engine::Random::State();
    mirror.value();
    const int roll = mirror.Range(50, 151);
    bool isCrit = false;
    EXPECT_EQ(AgentUtils::GetDamageByAttacker(*hero, zombie, bullet, isCrit, -1, false, nullptr),
              engine::Mathf::FloorToInt(0.5f * roll));
    EXPECT_TRUE(isCrit);
}

TEST_F(DamageTest, CarriedStackRaisesTheMultiplier) {
    struct Case {
        int count;
        int capacity;
        bool carries;
        int expected;
    };
    const Case cases[] = {
        {5, 10, true, 3},     // 1 + 4 × 5 / 10
        {10, 10, true, 5},    // a full stack
        {5, 10, false, 1},    // nothing carried
    };
    Agent* zombie = Zombie();
    zombie->attack = 0;
    GiveBuff(zombie, BuffType::ResToAttackPower, 4);
    engine::GameObject* pile = Child(zombie->gameObject(), "Pile");
    auto* stack = pile->AddComponent<WobblingStack>();
    TestBullet bullet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        stack->Count = c.count;
        zombie->Controller()->Capacity = c.capacity;
        zombie->Controller()->stack = c.carries ? stack : nullptr;
        bool isCrit = false;
        EXPECT_EQ(AgentUtils::GetDamageByAttacker(*zombie, nullptr, bullet, isCrit, -1, false, nullptr), c.expected);
    }
}

TEST_F(DamageTest, CriticalHitFiresTheTargetsCritBuffs) {
    Agent* zombie = Zombie();
    zombie->attack = 0;
    Agent* target = Zombie();
    auto data = std::make_shared<BuffData>();
    data->Id = 90100;
    data->AffectType = BuffType::DamageReduction;
    data->Duration = -1;
    data->TriggerEvents = std::vector<BuffTriggerEvent>{BuffTriggerEvent::OnCritOther};
    GameDataManager::BuffDataDic->emplace(data->Id, data);
    addedBuffIds.push_back(data->Id);
    const std::vector<int> ids{data->Id};
    Buffs(target);

    TestBullet plain;
    bool isCrit = true;
    AgentUtils::GetDamageByAttacker(*zombie, target, plain, isCrit, -1, false, &ids);
    EXPECT_FALSE(isCrit);
    EXPECT_EQ(target->BuffManager()->FindRunningBuff(data->Id), nullptr);

    TestBullet critical = FixedBullet(3);
    AgentUtils::GetDamageByAttacker(*zombie, target, critical, isCrit, -1, false, &ids);
    EXPECT_TRUE(isCrit);
    EXPECT_NE(target->BuffManager()->FindRunningBuff(data->Id), nullptr);

    // Nothing to fire on a target without a manager, nor without a target.
    Agent* bare = Zombie();
    EXPECT_EQ(AgentUtils::GetDamageByAttacker(*zombie, bare, critical, isCrit, -1, false, &ids), 3);
    EXPECT_EQ(AgentUtils::GetDamageByAttacker(*zombie, nullptr, critical, isCrit, -1, false, &ids), 3);
}

TEST_F(DamageTest, WorldBossAttackStepsUpOncePerCycle) {
    struct Case {
        MapCategory category;
        float cycle;
        float duration;
        float factor;
    };
    const Case cases[] = {
        {MapCategory::WorldBoss, 30, 0, 1},
        {MapCategory::WorldBoss, 30, 29.9f, 1},
        {MapCategory::WorldBoss, 30, 30, 1.1f},
        {MapCategory::WorldBoss, 30, 60, 1.21f},
        {MapCategory::WorldBoss, 0, 60, 1},   // no cycle, no growth
        {MapCategory::Main, 30, 60, 1},       // only in a world-boss battle
    };
    Agent* boss = Boss();
    boss->attack = 100;
    Agent* zombie = Zombie();
    zombie->attack = 100;
    map->BossAtkGrowFactor = 1.1f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        map->Category = c.category;
        map->BossAtkGrowCycle = c.cycle;
        world->BattleDuration = c.duration;
        EXPECT_NEAR(boss->Attack(), 100 * c.factor, 1e-3);
        EXPECT_FLOAT_EQ(zombie->Attack(), 100);
    }
}

// ---- Damage intake ----

TEST_F(DamageTest, ShieldsCapOrBlockABulletHit) {
    struct Case {
        std::vector<int> answers;
        bool blocked;
        int cap;   // 0: uncapped
    };
    const Case cases[] = {
        {{5, 12}, false, 12},
        {{5, 12, 0}, true, 0},
        {{-1}, false, 0},
    };
    Agent* hero = Hero();
    world->CurrentPanelAttack = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.size());
        Agent* zombie = Zombie(100000);
        std::vector<TestShield*> made;
        for (int answer : c.answers) {
            auto* shield = Child(zombie->gameObject(), "Shield")->AddComponent<TestShield>();
            shield->answer = answer;
            zombie->shields.emplace_back(shield);
            made.push_back(shield);
        }
        TestBullet bullet;
        const int damage = Hit(zombie, hero, bullet);
        EXPECT_FLOAT_EQ(zombie->Health, 100000 - damage);
        if (c.blocked) {
            EXPECT_EQ(damage, 0);
        } else if (c.cap > 0) {
            EXPECT_EQ(damage, c.cap);
        } else {
            EXPECT_GE(damage, 500);
        }
        for (TestShield* shield : made) {
            EXPECT_EQ(shield->hurt.size(), c.blocked ? 0u : 1u);
            EXPECT_EQ(shield->hit.size(), c.blocked ? 0u : 1u);
        }
    }
}

TEST_F(DamageTest, FriendlyBulletsGrazeButNeverKill) {
    const float healths[] = {50, 1.5f, 1, 0.5f};
    Agent* shooter = Zombie();
    shooter->attack = 1000;
    for (float health : healths) {
        SCOPED_TRACE(health);
        Agent* zombie = Zombie(health);
        TestBullet bullet;
        EXPECT_EQ(Hit(zombie, shooter, bullet), 0);
        EXPECT_FLOAT_EQ(zombie->Health, health > 1 ? health - 1 : health);
        EXPECT_TRUE(zombie->IsAliving());
        EXPECT_TRUE(bullet.feedback.empty());
    }
}

// Every bullet hit of the hero's counts its damage into three totals, with the achievements on or off
// (which changes how the counts travel).
TEST_F(DamageTest, HeroBulletDamageIsCountedThreeWays) {
    using T = SurvivalCompleteType;
    const auto total = [](T type) { return SpawnEventSystem::CheckedTotals().Get(type, -1); };
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "achievements on" : "achievements off");
        StaticDatas::IsBattleAchievementOpen = open;
        Agent* hero = Hero();
        Agent* zombie = Zombie(1e9f);
        world->CurrentPanelAttack = 0;
        const int cumulative = total(T::CumulativeDamage);
        const int perSecond = total(T::DamagePerSecond);
        // Far above any hit of another test (and the second round above the first), so the largest
        // hit is one of these.
        const int scale = open ? 2 : 1;
        for (const int damage : {20000000 * scale, 50000000 * scale, 30000000 * scale}) {
            TestBullet bullet = FixedBullet(static_cast<float>(damage));
            Ready(zombie);
            ASSERT_EQ(Hit(zombie, hero, bullet), damage);
        }
        EXPECT_EQ(total(T::CumulativeDamage), cumulative + 100000000 * scale);
        EXPECT_EQ(total(T::DamagePerSecond), perSecond + 100000000 * scale);
        EXPECT_EQ(total(T::OneHitDamage), 50000000 * scale);
    }
    StaticDatas::IsBattleAchievementOpen = false;
}

TEST_F(DamageTest, HeroReductionsOnBothPaths) {
    struct Case {
        float reduction;
        float reductionAbs;
        int armor;
        int bullet;   // a raw hit of 200 minus armour, then the reductions
        int plain;    // 200, then the reductions, then armour with a floor of 1
    };
    const Case cases[] = {
        {0.5f, 3, 5, 94, 92},   // floor(0.5 × 195) − 3; floor(0.5 × 200) − 3 − 5
        {0.5f, 3, 200, 0, 1},   // armour leaves the plain hit one point
        {1.5f, 0, 0, 0, 0},     // the fraction stops at 1
    };
    Agent* zombie = Zombie();
    zombie->attack = 0;
    Agent* hero = Hero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reduction);
        world->ActorInfoProperty.DamageReduction = c.reduction / 2;
        world->ArtifactProperty.DamageReduction = c.reduction / 2;
        world->ActorInfoProperty.DamageReductionAbs = c.reductionAbs - 1;
        world->ArtifactProperty.DamageReductionAbs = 1;
        hero->StatsInfo->armor = c.armor;

        hero->Health = 1000;
        TestBullet bullet = FixedBullet(200);
        EXPECT_EQ(Hit(hero, zombie, bullet), c.bullet);
        EXPECT_FLOAT_EQ(hero->Health, 1000 - c.bullet);

        Ready(hero);
        hero->Health = 1000;
        EXPECT_EQ(hero->OnHurt(zombie, 200, hero->BodyPosition(), engine::Vector3::zero, true, false), c.plain);
        EXPECT_FLOAT_EQ(hero->Health, 1000 - c.plain);
        Ready(hero);
    }
}

// Without reductions a bullet hit is its roll after armour, never below 0, and a roll past the range
// a float holds whole is still rounded as the reduced path rounds it.
TEST_F(DamageTest, UnreducedBulletHitKeepsItsRoundedRoll) {
    struct Case {
        float roll;
        int armor;
        int expected;
    };
    const Case cases[] = {
        {200, 5, 195},
        {3, 5, 0},                    // armour above the roll
        {16777216, 0, 16777216},      // the last whole float of the exact range
        {16777218, 1, 16777216},      // 16777217 is no float: it rounds to even
        {16777218, 0, 16777218},
    };
    Agent* shooter = Zombie();
    shooter->attack = 0;
    // The hero and a friendly soldier: both sides of the hero test.
    for (Agent* target : {Hero(), Actor(1001, EnemyGrade::Normal, 1000, AgentUtils::GroupPlayerId)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << target->IsPlayer() << " " << c.roll << " - " << c.armor);
            target->StatsInfo->armor = c.armor;
            target->Health = 1e9f;
            Ready(target);
            TestBullet bullet = FixedBullet(c.roll);
            EXPECT_EQ(Hit(target, shooter, bullet), c.expected);
        }
    }
}

TEST_F(DamageTest, PlainDamageAgainstArmour) {
    struct Case {
        float damage;
        int armor;
        int expected;
    };
    const Case cases[] = {{0.4f, 0, 0}, {3, 10, 1}, {30, 10, 20}};
    Agent* zombie = Zombie();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        zombie->StatsInfo->armor = c.armor;
        zombie->Health = 100;
        EXPECT_EQ(zombie->OnHurt(nullptr, c.damage, zombie->BodyPosition(), engine::Vector3::zero, true, false),
                  c.expected);
        EXPECT_FLOAT_EQ(zombie->Health, 100 - c.expected);
    }
}

TEST_F(DamageTest, OnlyFriendsAreSparedRightAfterAHit) {
    Agent* hero = Hero(100);
    Agent* zombie = Zombie(100);
    for (Agent* target : {hero, zombie}) {
        target->lastHurtTime = engine::Time::time();
        target->OnHurt(nullptr, 10, target->BodyPosition(), engine::Vector3::zero, true, false);
    }
    EXPECT_FLOAT_EQ(hero->Health, 100);
    EXPECT_FLOAT_EQ(zombie->Health, 90);
}

TEST_F(DamageTest, HeroSurvivesOneDeadlyHitPerTalent) {
    world->TalentProperty.ImmuneDeadTimes = 1;
    Agent* hero = Hero(10);
    hero->OnHurt(nullptr, 50, hero->BodyPosition(), engine::Vector3::zero, true, false);
    EXPECT_FLOAT_EQ(hero->Health, 1);
    EXPECT_TRUE(hero->IsAliving());
    EXPECT_FLOAT_EQ(hero->InvincibleDuration(), 2);
    EXPECT_EQ(world->ImmuneDeadTimes, 1);

    // Still protected, then the second deadly hit kills.
    EXPECT_EQ(hero->OnHurt(nullptr, 50, hero->BodyPosition(), engine::Vector3::zero, true, false), 0);
    Ready(hero);
    Agent* zombie = Zombie();
    zombie->attack = 0;
    TestBullet bullet = FixedBullet(50);
    EXPECT_EQ(Hit(hero, zombie, bullet), 50);
    EXPECT_FALSE(hero->IsAliving());
    EXPECT_EQ(world->ImmuneDeadTimes, 1);
}

TEST_F(DamageTest, WorldBossIsKeptAtOneHealth) {
    map->Category = MapCategory::WorldBoss;
    Agent* boss = Boss(100);
    Agent* hero = Hero();
    world->CurrentPanelAttack = 1000;
    TestBullet bullet;
    const int damage = Hit(boss, hero, bullet);
    EXPECT_GE(damage, 500);
    ASSERT_EQ(bullet.feedback.size(), 1u);
    EXPECT_TRUE(bullet.feedback[0].killed);
    EXPECT_FLOAT_EQ(boss->Health, 1);
    EXPECT_EQ(boss->OnHurt(hero, 1000, boss->BodyPosition(), engine::Vector3::zero, true, false), 1000);
    EXPECT_FLOAT_EQ(boss->Health, 1);
    EXPECT_TRUE(boss->IsAliving());
    EXPECT_EQ(events.worldBossHurt, 2);
    EXPECT_DOUBLE_EQ(world->TotalPlayerDamage, damage + 1000);

    // Outside a world-boss battle the boss dies.
    map->Category = MapCategory::Main;
    boss->OnHurt(hero, 1000, boss->BodyPosition(), engine::Vector3::zero, true, false);
    EXPECT_FALSE(boss->IsAliving());
    EXPECT_EQ(events.worldBossHurt, 2);
}

TEST_F(DamageTest, ReflectionIsNotReflectedBack) {
    Agent* hero = Hero(500);
    Agent* zombie = Zombie(1000);
    GiveBuff(zombie, BuffType::ReflectDamage, 0.1f);
    GiveBuff(hero, BuffType::ReflectDamage, 0.5f);
    EXPECT_EQ(zombie->OnHurt(hero, 10, zombie->BodyPosition(), engine::Vector3::zero, true, false), 10);
    EXPECT_FLOAT_EQ(zombie->Health, 990);
    EXPECT_FLOAT_EQ(hero->Health, 450);

    // A bullet hit reflects too.
    Ready(hero);
    world->CurrentPanelAttack = 10;
    TestBullet bullet;
    Hit(zombie, hero, bullet);
    EXPECT_FLOAT_EQ(hero->Health, 400);
}

// Each of a bullet hit's buff events reaches the side that holds the buff, the other side having
// none: through the bullet's ids (a buff is added) or a running buff it ends.
TEST_F(DamageTest, BulletHitRaisesTheBuffEventsOfEachSide) {
    using E = BuffTriggerEvent;
    struct Case {
        E event;
        bool onAttacker;
        bool viaBulletIds;
    };
    const Case cases[] = {
        {E::OnHit, false, true},       {E::OnBulletHit, false, true}, {E::OnHitOther, true, true},
        {E::OnHit, false, false},      {E::OnBulletHit, false, false}, {E::OnHitOther, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << static_cast<int>(c.event) << (c.onAttacker ? " attacker" : " target")
                                        << (c.viaBulletIds ? " ids" : " running"));
        Agent* hero = Hero();
        Agent* zombie = Zombie();
        Agent* holder = c.onAttacker ? hero : zombie;
        Buffs(holder);
        (c.onAttacker ? zombie : hero)->ActorBuffManager.reset();
        auto data = std::make_shared<BuffData>();
        data->Id = 90200 + static_cast<int>(addedBuffIds.size());
        data->AffectType = BuffType::DamageReduction;
        data->Duration = -1;
        GameDataManager::BuffDataDic->emplace(data->Id, data);
        addedBuffIds.push_back(data->Id);
        const std::vector<int> ids{data->Id};
        TestBullet bullet = FixedBullet(5);
        if (c.viaBulletIds) {
            data->TriggerEvents = std::vector<E>{c.event};
            bullet.BuffIds = ids;
        } else {
            data->TriggerEvents = std::vector<E>{E::OtherBuffTrigger};
            data->ExitEvents = std::vector<E>{c.event};
            Buffs(holder).TriggerBuff(E::OtherBuffTrigger, &ids, holder, 0, holder->BodyPosition(), true);
            ASSERT_NE(holder->BuffManager()->FindRunningBuff(data->Id), nullptr);
        }
        Hit(zombie, hero, bullet);
        EXPECT_EQ(holder->BuffManager()->FindRunningBuff(data->Id) != nullptr, c.viaBulletIds);
    }
}

TEST_F(DamageTest, OneHitKillSparesElitesAndBosses) {
    Agent* hero = Hero();
    world->CurrentPanelAttack = 0;
    GiveBuff(hero, BuffType::OneHitKillProb, 1);
    struct Case {
        Agent* target;
        bool dies;
    };
    const Case cases[] = {{Zombie(1000), true}, {Zombie(1000, EnemyGrade::Elite), false}, {Boss(1000), false}};
    for (const Case& c : cases) {
        TestBullet bullet = FixedBullet(3);
        EXPECT_EQ(Hit(c.target, hero, bullet), c.dies ? 1000 : 3);
        EXPECT_EQ(c.target->IsAliving(), !c.dies);
    }
}

TEST_F(DamageTest, HealIsClampedAndReturnsWhatWasGained) {
    Agent* zombie = Zombie(100);
    zombie->Health = 90;
    EXPECT_FLOAT_EQ(zombie->OnHeal(30, false), 10);
    EXPECT_FLOAT_EQ(zombie->Health, 100);

    // The hero's heal grows with the battle's recovery factors and is reported whole.
    Agent* hero = Hero(100);
    hero->Health = 50;
    world->EquipProperty.RecoverHPFactor = 0.5f;
    EXPECT_FLOAT_EQ(hero->OnHeal(20.2f, false), 31);
    EXPECT_EQ(events.heroHeals, std::vector<int>{31});   // ceil(20.2 × 1.5)
    EXPECT_FLOAT_EQ(hero->OnHeal(40, false), 19);
    EXPECT_FLOAT_EQ(hero->Health, 100);
}

TEST_F(DamageTest, KillingHitThrowsTheBody) {
    struct Case {
        int troop;
        EnemyGrade grade;
        float health;
        float knockback;
        float factor;   // 0: not pushed
    };
    const float force = StaticDatas::PlayerForceFactor;
    const Case cases[] = {
        {1001, EnemyGrade::Normal, 1, 0, force},         // killed: pushed without knockback
        {1001, EnemyGrade::Normal, 100000, 0, 0},        // survives: not pushed
        {1001, EnemyGrade::Normal, 100000, 2, force + 2},
        {1003, EnemyGrade::Boss, 1, 2, 0},               // bosses stand
    };
    Agent* hero = Hero();
    world->CurrentPanelAttack = 100;
    const engine::Vector3 hitForce(1, 3, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        Agent* target = Actor(c.troop, c.grade, c.health);
        TestBullet bullet;
        bullet.Knockback = c.knockback;
        Hit(target, hero, bullet, hitForce);
        if (c.factor > 0) {
            EXPECT_EQ(target->MovementType, MovementType::Knockback);
            EXPECT_FLOAT_EQ(target->MovementVelocity.x, c.factor);
            EXPECT_FLOAT_EQ(target->MovementVelocity.y, 0);
            EXPECT_FLOAT_EQ(target->MovementVelocity.z, 2 * c.factor);
        } else {
            EXPECT_NE(target->MovementType, MovementType::Knockback);
        }
    }
}

}  // namespace
}  // namespace agenttest
