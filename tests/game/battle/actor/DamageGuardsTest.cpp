// What keeps or ends an actor under damage: the short protection after a hit, the hero's talents, world
// bosses, reflection, the buff events of a hit, one-hit kills, heals and the thrown body.

#include "DamageFixture.h"

namespace agenttest {
namespace {

TEST_F(DamageTest, OnlyFriendsAreSparedRightAfterAHit) {
    Agent* hero = Hero(100);
    Agent* zombie = Zombie(100);
    for (Agent* target : {hero, zombie}) {
        // Both were hit at this very moment, so the protection window is open for each. The hero
        // ignores the 10 damage, while the zombie drops from 100 to 90.
        target->lastHurtTime = engine::Time::time();
        target->OnHurt(nullptr, 10, target->BodyPosition(), engine::Vector3::zero, true, false);
    }
    EXPECT_FLOAT_EQ(hero->Health, 100);
    EXPECT_FLOAT_EQ(zombie->Health, 90);
}

TEST_F(DamageTest, HeroSurvivesOneDeadlyHitPerTalent) {
    // The talent value is the allowance. The world's own ImmuneDeadTimes counts how many rescues
    // the battle has used.
    world->TalentProperty.ImmuneDeadTimes = 1;
    Agent* hero = Hero(10);
    hero->OnHurt(nullptr, 50, hero->BodyPosition(), engine::Vector3::zero, true, false);
    // 10 - 50 would be deadly, so the health is set to 1, one rescue is counted and invincibility
    // of 2 begins.
    EXPECT_FLOAT_EQ(hero->Health, 1);
    EXPECT_TRUE(hero->IsAliving());
    EXPECT_FLOAT_EQ(hero->InvincibleDuration(), 2);
    EXPECT_EQ(world->ImmuneDeadTimes, 1);

    // Still protected, then the second deadly hit kills.
    EXPECT_EQ(hero->OnHurt(nullptr, 50, hero->BodyPosition(), engine::Vector3::zero, true, false), 0);
    // Ends the invincibility the rescue gave; with it the next hit would do nothing, as the one
    // above did.
    Ready(hero);
    Agent* zombie = Zombie();
    zombie->attack = 0;
    TestBullet bullet = FixedBullet(50);
    // The attacker's attack is 0, so the bullet does exactly its multiplier, 50. The full damage
    // is returned although the hero had only 1 health left.
    EXPECT_EQ(Hit(hero, zombie, bullet), 50);
    EXPECT_FALSE(hero->IsAliving());
    // The count stays at 1 because the allowance is spent and this death was not prevented.
    EXPECT_EQ(world->ImmuneDeadTimes, 1);
}

TEST_F(DamageTest, WorldBossIsKeptAtOneHealth) {
    map->Category = MapCategory::WorldBoss;
    Agent* boss = Boss(100);
    Agent* hero = Hero();
    world->CurrentPanelAttack = 1000;
    TestBullet bullet;
    const int damage = Hit(boss, hero, bullet);
    // Only a lower bound is checked here. It is far above the boss's 100 health, so the hit would
    // be deadly without the rule.
    EXPECT_GE(damage, 500);
    ASSERT_EQ(bullet.feedback.size(), 1u);
    // The bullet is told of a kill although the boss stays alive at 1 health, so this flag does
    // not prove that the target is gone.
    EXPECT_TRUE(bullet.feedback[0].killed);
    EXPECT_FLOAT_EQ(boss->Health, 1);
    // With 1 health left a hit still returns its full damage and counts for the battle.
    EXPECT_EQ(boss->OnHurt(hero, 1000, boss->BodyPosition(), engine::Vector3::zero, true, false), 1000);
    EXPECT_FLOAT_EQ(boss->Health, 1);
    EXPECT_TRUE(boss->IsAliving());
    EXPECT_EQ(events.worldBossHurt, 2);
    // The total adds up the damage dealt, not the health lost, which was only 99.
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
    // The hero loses 0.1 × 500 = 50: the share is taken of the attacker's health, not of the 10
    // damage. The hero's own reflect buff does not answer this, or the zombie would have lost more
    // than 10.
    EXPECT_FLOAT_EQ(hero->Health, 450);

    // A bullet hit reflects too.
    Ready(hero);
    world->CurrentPanelAttack = 10;
    TestBullet bullet;
    Hit(zombie, hero, bullet);
    // Again 50, not 45, so the share is of maximum health rather than of the 450 the hero had
    // left.
    EXPECT_FLOAT_EQ(hero->Health, 400);
}

// Each of a bullet hit's buff events reaches the side that holds the buff, the other side having
// none: through the bullet's ids (a buff is added) or a running buff it ends.
TEST_F(DamageTest, BulletHitRaisesTheBuffEventsOfEachSide) {
    using E = BuffTriggerEvent;
    // One row per event, the side that holds the buff, and the way the event shows itself.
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
        // Makes sure the holder has a buff manager before the other side's is removed, so each hit
        // runs with a manager on one side only.
        Buffs(holder);
        (c.onAttacker ? zombie : hero)->ActorBuffManager.reset();
        auto data = std::make_shared<BuffData>();
        // Starts at 90200 to stay apart from the ids GiveBuff hands out from 90000. Noting the id
        // lets TearDown take the record out of the shared table.
        data->Id = 90200 + static_cast<int>(addedBuffIds.size());
        data->AffectType = BuffType::DamageReduction;
        data->Duration = -1;
        GameDataManager::BuffDataDic->emplace(data->Id, data);
        addedBuffIds.push_back(data->Id);
        const std::vector<int> ids{data->Id};
        TestBullet bullet = FixedBullet(5);
        if (c.viaBulletIds) {
            // The table holds this same record, so events set after the insert still take effect.
            data->TriggerEvents = std::vector<E>{c.event};
            bullet.BuffIds = ids;
        } else {
            data->TriggerEvents = std::vector<E>{E::OtherBuffTrigger};
            data->ExitEvents = std::vector<E>{c.event};
            Buffs(holder).TriggerBuff(E::OtherBuffTrigger, &ids, holder, 0, holder->BodyPosition(), true);
            // The buff must be running before the hit, or its absence afterwards would prove
            // nothing.
            ASSERT_NE(holder->BuffManager()->FindRunningBuff(data->Id), nullptr);
        }
        Hit(zombie, hero, bullet);
        // Through the bullet's ids the hit adds the buff, so it is found; as an exit event the hit
        // ends it, so it is gone.
        EXPECT_EQ(holder->BuffManager()->FindRunningBuff(data->Id) != nullptr, c.viaBulletIds);
    }
}

TEST_F(DamageTest, OneHitKillSparesElitesAndBosses) {
    Agent* hero = Hero();
    // With no attack of the hero's own, the bullet does exactly 3, which sets a normal hit apart
    // from a one-hit kill.
    world->CurrentPanelAttack = 0;
    GiveBuff(hero, BuffType::OneHitKillProb, 1);
    struct Case {
        Agent* target;
        bool dies;
    };
    const Case cases[] = {{Zombie(1000), true}, {Zombie(1000, EnemyGrade::Elite), false}, {Boss(1000), false}};
    for (const Case& c : cases) {
        TestBullet bullet = FixedBullet(3);
        // A one-hit kill returns the target's whole health, 1000. The probability of 1 leaves
        // nothing to chance, so the elite and the boss are spared by their grade.
        EXPECT_EQ(Hit(c.target, hero, bullet), c.dies ? 1000 : 3);
        EXPECT_EQ(c.target->IsAliving(), !c.dies);
    }
}

TEST_F(DamageTest, HealIsClampedAndReturnsWhatWasGained) {
    Agent* zombie = Zombie(100);
    zombie->Health = 90;
    // 90 + 30 would pass the maximum of 100, so only 10 is gained.
    EXPECT_FLOAT_EQ(zombie->OnHeal(30, false), 10);
    EXPECT_FLOAT_EQ(zombie->Health, 100);

    // The hero's heal grows with the battle's recovery factors and is reported whole.
    Agent* hero = Hero(100);
    hero->Health = 50;
    world->EquipProperty.RecoverHPFactor = 0.5f;
    EXPECT_FLOAT_EQ(hero->OnHeal(20.2f, false), 31);
    EXPECT_EQ(events.heroHeals, std::vector<int>{31});   // ceil(20.2 × 1.5)
    // The first heal left 50 + 31 = 81. This one grows to 40 × 1.5 = 60, but there is room for
    // only 19.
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
    // Enough to kill a target with 1 health, far too little for one with 100000.
    world->CurrentPanelAttack = 100;
    // The three parts differ, so a swapped axis or a kept height would show in the velocity.
    const engine::Vector3 hitForce(1, 3, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        Agent* target = Actor(c.troop, c.grade, c.health);
        TestBullet bullet;
        bullet.Knockback = c.knockback;
        Hit(target, hero, bullet, hitForce);
        if (c.factor > 0) {
            EXPECT_EQ(target->MovementType, MovementType::Knockback);
            // The velocity is the hit force times the factor, with the height dropped: (1, 3, 2)
            // becomes (factor, 0, 2 × factor). Knockback adds to the base factor, so a knockback
            // of 2 gives force + 2.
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
