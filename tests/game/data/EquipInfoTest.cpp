/*
 * Pins down how an equipment record read from JSON is cloned, raised through its level steps,
 * priced, changed by other data and described in text. Many cases start from one sample row with
 * three steps and work on a clone, then compare the result with the untouched row. Steps are
 * shared between clones while id lists are owned, and several cases guard that split. Two cases
 * fill static tables of GameDataManager and have to empty them again, since the other cases run in
 * the same process.
 */
#include "game/data/EquipInfo.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Debug.h"
#include "game/battle/actor/EquipInfluenceData.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameLanguage.h"
#include "game/data/JsonRecordIO.h"

namespace {

using json_record::ReadRecord;
using nlohmann::json;

// A weapon row with three steps, as the skill table gives it.
EquipInfo WeaponRow() {
    // The row is uneven on purpose of coverage: the second step has no amount, the last has an
    // empty prefabName, and BuffIds and SkillBuffIds are absent until a step brings them. A row
    // spells its list "TriggerIds", a step "triggerIds".
    return ReadRecord<EquipInfo>(json::parse(R"({
        "ID": 101, "level": 1, "name": "Rifle", "weaponType": "Weapon", "power": 1.0, "amount": 1,
        "prefabName": "Rifle_1", "TriggerIds": [7],
        "levels": [
            {"power": 0.1, "amount": 1, "prefabName": "Rifle_2", "triggerIds": [8]},
            {"interval": -200, "buffIds": [30], "prefabName": "Rifle_3"},
            {"amount": 2, "prefabName": "", "skillBuffIds": [40]}
        ]})"),
                                 "Datas/Skills/Equips[0]");
}

class EquipInfoTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the counts below concern only the lines
    // logged in that test.
    engine::LogCapture logs;
};

TEST_F(EquipInfoTest, MissingKeysLeaveZeroFalseAndAbsent) {
    auto info = ReadRecord<EquipInfo>(json::parse(R"({"ID": 5})"), "Datas/Skills/Equips[0]");
    EXPECT_EQ(info.level, 0);
    EXPECT_EQ(info.weaponType, EquipType::Equip);
    EXPECT_EQ(info.LimitType, TroopType::None);
    EXPECT_FALSE(info.levels);
    EXPECT_FALSE(info.TriggerIds);
    // The two limits differ by one: MaxLevel counts the steps plus the starting level 1, while
    // GetMaxLevel, used for talents, counts the steps alone.
    EXPECT_EQ(info.MaxLevel(), 1);
    EXPECT_EQ(info.GetMaxLevel(), 0);
}

TEST_F(EquipInfoTest, CloneSharesStepsOwnsListsAndResetsRunTimeFlags) {
    EquipInfo row = WeaponRow();
    row.Rewards.emplace({std::make_shared<SurvivalRewardInfo>()});
    row.IsFirstSelectedPassiveSkill = true;
    row.IsLastSelectedPassiveSkill = true;

    EquipInfo copy = row.Clone();
    // Comparing addresses shows that the clone points to the same steps, so changing a step
    // through one copy would change it for all. The rewards list is copied, but its elements are
    // still shared.
    EXPECT_EQ(copy.levels.get(), row.levels.get());
    EXPECT_EQ((*copy.Rewards)[0].get(), (*row.Rewards)[0].get());
    EXPECT_FALSE(copy.IsFirstSelectedPassiveSkill);
    EXPECT_FALSE(copy.IsLastSelectedPassiveSkill);
    EXPECT_FALSE(copy.WeaponIds);

    // Changing the copy's lists must not reach the row, or one weapon's upgrades would leak into
    // the table.
    copy.TriggerIds->push_back(99);
    copy.Rewards->clear();
    EXPECT_EQ(*row.TriggerIds, std::vector<int>{7});
    EXPECT_EQ(row.Rewards->size(), 1u);
}

