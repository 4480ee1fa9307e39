/*
 * Raises equipment records level by level, prices and describes the raises, and answers questions
 * about evolution. A raise clamps the wanted level, then adds each passed entry of `levels` to the
 * record's own fields, so the fields hold running totals and nothing here subtracts a step again.
 * Weapons and talents index that list differently: a weapon at level n takes entry n - 1 next, a
 * talent entry n. The list is shared with the table row and is only read here, while the totals
 * and id lists belong to the record.
 */
#include "game/data/EquipInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/Debug.h"
#include "game/battle/actor/EquipInfluenceData.h"
#include "game/core/Format.h"
#include "game/core/MathUtils.h"
#include "game/core/Saturating.h"
#include "game/data/GameDataManager.h"
#include "game/data/Localisation.h"

namespace {

void AppendIds(std::optional<std::vector<int>>& target, const std::optional<IdList>& source) {
    // An absent source leaves the target as it was, absent included. Ids are appended without a
    // check for duplicates.
    if (!source) return;
    if (!target) target.emplace();
    target->insert(target->end(), source->begin(), source->end());
}

// One sentence of a step's description, appended: the translated format with the translated word and the value.
void Sentence(std::string& out, const char* format, const char* word, const std::string& value) {
    AppendFormat(out, Localisation::TextView(format), Localisation::TextView(word), value);
}

}  // namespace

std::string EquipInfo::RealName() const { return GameDataManager::GetText(name); }
std::string EquipInfo::RealDesc() const { return GameDataManager::GetText(description); }
std::string EquipInfo::RealTips() const { return GameDataManager::GetText(tips); }

// Level 1 is the record itself, so four steps lead to level 5.
int EquipInfo::MaxLevel() const { return levels ? static_cast<int>(levels->size()) + 1 : 1; }

EquipInfo EquipInfo::Clone() const {
    // The memberwise copy duplicates the id lists, but the entries of Rewards are shared pointers,
    // so both records point at the same reward objects.
    EquipInfo copy = *this;
    copy.IsFirstSelectedPassiveSkill = false;
    copy.IsLastSelectedPassiveSkill = false;
    return copy;
}

// Builds a default record and moves it over this one, so a member not carried across below falls
// back to its default. The level becomes 1, not the default 0.
void EquipInfo::Clear() {
    EquipInfo fresh;
    fresh.level = 1;
    // Emptying the shared step list in place would empty the table row's steps.
    if (levels) fresh.levels = std::make_shared<std::vector<EquipLevelInfo>>();
    // A list that was present stays present but empty, and one that was absent stays absent.
    // Moving the emptied vector also keeps its allocated room for later ids.
    auto keepEmptied = [](auto& from, auto& to) {
        if (!from) return;
        from->clear();
        to = std::move(from);
    };
    keepEmptied(WeaponIds, fresh.WeaponIds);
    keepEmptied(SummonIds, fresh.SummonIds);
    keepEmptied(TriggerIds, fresh.TriggerIds);
    keepEmptied(BuffIds, fresh.BuffIds);
    keepEmptied(SkillBuffIds, fresh.SkillBuffIds);
    keepEmptied(MergeEquipIds, fresh.MergeEquipIds);
    keepEmptied(LimitIds, fresh.LimitIds);
    keepEmptied(Rewards, fresh.Rewards);
    fresh.IsFirstSelectedPassiveSkill = IsFirstSelectedPassiveSkill;
    fresh.IsLastSelectedPassiveSkill = IsLastSelectedPassiveSkill;
    *this = std::move(fresh);
}

namespace {

// Table values summed over many levels: an integer holds at its end rather than wrap.
template <class T, class U>
void Add(T& total, U step) {
    if constexpr (std::is_integral_v<T> && std::is_integral_v<U>) {
        total = SaturatingAdd(total, static_cast<T>(step));
    } else if constexpr (std::is_integral_v<T>) {
        // An integer total with a fractional step is summed in double, so the step is not cut to
        // an integer before the addition.
        total = SaturatingCast<T>(static_cast<double>(total) + static_cast<double>(step));
    } else {
        total += step;
    }
}

}  // namespace

