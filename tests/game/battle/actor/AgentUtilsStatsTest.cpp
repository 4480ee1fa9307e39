/*
 * Checks the arithmetic that turns equipment levels, talents, souls, mounts and artifacts into a
 * StatsInfo block, and the formulas for health and attack by wave. Most cases start from a default
 * block, whose multipliers such as power and area begin at 1 while other bonuses begin at 0, so
 * expected values are that start plus the figure added. Tests that need a running battle create a
 * Runtime and a GameWorld themselves; the others rely on there being none, since the hero's factor
 * and the current wave are read from it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/StaticDatas.h"

namespace {

using json_record::WriteRecord;

// A level step whose figures are all different, so a figure sent to the wrong field shows.
EquipLevelInfo DistinctLevel() {
    // Cooldown and reload time are negative because they are reductions: a cooldown that starts at
    // 1 ends at 0.95.
    EquipLevelInfo level;
    level.maxHp = 0.1f;
    level.regen = 0.2f;
    level.moveSpeed = 0.3f;
    level.amount = 2;
    level.power = 0.4f;
    level.armor = 3;
    level.area = 0.5f;
    level.speed = 0.6f;
    level.duration = 0.7f;
    level.cooldown = -0.05f;
    level.luck = 0.8f;
    level.magnet = 0.9f;
    level.revivals = 1;
    level.growth = 1.1f;
    level.greed = 1.2f;
    level.curse = 1.3f;
    level.clipCount = 4;
    level.reloadPower = 1.4f;
    level.reloadTime = -0.15f;
    level.critChance = 0.02f;
    level.critMul = 0.25f;
    return level;
}

TEST(AgentUtilsStatsTest, EnemyWithFactorZeroKeepsItsBlock) {
    StatsInfo stats;
    // For an enemy the factor multiplies each figure as it is, so 0 adds nothing. Both forms, the
    // level step and the equipment record, are applied to the same block.
    AgentUtils::ApplyToStats(stats, false, DistinctLevel(), 0);
    EquipInfo record;
    record.maxHp = 5;
    record.amount = 3;
    AgentUtils::ApplyToStats(stats, false, record, 0);
    // Comparing the written records covers the fields of the block together, without one check for
    // each.
    EXPECT_EQ(WriteRecord(stats), WriteRecord(StatsInfo()));
}

TEST(AgentUtilsStatsTest, HeroWithoutBattleAddsEachLevelFigureOnce) {
    StatsInfo stats;
    const StatsInfo before = stats;
    // The hero's factor is 1 plus the value passed plus the battle's bonuses. With 0 and no battle
    // it is exactly 1, so each figure arrives once.
    AgentUtils::ApplyToStats(stats, true, DistinctLevel(), 0);

    // maxHp and moveSpeed raise the proportional fields, not the flat ones.
    EXPECT_EQ(stats.maxHp, before.maxHp);
    EXPECT_EQ(stats.moveSpeed, before.moveSpeed);
    EXPECT_FLOAT_EQ(stats.maxHpPower, 0.1f);
    EXPECT_FLOAT_EQ(stats.moveSpeedPower, 0.3f);
    EXPECT_FLOAT_EQ(stats.regen, 0.2f);
    EXPECT_EQ(stats.amount, 2);
    // Starts at 1, so the level's 0.4 gives 1.4. Area, speed, duration, luck, magnet and growth
    // work the same way, while greed, curse and the crit figures start at 0.
    EXPECT_FLOAT_EQ(stats.power, 1.4f);
    EXPECT_EQ(stats.armor, 3);
    EXPECT_FLOAT_EQ(stats.area, 1.5f);
    EXPECT_FLOAT_EQ(stats.speed, 1.6f);
    EXPECT_FLOAT_EQ(stats.duration, 1.7f);
    EXPECT_FLOAT_EQ(stats.cooldown, 0.95f);
    EXPECT_FLOAT_EQ(stats.luck, 1.8f);
    EXPECT_FLOAT_EQ(stats.magnet, 1.9f);
    EXPECT_EQ(stats.revivals, 1);
    EXPECT_FLOAT_EQ(stats.growth, 2.1f);
    EXPECT_FLOAT_EQ(stats.greed, 1.2f);
    EXPECT_FLOAT_EQ(stats.curse, 1.3f);
    EXPECT_EQ(stats.clipCount, 4);
    EXPECT_FLOAT_EQ(stats.reloadPower, 1.4f);
    EXPECT_FLOAT_EQ(stats.reloadTime, -0.15f);
    EXPECT_FLOAT_EQ(stats.critChance, 0.02f);
    EXPECT_FLOAT_EQ(stats.critMul, 0.25f);
    // Not touched by a level.
    EXPECT_EQ(stats.amountPower, 0);
    EXPECT_EQ(stats.regenPower, 0);
    // The default revival share, which later tests have to exceed before their own figures show.
    EXPECT_FLOAT_EQ(stats.revivalHpPower, 0.1f);
}

TEST(AgentUtilsStatsTest, IntegerFieldsTakeTheFloorOfTheScaledFigure) {
    struct Case {
        float factor;
        int amount;
        int armor;
        int expectedAmount;
        int expectedArmor;
    };
    // In the last row 0.3 × 3 is 0.9, which floors to 0: a small factor can leave an integer bonus
    // with no effect at all.
    const Case cases[] = {
        {1.5f, 1, 0, 1, 0},   // floor(1.5)
        {0.5f, 0, -3, 0, -2}, // floor(-1.5) rounds toward negative infinity
        {2.0f, 3, 3, 6, 6},
        {0.3f, 3, 3, 0, 0},
    };
    for (const Case& c : cases) {
        StatsInfo stats;
        EquipInfo record;
        record.amount = c.amount;
        record.armor = c.armor;
        // Applied as an enemy, so the factor is used without the 1 that a hero gets on top.
        AgentUtils::ApplyToStats(stats, false, record, c.factor);
        EXPECT_EQ(stats.amount, c.expectedAmount) << "factor " << c.factor;
        EXPECT_EQ(stats.armor, c.expectedArmor) << "factor " << c.factor;
    }
}

TEST(AgentUtilsStatsTest, IntegerFieldsSaturateInsteadOfWrapping) {
    StatsInfo stats;
    // Each field starts one step from its limit and the scaled change is 1000 × 1000, a million,
    // in the same direction. A plain int addition would overflow, which C++ leaves undefined.
    stats.amount = INT_MAX - 1;
    stats.armor = INT_MIN + 1;
    EquipInfo record;
    record.amount = 1000;
    record.armor = -1000;
    AgentUtils::ApplyToStats(stats, false, record, 1000);
    EXPECT_EQ(stats.amount, INT_MAX);
    EXPECT_EQ(stats.armor, INT_MIN);
}

TEST(AgentUtilsStatsTest, SoulAddsFlatHealthAndMountAProportion) {
    EquipInfo carried;
    // The fraction shows how flat health is added: 120.7 becomes 120 on top of the default 100.
    carried.maxHp = 120.7f;
    carried.regen = 0.5f;
    carried.moveSpeed = 0.1f;
    carried.amount = 1;
    carried.armor = 2;
    carried.duration = 0.3f;
    carried.clipCount = 5;
    carried.reloadTime = 0.2f;
    carried.revivals = 1;
    carried.critMul = 0.4f;
    carried.exp = 30;

    StatsInfo soulStats;
    int soulExp = 10;
    // Experience is not part of the stat block. It is added to the separate counter passed in,
    // here 10 + 30.
    AgentUtils::ApplySoulToStats(soulStats, soulExp, carried);
    EXPECT_EQ(soulStats.maxHp, 100 + 120);
    EXPECT_EQ(soulStats.maxHpPower, 0);
    EXPECT_FLOAT_EQ(soulStats.regen, 0.5f);
    EXPECT_FLOAT_EQ(soulStats.duration, 1.3f);
    EXPECT_EQ(soulStats.clipCount, 5);
    EXPECT_FLOAT_EQ(soulStats.reloadTime, 0.2f);
    EXPECT_FLOAT_EQ(soulStats.moveSpeedPower, 0.1f);
    EXPECT_EQ(soulStats.amount, 1);
    EXPECT_EQ(soulStats.armor, 2);
    EXPECT_EQ(soulStats.revivals, 1);
    EXPECT_FLOAT_EQ(soulStats.critMul, 0.4f);
    EXPECT_EQ(soulExp, 40);

    // The same record serves as the mount, but its health is now read as a share: 0.2 goes to
    // maxHpPower and the flat 100 stays.
    carried.maxHp = 0.2f;
    StatsInfo mountStats;
    int mountExp = 0;
    AgentUtils::ApplyMountToStats(mountStats, mountExp, carried);
    EXPECT_EQ(mountStats.maxHp, 100);
    EXPECT_FLOAT_EQ(mountStats.maxHpPower, 0.2f);
    // A mount leaves regen, duration, clip and reload figures alone.
    EXPECT_EQ(mountStats.regen, 0);
    EXPECT_FLOAT_EQ(mountStats.duration, 1);
    EXPECT_EQ(mountStats.clipCount, 0);
    EXPECT_EQ(mountStats.reloadTime, 0);
    EXPECT_FLOAT_EQ(mountStats.moveSpeedPower, 0.1f);
    EXPECT_EQ(mountStats.armor, 2);
    EXPECT_EQ(mountExp, 30);
}

// Many talent names differ from the field they feed: BulletScale goes to area, BulletSpeed to
// speed, DamageReduceAbs to armor, ExpPercent to growth and RecoverHpFactor to regenPower. A
// mix-up shows because figures that could be confused differ.
TEST(AgentUtilsStatsTest, TalentSumsReachTheirStatFields) {
    TalentInfluenceData talent;
    talent.MoveSpeed = 0.5f;
    talent.MoveSpeedPercent = 0.1f;
    talent.CoolDown = -0.1f;
    talent.BulletScale = 0.2f;
    talent.BulletSpeed = 0.3f;
    talent.DamageReduceAbs = 4;
    talent.ExpPercent = 0.15f;
    talent.RecoverHpFactor = 0.25f;
    talent.MagnetFactor = 0.35f;
    talent.CritRate = 0.05f;
    talent.CritPower = 0.5f;
    talent.DefaultHp = 999;  // read by the hero's health, not by the block

    StatsInfo stats;
    AgentUtils::AddTalentPropertyToStats(stats, talent);
    EXPECT_FLOAT_EQ(stats.moveSpeed, 1.5f);
    EXPECT_FLOAT_EQ(stats.moveSpeedPower, 0.1f);
    EXPECT_FLOAT_EQ(stats.cooldown, 0.9f);
    EXPECT_FLOAT_EQ(stats.area, 1.2f);
    EXPECT_FLOAT_EQ(stats.speed, 1.3f);
    EXPECT_EQ(stats.armor, 4);
    EXPECT_FLOAT_EQ(stats.growth, 1.15f);
    EXPECT_FLOAT_EQ(stats.regenPower, 0.25f);
    EXPECT_FLOAT_EQ(stats.magnet, 1.35f);
    EXPECT_FLOAT_EQ(stats.critChance, 0.05f);
    EXPECT_FLOAT_EQ(stats.critMul, 0.5f);
    EXPECT_EQ(stats.maxHp, 100);
}

TEST(AgentUtilsStatsTest, EquipmentInfluencesSumButRevivalShareKeepsTheLargest) {
    // The three sources share some figures so that sums can be told from replacements: revivals
    // are 1 + 2 and area is 1 + 0.1 + 0.15.
    EquipInfluenceData equipment;
    equipment.Revivals = 1;
    equipment.RevivalHpPower = 0.3f;
    equipment.MoveSpeed = 0.2f;
    equipment.CritRate = 0.1f;
    equipment.Area = 0.1f;
    equipment.WeaponRegenPower = 0.05f;
    equipment.Hp = 500;  // flat health is the hero's own, not the block's
    EquipInfluenceData role;
    role.Revivals = 2;
    role.RevivalHpPower = 0.5f;
    role.MoveSpeedPercent = 0.1f;
    role.CritPower = 0.2f;
    role.CoolDown = -0.2f;
    role.Area = 0.15f;
    EquipInfluenceData blessing;
    blessing.RevivalHpPower = 0.4f;  // below the largest so far

    StatsInfo stats;
    // The blessing goes last with a share of 0.4, below the role's 0.5. Keeping the last value
    // would give 0.4 and adding them up would go past 1; the largest is what must remain.
    for (const EquipInfluenceData* source : {&equipment, &role, &blessing}) {
        AgentUtils::AddEquipPropertyToStats(stats, *source);
    }
    EXPECT_EQ(stats.revivals, 3);
    EXPECT_FLOAT_EQ(stats.revivalHpPower, 0.5f);
    EXPECT_FLOAT_EQ(stats.moveSpeed, 1.2f);
    EXPECT_FLOAT_EQ(stats.moveSpeedPower, 0.1f);
    EXPECT_FLOAT_EQ(stats.cooldown, 0.8f);
    EXPECT_FLOAT_EQ(stats.area, 1.25f);
    EXPECT_FLOAT_EQ(stats.critChance, 0.1f);
    EXPECT_FLOAT_EQ(stats.critMul, 0.2f);
    EXPECT_FLOAT_EQ(stats.weaponRegenPower, 0.05f);
    EXPECT_EQ(stats.maxHp, 100);

    EquipInfluenceData tooMuch;
    // A share above 1 is cut to 1, so a revival cannot restore more than full health.
    tooMuch.RevivalHpPower = 1.4f;
    AgentUtils::AddEquipPropertyToStats(stats, tooMuch);
    EXPECT_FLOAT_EQ(stats.revivalHpPower, 1.0f);
}

TEST(AgentUtilsStatsTest, ArtifactFloorsArmorAndKeepsTheLargestRevivalShare) {
    StatsInfo stats;
    // Higher than the 0.2 passed below, so the existing share has to survive the call.
    stats.revivalHpPower = 0.6f;
    // The arguments are told apart by position alone, and swapping two of the floats would still
    // compile. Hence the name beside each and the distinct values.
    AgentUtils::AddArtifactPropertyToStats(stats, /*moveSpeed*/ 0.1f, /*moveSpeedPower*/ 0.2f, /*cooldown*/ -0.1f,
                                           /*area*/ 0.3f, /*speed*/ 0.4f, /*armor*/ 2.7f, /*growth*/ 0.5f,
                                           /*regenPower*/ 0.6f, /*magnet*/ 0.7f, /*critChance*/ 0.08f,
                                           /*critMul*/ 0.9f, /*revivals*/ 1, /*revivalHpPower*/ 0.2f,
                                           /*weaponRegenPower*/ 0.11f, /*reloadTime*/ -0.12f, /*reloadPower*/ 0.13f,
                                           /*amount*/ 2, /*amountPower*/ 3);
    EXPECT_FLOAT_EQ(stats.moveSpeed, 1.1f);
    EXPECT_FLOAT_EQ(stats.moveSpeedPower, 0.2f);
    EXPECT_FLOAT_EQ(stats.cooldown, 0.9f);
    EXPECT_FLOAT_EQ(stats.area, 1.3f);
    EXPECT_FLOAT_EQ(stats.speed, 1.4f);
    EXPECT_EQ(stats.armor, 2);
    EXPECT_FLOAT_EQ(stats.growth, 1.5f);
    EXPECT_FLOAT_EQ(stats.regenPower, 0.6f);
    EXPECT_FLOAT_EQ(stats.magnet, 1.7f);
    EXPECT_FLOAT_EQ(stats.critChance, 0.08f);
    EXPECT_FLOAT_EQ(stats.critMul, 0.9f);
    EXPECT_EQ(stats.revivals, 1);
    EXPECT_FLOAT_EQ(stats.revivalHpPower, 0.6f);
    EXPECT_FLOAT_EQ(stats.weaponRegenPower, 0.11f);
    EXPECT_FLOAT_EQ(stats.reloadTime, -0.12f);
    EXPECT_FLOAT_EQ(stats.reloadPower, 0.13f);
    EXPECT_EQ(stats.amount, 2);
    EXPECT_EQ(stats.amountPower, 3);

    // Floor and truncation differ here: -0.5 becomes -1 and takes armor from 2 to 1, where
    // truncation would leave it at 2. The share of 2.0 is cut to 1.
    AgentUtils::AddArtifactPropertyToStats(stats, 0, 0, 0, 0, 0, /*armor*/ -0.5f, 0, 0, 0, 0, 0, 0,
                                           /*revivalHpPower*/ 2.0f, 0, 0, 0, 0, 0);
    EXPECT_EQ(stats.armor, 1);
    EXPECT_FLOAT_EQ(stats.revivalHpPower, 1.0f);
}

