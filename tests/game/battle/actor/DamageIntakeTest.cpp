// The damage intake of actors from bullets and plain hits: shields, friendly bullets, what the hero's
// hits count, the hero's reductions, rounding and armour.

#include "DamageFixture.h"

namespace agenttest {
namespace {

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

}  // namespace
}  // namespace agenttest