// Works on any type with these member names, here a level step or a whole EquipInfo. A figure
// missing from the list, such as knockback or amountPower, is not changed by a raise.
template <class Step>
void EquipInfo::AddValues(const Step& step) {
    Add(interval, step.interval);
    Add(repeatInterval, step.repeatInterval);
    Add(power, step.power);
    Add(area, step.area);
    Add(speed, step.speed);
    Add(amount, step.amount);
    Add(penetrating, step.penetrating);
    Add(duration, step.duration);
    Add(chance, step.chance);
    Add(charges, step.charges);
    Add(maxHp, step.maxHp);
    Add(cooldown, step.cooldown);
    Add(luck, step.luck);
    Add(curse, step.curse);
    Add(weaponRegen, step.weaponRegen);
    Add(weaponRegenPower, step.weaponRegenPower);
    Add(regen, step.regen);
    Add(magnet, step.magnet);
    Add(revivals, step.revivals);
    Add(greed, step.greed);
    Add(growth, step.growth);
    Add(moveSpeed, step.moveSpeed);
    Add(armor, step.armor);
    Add(clampDamage, step.clampDamage);
    Add(clipCount, step.clipCount);
    Add(reloadPower, step.reloadPower);
    Add(reloadTime, step.reloadTime);
    Add(critChance, step.critChance);
    Add(critMul, step.critMul);
    // Replaced rather than summed: the last step applied decides the prefab.
    prefabName = step.prefabName;
}

// Leaves `level` alone; the raising methods set it after their loop. Applying the same step twice
// counts its figures and ids twice.
void EquipInfo::ApplyLevelData(const EquipLevelInfo& levelInfo) {
    AddValues(levelInfo);
    AppendIds(TriggerIds, levelInfo.triggerIds);
    AppendIds(BuffIds, levelInfo.buffIds);
    AppendIds(SkillBuffIds, levelInfo.skillBuffIds);
}

void EquipInfo::ApplyWeaponData(const EquipInfo& levelInfo) { AddValues(levelInfo); }

// Adds on every call and keeps no note of what was added, so a repeated call stacks. Within this
// class, amountPower and HitFirstDamageFactor grow only here.
void EquipInfo::ApplyEquipBuffData(const EquipInfluenceData* equipBuff) {
    if (!equipBuff) return;
    Add(area, equipBuff->Area);
    Add(amount, equipBuff->Amount);
    Add(amountPower, equipBuff->AmountPower);
    Add(cooldown, equipBuff->CoolDown);
    Add(reloadPower, equipBuff->ReloadPower);
    Add(reloadTime, equipBuff->ReloadTime);
    Add(HitFirstDamageFactor, equipBuff->HitFirstDamageFactor);
}

// With four steps, a record at level 1 asked for level 9 is clamped to 5, takes entries 0 to 3 and
// returns true. A wanted level below the present one changes nothing.
bool EquipInfo::UpdateWeaponLevel(int toLevel, const LevelStepHandler& onStep) {
    const int entryLevel = level;
    // Without a list the present level is the ceiling, so the loop below never runs and `levels`
    // is not dereferenced.
    const int upper = levels ? MaxLevel() : level;
    int target = toLevel;
    if (target < level) {
        target = level;
    } else if (target > upper) {
        target = upper;
    }
    // Routine detail of every raise: a developer's trace, not a warning. Written over a kept line (one
    // a thread), so that a raise in battle allocates nothing for it.
    thread_local std::string line;
    const std::string_view shownName = Localisation::TextView(name);
    FormatInto(line, "{0}: level is {1} : to level {2}", shownName, level, target);
    engine::Debug::LogDebug(line);
    for (int stepLevel = level; stepLevel < target; ++stepLevel) {
        // A record below level 1 has no step for level 0; the raise goes on from level 1.
        if (stepLevel < 1) continue;
        // Entry 0 leads from level 1 to level 2, hence the offset of one.
        const EquipLevelInfo& step = (*levels)[stepLevel - 1];
        FormatInto(line, "{0} apple : to level {1}", shownName, stepLevel);
        engine::Debug::LogDebug(line);
        ApplyLevelData(step);
        // The handler sees the record with this step already added, but `level` still has its
        // value from before the raise.
        if (onStep) onStep(step);
    }
    level = target;
    // Compares levels, not steps: going from 0 to 1 applies no step and still returns true.
    return target > entryLevel;
}

// A talent starts at level 0, so the step count itself is the ceiling. From level 0 to 2 it takes
// entries 0 and 1.
bool EquipInfo::UpdateTalentLevel(int toLevel) {
    const int upper = levels ? static_cast<int>(levels->size()) : level;
    int target = toLevel;
    if (target < level) {
        target = level;
    } else if (target > upper) {
        target = upper;
    }
    // Also ends the call for a record without a list. The target can lie below `level` when the
    // record stands above its step count: level 7 with five steps, asked for 8, is set to 5.
    if (target <= level) {
        level = target;
        return false;
    }
    for (int stepLevel = std::max(level, 0); stepLevel < target; ++stepLevel) ApplyLevelData((*levels)[stepLevel]);
    level = target;
    // Talents of other types are raised as well but return false, so false does not mean that the
    // level stayed.
    return weaponType == EquipType::Equip;
}