TEST(AgentUtilsStatsTest, GrowthFormulasGiveTheWorkedNumbers) {
    // Wave health is base × (wave × G × ceil(2 × (wave − 1) / section) + 1). On wave 1 the ceil
    // term is 0, leaving the base of 100. Wave 2 gives 2 × 0.5 × 1 + 1 = 2, and wave 7 with
    // ceil(12 / 10) = 2 gives 7 × 0.5 × 2 + 1 = 8.
    EXPECT_FLOAT_EQ(AgentUtils::CalculateInitialHealth(250, 3), 750);
    EXPECT_FLOAT_EQ(AgentUtils::CalculateWaveHealth(100, 1, 0.5f, 10), 100);
    EXPECT_FLOAT_EQ(AgentUtils::CalculateWaveHealth(100, 2, 0.5f, 10), 200);
    EXPECT_FLOAT_EQ(AgentUtils::CalculateWaveHealth(100, 7, 0.5f, 10), 800);
    // With W = 10 and G = 0.1 the multiplier steps every 5 waves.
    EXPECT_FLOAT_EQ(AgentUtils::CalculateWaveHealth(100, 6, 0.1f, 10), (0.1f * 6 + 1) * 100);
    // Wave 6 is the last with a step of 1, as ceil(10 / 10) is 1. For wave 11 it is ceil(20 / 10)
    // = 2, which doubles G to 0.2.
    EXPECT_FLOAT_EQ(AgentUtils::CalculateWaveHealth(100, 11, 0.1f, 10), (0.2f * 11 + 1) * 100);
    EXPECT_EQ(AgentUtils::CalculateInitialAttack(12, 4), 48);
    // Attack grows in a straight line from wave 1: 10 × (1 + 0.25 × 4) = 20, then floored to a
    // whole number.
    EXPECT_EQ(AgentUtils::CalculateWaveAttack(10, 5, 0.25f), 20);
    EXPECT_EQ(AgentUtils::CalculateWaveAttack(10, 2, 0.07f), 10);  // floor(10.7)
}

