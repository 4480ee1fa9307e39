// The damage intake of actors: shields, friends, the hero's reductions and talents, world bosses,
// reflection, buff events, one-hit kills, heals and the thrown body.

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
