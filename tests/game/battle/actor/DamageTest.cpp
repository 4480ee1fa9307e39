// The damage formula of actors, on the sample troops with a seeded random stream.

#include "DamageFixture.h"

namespace agenttest {
namespace {

// ---- Damage formula ----

TEST_F(DamageTest, RollIncludesBothEndsOfItsRange) {
    Agent* hero = Hero();
    Agent* zombie = Zombie();
    // The hero's roll comes from CurrentPanelAttack: 100 gives whole numbers from 50 to 150.
    world->CurrentPanelAttack = 100;
    TestBullet bullet;
    int lowest = 1000, highest = 0;
    // For an even roll over 101 values, 5000 tries miss a given end with a chance of about e^-50,
    // so both ends can be asserted exactly.
    for (int i = 0; i < 5000; ++i) {
        // The flag starts true, so reading false afterwards shows that the call itself writes it
        // on a hit that is not critical.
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
    // Half of 4e7 is 2e7, already above 2^24 = 16777216, so even the lowest roll lies where floats
    // skip odd whole numbers.
    zombie->attack = 4e7f;
    TestBullet bullet;
    for (int i = 0; i < 64; ++i) {
        bool isCrit = true;
        const int damage = AgentUtils::GetDamageByAttacker(*zombie, target, bullet, isCrit, -1, false, nullptr);
        ASSERT_FALSE(isCrit);
        ASSERT_GT(damage, 1 << 24);
        // Both sides are compared as doubles, which hold every int exactly. Comparing the int with
        // a float would round the int too and hide a lost digit.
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
    // A clamp of -1 means no clamp. Attack 0 rolls 1, so armour 10 gives 1 - 10 = -9, which a
    // clamp of 5 lifts to 0. Attack 1000 rolls at least 500, so it always reaches the cap of 12.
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
    // The mirror is a copy of the stream's state, so drawing from it leaves the real stream alone.
    // It predicts each hit only while the formula makes the same draws in the same order; an added
    // or swapped draw breaks every later prediction.
    engine::RandomState mirror = engine::Random::State();
    int crits = 0;
    for (int i = 0; i < 300; ++i) {
        const bool expectCrit = mirror.value() < 0.3f;
        const int roll = mirror.Range(50, 151);
        bool isCrit = false;
        const int damage = AgentUtils::GetDamageByAttacker(*zombie, target, bullet, isCrit, -1, false, nullptr);
        ASSERT_EQ(isCrit, expectCrit) << i;
        // The product is floored after multiplying: a critical roll of 75 gives 2.5 × 75 = 187.5,
        // so 187.
        ASSERT_EQ(damage, engine::Mathf::FloorToInt((expectCrit ? 2.5f : 1.0f) * roll)) << i;
        crits += isCrit;
    }
    // At a chance of 0.3 about 90 of 300 hits are critical, with a spread of about 8, so the
    // bounds only catch a chance that is clearly off.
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
    // The bullet's multiplier is added to the hero's: 1.5 + 0.5 = 2, the factor expected of a
    // normal critical hit below.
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
    // The big critical draw is used up even at a chance of 1, so one value is thrown away before
    // the roll is predicted. Had the normal critical draw followed as well, the roll would come
    // from a later value and not match.
    mirror.value();
    const int roll = mirror.Range(50, 151);
    bool isCrit = false;
    // A roll of 75 gives 37 here, where the normal critical multiplier of 2 would give 150.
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
    // Attack 0 makes each roll 1, so the damage returned is the multiplier itself.
    zombie->attack = 0;
    GiveBuff(zombie, BuffType::ResToAttackPower, 4);
    engine::GameObject* pile = Child(zombie->gameObject(), "Pile");
    auto* stack = pile->AddComponent<WobblingStack>();
    TestBullet bullet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        stack->Count = c.count;
        zombie->Controller()->Capacity = c.capacity;
        // The pile stays a child of the zombie and keeps its count in the third case; only the
        // controller's reference decides whether it counts as carried.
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
    // A negative duration keeps the started buff from running out, so finding it later depends
    // only on whether the critical hit fired it.
    data->Duration = -1;
    data->TriggerEvents = std::vector<BuffTriggerEvent>{BuffTriggerEvent::OnCritOther};
    GameDataManager::BuffDataDic->emplace(data->Id, data);
    addedBuffIds.push_back(data->Id);
    const std::vector<int> ids{data->Id};
    // The target needs its buff manager before the hits, since a critical hit has nowhere to start
    // a buff without one.
    Buffs(target);

    TestBullet plain;
    // Starting from true shows that a plain hit clears the flag, and the buff must stay unstarted
    // although its id is passed in.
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
    // The factor is 1.1 raised to the number of whole cycles passed: 29.9 / 30 counts as 0, 30 /
    // 30 as 1 and 60 / 30 as 2, which gives 1.21. Growth comes in steps, not gradually.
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
        // The growth belongs to the boss alone: an ordinary zombie in the same battle keeps its
        // attack of 100 in every case.
        EXPECT_FLOAT_EQ(zombie->Attack(), 100);
    }
}

}  // namespace
}  // namespace agenttest