// The same as being below MaxLevel(): with four steps, level 4 can still rise and level 5 cannot.
bool EquipInfo::IsWeaponUpgradeable() const { return levels && static_cast<int>(levels->size()) >= level; }

// Stricter than the weapon test by one level: with four steps, a talent at level 4 is finished, as
// there is no entry 4.
bool EquipInfo::IsTalentUpgradeable() const { return levels && level < static_cast<int>(levels->size()); }

// The limit is maxLeveCount, not the list's length; the list only has to exist. With a limit of
// 10, level 10 passes and level 11 does not.
bool EquipInfo::IsSoulUpgradeable() const { return levels && level - 1 < maxLeveCount; }

int EquipInfo::GetMaxLevel() const { return levels ? static_cast<int>(levels->size()) : level; }

// The base price times (total + 1), raised by a tenth for each purchase and rounded up. Base 15,
// total 2 and 5 purchases give 45 * 1.5 = 67.5, so 68. The integer steps saturate instead of
// overflowing.
int EquipInfo::GetTalentUpgradeCost(int total, int talentBuyTimes) const {
    const int price = SaturatingMul(baseUpgradePrice, SaturatingAdd(total, 1));
    return SaturatingCast<int>(std::ceil((talentBuyTimes * 0.1f + 1.0f) * static_cast<float>(price)));
}

std::string EquipInfo::GetNextLevelDesc(int currentLevel) const {
    std::string text;
    WriteNextLevelDesc(currentLevel, text);
    return text;
}

