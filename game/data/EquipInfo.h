#pragma once
// The one record type of everything a battle actor can hold or learn: weapons, passive items, enemy,
// tower and defense skills, souls, mounts and talents. A record describes level 1 (a talent: level 0)
// in its own fields; each entry of `levels` is what the next level adds. Table rows are never raised:
// holders take a Clone, which shares `levels` with the row but owns its id lists.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/flow/SurvivalRewardInfo.h"
#include "game/data/EquipLevelInfo.h"
#include "game/data/EquipType.h"
#include "game/data/EquipUnlockType.h"
#include "game/data/JsonRecord.h"
#include "game/data/SkillGroup.h"
#include "game/data/TroopType.h"

class EquipInfluenceData;

class EquipInfo {
public:
    // Identity, text and classification.
    int ID = 0;
    int level = 0;
    std::string name;
    std::string description;
    std::string tips;
    std::string texture;
    EquipType weaponType = EquipType::Equip;
    int rarity = 0;
    int isLocked = 0;
    bool NoShowInLib = false;
    SkillGroup Group = SkillGroup::Player;
    std::shared_ptr<std::vector<EquipLevelInfo>> levels;

    // Unlocking.
    EquipUnlockType UnlockType = EquipUnlockType::Quest;
    int UnlockLevel = 0;
    int UnlockADTimes = 0;
    int UnlockPrice = 0;

    // Firing and bullets.
    int interval = 0;
    int repeatInterval = 0;
    float power = 0;
    float area = 0;
    float speed = 0;
    int amount = 0;
    int amountPower = 0;
    int penetrating = 0;
    float knockback = 0;
    float critChance = 0;
    float critMul = 0;
    int poolLimit = 0;
    int hitsWalls = 0;
    float duration = 0;
    int hitBoxDelay = 0;
    bool intervalDependsOnDuration = false;
    float chance = 0;
    int charges = 0;
    int shieldInvulTime = 0;
    int clampDamage = 0;
    int clipCount = 0;
    float reloadTime = 0;
    float reloadPower = 0;
    bool fireFirst = false;
    std::string fireAnimKey;
    std::string prefabName;
    float volume = 0;
    float baseSpeed = 0;
    float baseTurnSpeed = 0;
    float AttackInterval = 0;
    float AttackRadius = 0;
    float SearchRadius = 0;
    bool Sprint = false;
    bool Teleport = false;
    std::optional<std::vector<int>> SummonIds;
    int agentId = 0;
    int durability = 0;
    bool IsAutoFire = false;
    bool IsClearArea = false;
    float StartTime = 0;
    float StopTime = 0;
    bool IsSendAttackEvent = false;
    float HitFirstDamageFactor = 0;

    // Stat modifiers of passive items.
    float maxHp = 0;
    float cooldown = 0;
    float luck = 0;
    float curse = 0;
    float regen = 0;
    float weaponRegen = 0;
    float weaponRegenPower = 0;
    float magnet = 0;
    float greed = 0;
    float growth = 0;
    float moveSpeed = 0;
    int revivals = 0;
    int armor = 0;

    // Evolution, merging and progression.
    int addEvolvedWeapon = 0;
    std::optional<std::vector<int>> WeaponIds;
    int MergeEquipId = 0;
    std::optional<std::vector<int>> MergeEquipIds;
    int exp = 0;
    int baseUpgradePrice = 0;
    int levelUpFactor = 0;
    int maxLeveCount = 0;

    // Triggers, buffs and defense use.
    std::optional<std::vector<int>> TriggerIds;
    std::optional<std::vector<int>> BuffIds;
    std::optional<std::vector<int>> SkillBuffIds;
    TroopType LimitType = TroopType::None;
    std::optional<std::vector<int>> LimitIds;
    bool IsOneTimeReward = false;
    std::optional<std::vector<std::shared_ptr<SurvivalRewardInfo>>> Rewards;

    // Set on an actor's copy, never read from a table.
    bool IsFirstSelectedPassiveSkill = false;
    bool IsLastSelectedPassiveSkill = false;

    std::string RealName() const;
    std::string RealDesc() const;
    std::string RealTips() const;
    // The step count plus 1, or 1 without a list.
    int MaxLevel() const;

    // Every member copied except the run-time flags; `levels` is shared, the lists are new.
    EquipInfo Clone() const;
    void Clear();

    // Called for each step a raise passes, after the step was added to the record; the holder applies
    // the step's stats, triggers and buffs to its actor there.
    using LevelStepHandler = std::function<void(const EquipLevelInfo& step)>;
    // Raises a weapon or passive item towards `toLevel`; true when the level rose.
    bool UpdateWeaponLevel(int toLevel, const LevelStepHandler& onStep = nullptr);
    // Raises a talent; true when the level rose and the record is a passive item.
    bool UpdateTalentLevel(int toLevel);
    void ApplyLevelData(const EquipLevelInfo& levelInfo);
    // As ApplyLevelData, without the id lists.
    void ApplyWeaponData(const EquipInfo& levelInfo);
    // Adds an equipment influence's weapon figures; nothing without one.
    void ApplyEquipBuffData(const EquipInfluenceData* equipBuff);

    bool IsWeaponUpgradeable() const;
    bool IsTalentUpgradeable() const;
    bool IsSoulUpgradeable() const;
    // The talent maximum: the step count, or `level` without a list.
    int GetMaxLevel() const;
    // `talentBuyTimes`: the player's count of talent purchases.
    int GetTalentUpgradeCost(int total, int talentBuyTimes) const;
    // The translated sentences of the step from `currentLevel` to the next; empty when there is none.
    std::string GetNextLevelDesc(int currentLevel) const;
    // The same written over `text`, whose room a kept label reuses.
    void WriteNextLevelDesc(int currentLevel, std::string& text) const;
    bool IsPreferenceWeapon(int id) const;
    // The weapon table's record `id` evolves into this one.
    bool IsEvoWeaponOf(int id) const;

private:
    template <class Step>
    void AddValues(const Step& step);
};
SC_JSON_RECORD(EquipInfo, ID, level, name, description, tips, texture, weaponType, rarity, isLocked, NoShowInLib,
               Group, levels, UnlockType, UnlockLevel, UnlockADTimes, UnlockPrice, interval, repeatInterval, power,
               area, speed, amount, amountPower, penetrating, knockback, critChance, critMul, poolLimit, hitsWalls,
               duration, hitBoxDelay, intervalDependsOnDuration, chance, charges, shieldInvulTime, clampDamage,
               clipCount, reloadTime, reloadPower, fireFirst, fireAnimKey, prefabName, volume, baseSpeed,
               baseTurnSpeed, AttackInterval, AttackRadius, SearchRadius, Sprint, Teleport, SummonIds, agentId,
               durability, IsAutoFire, IsClearArea, StartTime, StopTime, IsSendAttackEvent, HitFirstDamageFactor,
               maxHp, cooldown, luck, curse, regen, weaponRegen, weaponRegenPower, magnet, greed, growth, moveSpeed,
               revivals, armor, addEvolvedWeapon, WeaponIds, MergeEquipId, MergeEquipIds, exp, baseUpgradePrice,
               levelUpFactor, maxLeveCount, TriggerIds, BuffIds, SkillBuffIds, LimitType, LimitIds, IsOneTimeReward,
               Rewards)