TEST(AgentUtilsStatsTest, GrowthFormulasStayFiniteAndInRangeOnBadInputs) {
    // A section of 0 or below counts as 1 rather than dividing by zero.
    for (int section : {0, -4}) {
        // With the section taken as 1, wave 3 gives 3 × 0.5 × 4 + 1 = 7, so both bad sections must
        // yield 700.
        const float health = AgentUtils::CalculateWaveHealth(100, 3, 0.5f, section);
        EXPECT_TRUE(std::isfinite(health)) << section;
        EXPECT_FLOAT_EQ(health, AgentUtils::CalculateWaveHealth(100, 3, 0.5f, 1)) << section;
    }
    EXPECT_FLOAT_EQ(AgentUtils::CalculateWaveHealth(100, 1, 0.5f, 0), 100);
    // The product of six billion does not fit an int, so it is held at the limit of its sign and
    // does not wrap round.
    EXPECT_EQ(AgentUtils::CalculateInitialAttack(2000000000, 3), INT_MAX);
    EXPECT_EQ(AgentUtils::CalculateInitialAttack(-2000000000, 3), INT_MIN);
    EXPECT_EQ(AgentUtils::CalculateWaveAttack(INT_MAX, 100, 1), INT_MAX);
}

// The battle's passive skill factors raise what the hero gains from a level, and only the hero's.
TEST(AgentUtilsStatsTest, HeroLevelsScaleWithTheBattlesPassiveSkillFactors) {
    // Has to exist before the game object is created. It is local, so the battle made here ends
    // with this test and the tests that expect none are not affected.
    engine::Runtime runtime;
    auto* world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
    // The factors are read through the current instance; if that were another world, the values
    // set below would have no effect.
    ASSERT_EQ(GameWorld::Instance(), world);
    world->EquipProperty.PassiveSkillFactor = 0.2f;
    world->ArtifactProperty.PassiveSkillFactor = 0.3f;
    // Large on purpose: if levels read it, the hero's factor would be 7 and not 2.
    world->BlessingProperty.PassiveSkillFactor = 5;  // not read by levels

    EquipInfo record;
    record.amount = 2;
    record.power = 0.1f;
    StatsInfo hero;
    // The factor comes to 2, so amount is 2 × 2 = 4 and power is 1 + 0.1 × 2 = 1.2.
    AgentUtils::ApplyToStats(hero, true, record, 0.5f);  // f = 1 + 0.2 + 0.3 + 0.5
    EXPECT_EQ(hero.amount, 4);
    EXPECT_FLOAT_EQ(hero.power, 1.2f);

    StatsInfo enemy;
    // The battle's bonuses and the leading 1 are left out for an enemy: amount is floor(2 × 0.5) =
    // 1 and power 1 + 0.05.
    AgentUtils::ApplyToStats(enemy, false, record, 0.5f);  // f = 0.5
    EXPECT_EQ(enemy.amount, 1);
    EXPECT_FLOAT_EQ(enemy.power, 1.05f);
}