void EquipInfo::WriteNextLevelDesc(int currentLevel, std::string& text) const {
    // Cleared before the checks, so an early return leaves an empty text and not the previous one.
    text.clear();
    const int count = levels ? static_cast<int>(levels->size()) : 0;
    // Counts levels as weapons do: with four steps, level 4 reads entry 3 and level 5 has nothing
    // to show. Without a list the count is 0, so any level from 1 up ends here.
    if (currentLevel > count) {
        engine::Debug::LogWarning(RealName() + ": level is " + std::to_string(currentLevel) +
                                  " next level not exist");
        return;
    }
    // Level 0 or below would index before the first entry. Past this line the list exists and the
    // index is in range.
    if (currentLevel < 1) return;
    const EquipLevelInfo& step = (*levels)[currentLevel - 1];

    // The wording carries the sign, so the number helpers below, apart from fixedTwo, drop it.
    // Figures of 0 are skipped before the call, which leaves the second word for decreases.
    auto up = [](float v, const char* positive, const char* otherwise) { return v > 0 ? positive : otherwise; };
    auto percent = [](float v) { return MathUtils::ToPercentString(std::fabs(v)); };
    auto seconds = [](float v) { return Format("{0}", std::fabs(v) * MathUtils::MillsecondToSecond); };
    auto fixedTwo = [](float v) { return Format("{0:F2}", v); };
    auto countText = [](int v) { return std::to_string(std::abs(v)); };
    auto countWord = [](int v) { return v > 0 ? "增加" : "减少"; };

    // The sign is turned round: a negative step shortens the interval, which reads as a higher
    // firing rate. Cooldown below does the same.
    if (step.interval != 0) {
        Sentence(text, "发射频率{0}{1}秒。", step.interval < 0 ? "增加" : "减少",
                         seconds(static_cast<float>(step.interval)));
    }
    if (step.power != 0) Sentence(text, "{0}{1}伤害。", up(step.power, "增加", "减少"), percent(step.power));
    if (step.area != 0) Sentence(text, "子弹的攻击范围{0}{1}。", up(step.area, "增加", "减少"), percent(step.area));
    if (step.speed != 0) Sentence(text, "子弹飞行速度{0}{1}。", up(step.speed, "提升", "降低"), percent(step.speed));
    if (step.amount != 0) Sentence(text, "子弹发射数量{0}{1}。", countWord(step.amount), countText(step.amount));
    if (step.penetrating != 0) {
        Sentence(text, "子弹穿透次数{0}{1}。", countWord(step.penetrating), countText(step.penetrating));
    }
    // For weapons and super weapons the duration is a time, shown in seconds; for other types it
    // is shown as a percentage.
    if (step.duration != 0) {
        if (weaponType == EquipType::Weapon || weaponType == EquipType::SuperWeapon) {
            Sentence(text, "子弹持续时间{0}{1}秒。", up(step.duration, "增加", "减少"), seconds(step.duration));
        } else {
            Sentence(text, "子弹持续时间{0}{1}。", up(step.duration, "提升", "降低"), percent(step.duration));
        }
    }
    // This sentence has no word for more or less, so it bypasses Sentence and passes the
    // percentage alone.
    if (step.chance != 0) AppendFormat(text, Localisation::TextView("道具{0}概率不会消失。"), percent(step.chance));
    if (step.charges != 0) Sentence(text, "免疫伤害次数{0}{1}。", countWord(step.charges), countText(step.charges));
    if (step.maxHp != 0) Sentence(text, "血量上限{0}{1}。", up(step.maxHp, "增加", "减少"), percent(step.maxHp));
    if (step.cooldown != 0) {
        Sentence(text, "发射速度{0}{1}。", step.cooldown < 0 ? "增加" : "减少", percent(step.cooldown));
    }
    if (step.luck != 0) Sentence(text, "幸运值{0}{1}。", up(step.luck, "增加", "减少"), percent(step.luck));
    if (step.curse != 0) Sentence(text, "天命{0}{1}。", up(step.curse, "增加", "减少"), percent(step.curse));
    if (step.regen != 0) {
        Sentence(text, "每秒恢复血量{0}{1}。", up(step.regen, "增加", "减少"), fixedTwo(std::fabs(step.regen)));
    }
    if (step.weaponRegen != 0) {
        Sentence(text, "每秒恢复血量{0}{1}。", up(step.weaponRegen, "增加", "减少"),
                         fixedTwo(std::fabs(step.weaponRegen)));
    }
    // Held as a fraction, unlike the flat weaponRegen above: 0.05 is shown as 5.00%. The sentence
    // is the same, so only the percent sign tells them apart.
    if (step.weaponRegenPower != 0) {
        Sentence(text, "每秒恢复血量{0}{1}。", up(step.weaponRegenPower, "增加", "减少"),
                         fixedTwo(std::fabs(step.weaponRegenPower) * 100.0f) + "%");
    }
    if (step.magnet != 0) Sentence(text, "拾取范围{0}{1}。", up(step.magnet, "增加", "减少"), percent(step.magnet));
    if (step.revivals != 0) Sentence(text, "{0}{1}次复活能力。", countWord(step.revivals), countText(step.revivals));
    if (step.greed != 0) Sentence(text, "获得金币{0}{1}。", up(step.greed, "增加", "减少"), percent(step.greed));
    if (step.growth != 0) Sentence(text, "获得经验{0}{1}。", up(step.growth, "增加", "减少"), percent(step.growth));
    if (step.moveSpeed != 0) {
        Sentence(text, "移动速度{0}{1}。", up(step.moveSpeed, "增加", "减少"), percent(step.moveSpeed));
    }
    if (step.armor != 0) Sentence(text, "受到伤害{0}{1}。", countWord(step.armor), countText(step.armor));
    if (step.clipCount != 0) Sentence(text, "弹夹容量{0}{1}。", countWord(step.clipCount), countText(step.clipCount));
    if (step.reloadPower != 0) {
        Sentence(text, "装弹时间{0}{1}。", up(step.reloadPower, "增加", "减少"), percent(step.reloadPower));
    }
    // Shares its sentence with reloadPower, but shows the plain number instead of a percentage. A
    // step with both figures yields both sentences.
    if (step.reloadTime != 0) {
        Sentence(text, "装弹时间{0}{1}。", up(step.reloadTime, "增加", "减少"), Format("{0}", std::fabs(step.reloadTime)));
    }
    if (step.critChance != 0) {
        Sentence(text, "暴击率{0}{1}。", up(step.critChance, "增加", "减少"), percent(step.critChance));
    }
    if (step.critMul != 0) Sentence(text, "暴击伤害{0}{1}。", up(step.critMul, "增加", "减少"), percent(step.critMul));
}

// Either link is enough: an id in WeaponIds or the id this record evolves into.
bool EquipInfo::IsPreferenceWeapon(int id) const {
    return (WeaponIds && std::find(WeaponIds->begin(), WeaponIds->end(), id) != WeaponIds->end()) ||
           id == addEvolvedWeapon;
}

bool EquipInfo::IsEvoWeaponOf(int id) const {
    // The link is stored on the source, so the row of `id` is looked up, not this record's own. If
    // that row names 12 as its evolution, the record with ID 12 answers true; no row found means
    // false.
    auto source = GameDataManager::GetEquipInfo(id);
    return source && source->addEvolvedWeapon == ID;
}