TEST_F(EquipInfoTest, WeaponRaiseAddsEveryStepUpToTheLastLevel) {
    EquipInfo row = WeaponRow();
    EquipInfo weapon = row.Clone();
    EquipInfo other = row.Clone();
    EXPECT_EQ(weapon.MaxLevel(), 4);

    std::vector<const EquipLevelInfo*> passed;
    // A target of 10 is cut to level 4, so the callback runs three times, once per step and in
    // order. It receives the shared step itself, as the address checks below show.
    EXPECT_TRUE(weapon.UpdateWeaponLevel(10, [&](const EquipLevelInfo& step) { passed.push_back(&step); }));
    EXPECT_EQ(weapon.level, 4);
    ASSERT_EQ(passed.size(), 3u);
    EXPECT_EQ(passed[0], &(*row.levels)[0]);
    EXPECT_EQ(passed[2], &(*row.levels)[2]);
    // Traced through the steps: power is 1.0 + 0.1 = 1.1, amount is 1 + 1 + 0 + 2 = 4, and
    // interval is 0 - 200. Id lists are appended to, and a list that was absent is created.
    EXPECT_FLOAT_EQ(weapon.power, 1.1f);
    EXPECT_EQ(weapon.amount, 4);
    EXPECT_EQ(weapon.interval, -200);
    EXPECT_EQ(*weapon.TriggerIds, (std::vector<int>{7, 8}));
    EXPECT_EQ(*weapon.BuffIds, std::vector<int>{30});
    EXPECT_EQ(*weapon.SkillBuffIds, std::vector<int>{40});
    // The last step's empty visual name replaces the weapon's.
    EXPECT_EQ(weapon.prefabName, "");
    EXPECT_EQ(logs.Count(engine::LogLevel::Debug, "Rifle: level is 1 : to level 4"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Debug, "Rifle apple : to level 3"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
    // Each trace line whole and alone, none carrying a part of the line before it.
    std::vector<std::string> traced;
    // Collecting the messages in order also catches an extra or misplaced line, which the counts
    // above would let through.
    for (const engine::LogCapture::Entry& entry : logs.Entries()) {
        if (entry.level == engine::LogLevel::Debug) traced.push_back(entry.message);
    }
    EXPECT_EQ(traced, (std::vector<std::string>{"Rifle: level is 1 : to level 4", "Rifle apple : to level 1",
                                                "Rifle apple : to level 2", "Rifle apple : to level 3"}));

    // The table row and the other copy keep their own lists and values.
    EXPECT_EQ(*row.TriggerIds, std::vector<int>{7});
    EXPECT_FALSE(row.BuffIds);
    EXPECT_EQ(row.prefabName, "Rifle_1");
    EXPECT_EQ(*other.TriggerIds, std::vector<int>{7});
    EXPECT_EQ(other.level, 1);

    // At the last level a further raise returns false and changes nothing; comparing the written
    // JSON covers all serialized fields at once.
    EquipInfo before = weapon;
    EXPECT_FALSE(weapon.UpdateWeaponLevel(10));
    EXPECT_EQ(json_record::WriteRecord(weapon), json_record::WriteRecord(before));
}

TEST_F(EquipInfoTest, WeaponRaiseNeverLowersAndStopsWithoutSteps) {
    EquipInfo weapon = WeaponRow().Clone();
    weapon.UpdateWeaponLevel(2);
    // A target below the current level is refused, so level 2 stays 2.
    EXPECT_FALSE(weapon.UpdateWeaponLevel(0));
    EXPECT_EQ(weapon.level, 2);

    EquipInfo noSteps;
    noSteps.level = 1;
    // Without steps the limit is level 1, so there is nothing to raise to.
    EXPECT_FALSE(noSteps.UpdateWeaponLevel(5));
    EXPECT_EQ(noSteps.level, 1);

    // Below level 1 there is no step for level 0; the raise goes on with step 0.
    EquipInfo fromZero = WeaponRow().Clone();
    fromZero.level = 0;
    EXPECT_TRUE(fromZero.UpdateWeaponLevel(2));
    EXPECT_EQ(fromZero.level, 2);
    // Only step 0 was added, once: 1 + 1 = 2. Going from level 0 to 1 adds nothing.
    EXPECT_EQ(fromZero.amount, 2);
}

TEST_F(EquipInfoTest, WeaponUpgradeableUntilTheLastLevel) {
    EquipInfo weapon = WeaponRow();
    // Three steps give a last level of 4, so only level 4 is refused.
    for (auto [level, upgradeable] : {std::pair{1, true}, {2, true}, {3, true}, {4, false}}) {
        weapon.level = level;
        EXPECT_EQ(weapon.IsWeaponUpgradeable(), upgradeable) << "level " << level;
    }
}

TEST_F(EquipInfoTest, TalentRaiseFromLevelZero) {
    EquipInfo talent = WeaponRow().Clone();
    talent.weaponType = EquipType::Equip;
    talent.level = 0;
    // A talent starts at level 0, so step i leads from level i to i + 1 and three steps end at
    // level 3, one lower than for a weapon.
    EXPECT_EQ(talent.GetMaxLevel(), 3);
    EXPECT_TRUE(talent.UpdateTalentLevel(2));
    EXPECT_EQ(talent.level, 2);
    EXPECT_EQ(talent.amount, 2);  // steps 0 and 1
    EXPECT_EQ(talent.interval, -200);
    EXPECT_TRUE(talent.IsTalentUpgradeable());

    EXPECT_TRUE(talent.UpdateTalentLevel(9));
    EXPECT_EQ(talent.level, 3);
    EXPECT_FALSE(talent.IsTalentUpgradeable());
    EXPECT_FALSE(talent.UpdateTalentLevel(9));
    // Unlike a weapon raise, a talent raise writes no trace lines.
    EXPECT_EQ(logs.Entries().size(), 0u);

    EquipInfo weaponTalent = WeaponRow().Clone();
    weaponTalent.level = 0;
    // False therefore does not mean that the level stayed the same.
    EXPECT_FALSE(weaponTalent.UpdateTalentLevel(1));  // rose, but not a passive item
    EXPECT_EQ(weaponTalent.level, 1);
}

TEST_F(EquipInfoTest, TalentUpgradeCost) {
    EquipInfo talent;
    talent.baseUpgradePrice = 100;
    struct Case {
        int total, buyTimes, cost;
    };
    // The expected costs fit base * (1 + total) * (1 + buyTimes / 10). For total 1 and buyTimes 1
    // that is 100 * 2 * 1.1 = 220.
    for (auto c : {Case{0, 3, 130}, Case{2, 0, 300}, Case{1, 1, 220}, Case{0, 0, 100}}) {
        EXPECT_EQ(talent.GetTalentUpgradeCost(c.total, c.buyTimes), c.cost) << c.total << " " << c.buyTimes;
    }
    // Table prices that overflow an int cost the most there is, never a wrapped or negative price.
    talent.baseUpgradePrice = 100000000;
    // 100000000 * 100 is 10000000000, far above the int limit. In the next line even total + 1
    // would overflow an int, so the sum itself needs a wider type.
    EXPECT_EQ(talent.GetTalentUpgradeCost(99, 0), std::numeric_limits<int>::max());
    EXPECT_EQ(talent.GetTalentUpgradeCost(std::numeric_limits<int>::max(), 5), std::numeric_limits<int>::max());
}

TEST_F(EquipInfoTest, SummedTableValuesHoldAtTheIntegerRange) {
    EquipInfo weapon;
    weapon.amount = std::numeric_limits<int>::max() - 1;
    weapon.interval = std::numeric_limits<int>::min() + 1;
    EquipInfo step;
    step.amount = 5;
    step.interval = -5;
    step.power = 1.5f;
    // Sums stop at the ends of the int range: (max - 1) + 5 gives max and (min + 1) - 5 gives min,
    // where plain int addition would be undefined.
    weapon.ApplyWeaponData(step);
    EXPECT_EQ(weapon.amount, std::numeric_limits<int>::max());
    EXPECT_EQ(weapon.interval, std::numeric_limits<int>::min());
    EXPECT_FLOAT_EQ(weapon.power, 1.5f);
}

TEST_F(EquipInfoTest, SoulUpgradeableAndPreferenceWeapons) {
    EquipInfo soul = WeaponRow();
    // The limit is maxLeveCount and includes it: level 2 can still rise, level 3 cannot, although
    // the three steps would let a weapon go on to 4.
    soul.maxLeveCount = 2;
    soul.level = 2;
    EXPECT_TRUE(soul.IsSoulUpgradeable());
    soul.level = 3;
    EXPECT_FALSE(soul.IsSoulUpgradeable());

    soul.addEvolvedWeapon = 500;
    // Either source is enough: the addEvolvedWeapon id or an entry in WeaponIds. An absent list
    // simply matches nothing.
    EXPECT_TRUE(soul.IsPreferenceWeapon(500));
    EXPECT_FALSE(soul.IsPreferenceWeapon(4));
    soul.WeaponIds = std::vector<int>{4};
    EXPECT_TRUE(soul.IsPreferenceWeapon(4));
}

TEST_F(EquipInfoTest, ClearResetsTheCopyButNotTheSharedSteps) {
    EquipInfo row = WeaponRow();
    EquipInfo copy = row.Clone();
    copy.IsLastSelectedPassiveSkill = true;
    copy.Clear();
    EXPECT_EQ(copy.ID, 0);
    // Clear goes back to level 1, not to the 0 of a record read without a level.
    EXPECT_EQ(copy.level, 1);
    EXPECT_EQ(copy.weaponType, EquipType::Equip);
    EXPECT_EQ(copy.name, "");
    ASSERT_TRUE(copy.levels);
    // The copy must receive a new empty list; emptying the shared one would wipe the steps of the
    // row and of every other clone.
    EXPECT_TRUE(copy.levels->empty());
    ASSERT_TRUE(copy.TriggerIds);
    EXPECT_TRUE(copy.TriggerIds->empty());
    // Lists that were present become empty, while absent ones stay absent.
    EXPECT_FALSE(copy.BuffIds);
    // Clear leaves this flag alone, whereas Clone resets it.
    EXPECT_TRUE(copy.IsLastSelectedPassiveSkill);
    EXPECT_EQ(row.levels->size(), 3u);
}

TEST_F(EquipInfoTest, ApplyWeaponDataAddsValuesButNoIdLists) {
    EquipInfo weapon = WeaponRow().Clone();
    EquipInfo extra;
    extra.power = 0.5f;
    extra.clipCount = 3;
    extra.prefabName = "Big";
    extra.TriggerIds = std::vector<int>{1};
    weapon.ApplyWeaponData(extra);
    EXPECT_FLOAT_EQ(weapon.power, 1.5f);
    EXPECT_EQ(weapon.clipCount, 3);
    EXPECT_EQ(weapon.prefabName, "Big");
    // A level raise appends ids, but this call does not, so the extra's trigger 1 is dropped.
    EXPECT_EQ(*weapon.TriggerIds, std::vector<int>{7});
}

TEST_F(EquipInfoTest, EquipmentInfluenceAddsItsWeaponFigures) {
    EquipInfo weapon = WeaponRow();
    weapon.area = 1;
    // Null means no influence and leaves the weapon as it was.
    weapon.ApplyEquipBuffData(nullptr);
    EXPECT_FLOAT_EQ(weapon.area, 1.0f);

    EquipInfluenceData influence;
    influence.Area = 0.25f;
    influence.Amount = 2;
    influence.AmountPower = 3;
    influence.CoolDown = -0.1f;
    influence.ReloadPower = 0.2f;
    influence.ReloadTime = -0.5f;
    influence.HitFirstDamageFactor = 1.5f;
    influence.AttackFactor = 9;  // not a weapon figure
    weapon.ApplyEquipBuffData(&influence);
    // Applied twice to show that each call adds again: area is 1 + 0.25 + 0.25 = 1.5 and amount is
    // 1 + 2 + 2 = 5. A caller must apply an influence once only.
    weapon.ApplyEquipBuffData(&influence);
    EXPECT_FLOAT_EQ(weapon.area, 1.5f);
    EXPECT_EQ(weapon.amount, 5);
    EXPECT_EQ(weapon.amountPower, 6);
    EXPECT_FLOAT_EQ(weapon.cooldown, -0.2f);
    EXPECT_FLOAT_EQ(weapon.reloadPower, 0.4f);
    EXPECT_FLOAT_EQ(weapon.reloadTime, -1.0f);
    EXPECT_FLOAT_EQ(weapon.HitFirstDamageFactor, 3.0f);
    EXPECT_FLOAT_EQ(weapon.power, 1.0f);
}

TEST_F(EquipInfoTest, EvolvedWeaponOfATableRecord) {
    auto base = std::make_shared<EquipInfo>(WeaponRow());
    base->addEvolvedWeapon = 201;
    auto other = std::make_shared<EquipInfo>();
    other->ID = 102;
    GameDataManager::NormalEquipInfoDict.emplace();
    (*GameDataManager::NormalEquipInfoDict)[101] = base;
    (*GameDataManager::NormalEquipInfoDict)[102] = other;

    EquipInfo evolved;
    evolved.ID = 201;
    // The lookup goes from the given id to its table row and compares that row's addEvolvedWeapon
    // with this record's ID, here 201. Id 999 has no row and gives false.
    EXPECT_TRUE(evolved.IsEvoWeaponOf(101));
    EXPECT_FALSE(evolved.IsEvoWeaponOf(102));
    EXPECT_FALSE(evolved.IsEvoWeaponOf(999));
    // Resetting checks the case of an absent table and also keeps these rows from later tests.
    GameDataManager::NormalEquipInfoDict.reset();
    EXPECT_FALSE(evolved.IsEvoWeaponOf(101));
}

TEST_F(EquipInfoTest, NextLevelText) {
    EquipInfo weapon = WeaponRow();
    weapon.levels = std::make_shared<std::vector<EquipLevelInfo>>(3);
    (*weapon.levels)[0].interval = -200;
    (*weapon.levels)[0].amount = 1;
    (*weapon.levels)[1].repeatInterval = 50;
    (*weapon.levels)[2].power = -0.123f;
    (*weapon.levels)[2].weaponRegenPower = 0.015f;

    // Level n is described by step n - 1. An interval of -200 reads as a firing rate raised by 0.2
    // seconds.
    EXPECT_EQ(weapon.GetNextLevelDesc(1), "发射频率增加0.2秒。子弹发射数量增加1。");
    // The step for level 2 sets only repeatInterval, which has no text.
    EXPECT_EQ(weapon.GetNextLevelDesc(2), "");
    // The 12.3% power loss is shown as 13%, rounded away from zero, while regeneration keeps two
    // decimals.
    EXPECT_EQ(weapon.GetNextLevelDesc(3), "减少13%伤害。每秒恢复血量增加1.50%。");
    EXPECT_EQ(weapon.GetNextLevelDesc(0), "");
    EXPECT_EQ(weapon.GetNextLevelDesc(4), "");
    // Counted before the loop below, which asks for level 4 again.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Rifle: level is 4 next level not exist"), 1);

    // A label written again, in the order a level-up panel shows them, holds that level's text alone.
    std::string label = "a label left from an earlier panel";
    // Long texts are followed by shorter and empty ones, so leftovers from an earlier write would
    // show.
    for (const int level : {3, 1, 2, 3, 0, 1, 4}) {
        weapon.WriteNextLevelDesc(level, label);
        EXPECT_EQ(label, weapon.GetNextLevelDesc(level)) << level;
    }

    // A passive item's duration is a factor.
    EquipInfo item;
    item.levels = std::make_shared<std::vector<EquipLevelInfo>>(1);
    (*item.levels)[0].duration = 0.1f;
    EXPECT_EQ(item.GetNextLevelDesc(1), "子弹持续时间提升10%。");
}

TEST_F(EquipInfoTest, NextLevelTextIsTranslated) {
    // The key is the template with its placeholders, not the finished sentence. The word put into
    // {0} is looked up separately, so both entries are needed.
    GameDataManager::texts =
        GameDataManager::TranslationTable{{"子弹发射数量{0}{1}。", {"Bullets {0} by {1}. "}}, {"增加", {"up"}}};
    GameDataManager::CurrentLanguage = GameLanguage::EN;
    EquipInfo weapon;
    weapon.levels = std::make_shared<std::vector<EquipLevelInfo>>(1);
    (*weapon.levels)[0].amount = 2;
    EXPECT_EQ(weapon.GetNextLevelDesc(1), "Bullets up by 2. ");
    // Texts and language are static, and the Chinese texts expected elsewhere depend on their
    // being restored. EXPECT carries on after a failure, so these lines still run.
    GameDataManager::texts.reset();
    GameDataManager::CurrentLanguage = GameLanguage::CN;
}

}  // namespace