TEST(AgentUtilsStatsTest, EnemyWaveComesFromTheRunningBattle) {
    // Read before the world below exists, to get the values used outside a battle: wave 1, the
    // factor from StaticDatas and no change to health.
    const auto outside = AgentUtils::CurrentEnemyWave();
    EXPECT_EQ(outside.Wave, 1);
    EXPECT_FLOAT_EQ(outside.HPWaveFactor, StaticDatas::EnemyHPWaveFactor);
    EXPECT_FLOAT_EQ(outside.HealthFactor, 1);

    engine::Runtime runtime;
    auto* world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
    // The world counts waves from 0 and the formulas from 1, so a count of 4 is wave 5.
    world->CurrentWaveCount = 4;
    world->LastEnemyHPWaveFactor = 0.3f;
    const auto noHyper = AgentUtils::CurrentEnemyWave();
    EXPECT_EQ(noHyper.Wave, 5);
    EXPECT_FLOAT_EQ(noHyper.HPWaveFactor, 0.3f);
    EXPECT_FLOAT_EQ(noHyper.HealthFactor, 1);

    MapHyper hyper;
    hyper.EnemyHealth = 2.5f;
    // Until a hyper mode is set the health factor is 1; once it is, its EnemyHealth is used as it
    // stands.
    world->Hyper = hyper;
    EXPECT_FLOAT_EQ(AgentUtils::CurrentEnemyWave().HealthFactor, 2.5f);
}

}  // namespace
