/*
 * Checks that clearing the equipment, talent and skill figures brings them back to zero, false or
 * empty lists, and that a clone keeps its values when its source is cleared.
 */
#include <gtest/gtest.h>

#include "game/battle/actor/EquipInfluenceData.h"
#include "game/battle/actor/SkillInfluenceData.h"
#include "game/battle/actor/TalentInfluenceData.h"

namespace {

TEST(InfluenceDataTest, EquipClearResetsFiguresAndEmptiesTheListsItKeeps) {
    EquipInfluenceData data;
    data.Hp = 120;
    data.HpFactor = 0.05f;
    data.AttackFactorBySelfHp = true;
    data.RevivalHpPower = 0.3f;
    data.Revivals = 2;
    data.WeaponRegenPower = 0.4f;
    data.EventTriggers = {3, 3, 9};
    data.AttachBuffIds = {11};
    data.AddCanAddToOtherBuffIds = {12, 13};
    // Remembers where the list's storage lies, so the end of the test can tell a list that was
    // emptied from one that was replaced.
    const int* triggerStorage = data.EventTriggers.data();

    data.Clear();

    EXPECT_EQ(data.Hp, 0);
    EXPECT_EQ(data.HpFactor, 0);
    EXPECT_FALSE(data.AttackFactorBySelfHp);
    EXPECT_EQ(data.RevivalHpPower, 0);
    EXPECT_EQ(data.Revivals, 0);
    EXPECT_EQ(data.WeaponRegenPower, 0);
    EXPECT_TRUE(data.EventTriggers.empty());
    EXPECT_TRUE(data.AttachBuffIds.empty());
    EXPECT_TRUE(data.AddCanAddToOtherBuffIds.empty());
    // The same list, not a fresh one.
    EXPECT_GE(data.EventTriggers.capacity(), 3u);
    // One element fits the capacity kept from the three before, so adding it must not move the
    // storage.
    data.EventTriggers.push_back(1);
    EXPECT_EQ(data.EventTriggers.data(), triggerStorage);
}

TEST(InfluenceDataTest, TalentClearResetsEveryField) {
    TalentInfluenceData talent;
    // The values start away from zero, since a Clear that did nothing would otherwise pass.
    talent.DefaultHp = 50;
    talent.Superiority = true;
    talent.ImmuneDeadTimes = 1;
    talent.EquipPropertyFactor = 0.2f;
    talent.MagnetFactor = 0.5f;
    talent.Clear();
    EXPECT_EQ(talent.DefaultHp, 0);
    EXPECT_FALSE(talent.Superiority);
    EXPECT_EQ(talent.ImmuneDeadTimes, 0);
    EXPECT_EQ(talent.EquipPropertyFactor, 0);
    EXPECT_EQ(talent.MagnetFactor, 0);
}

TEST(InfluenceDataTest, SkillCloneIsIndependentOfItsSource) {
    SkillInfluenceData skill;
    skill.DropCoinChance = 0.1f;
    skill.DropCoinFactor = 2;
    skill.BuildingDiscount = 0.25f;
    SkillInfluenceData copy = skill.Clone();
    // The source is cleared after the copy is made, so a figure shared between them would show up
    // as 0 in the copy.
    skill.Clear();
    EXPECT_EQ(skill.BuildingDiscount, 0);
    EXPECT_FLOAT_EQ(copy.DropCoinChance, 0.1f);
    EXPECT_FLOAT_EQ(copy.DropCoinFactor, 2);
    EXPECT_FLOAT_EQ(copy.BuildingDiscount, 0.25f);
}

}  // namespace
