/*
 * Adds the figures of equipment, skills, souls, mounts, talents and artifacts to a stat block, and
 * works out an enemy's health and attack at spawn. Additions accumulate in place, so applying the
 * same source twice counts it twice. Enemy growth runs in stages: the map level and its category
 * factors come first, then the wave multiplier on top. The map and wave inputs arrive as small
 * structs, and CurrentEnemyWave fills the wave one from the running battle.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/base/Debug.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/MapGrowFactor.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"

namespace {

// Integer stat fields and growth results are 32-bit; sums and products are taken wider and held to
// the int range, so huge tunables or levels saturate instead of wrapping.
int ClampToInt(double value) {
    // clamp lets NaN through, and converting NaN to int is undefined.
    if (std::isnan(value)) return 0;
    // A double holds both int limits exactly, so the clamped value always fits the cast.
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, lo, hi));
}

void AddInt(int& field, std::int64_t add) { field = ClampToInt(static_cast<double>(field) + static_cast<double>(add)); }

// Floats added to integer fields are rounded down first.
void AddFloored(int& field, float add) {
    // Skipping NaN keeps the field as it was; passing it on would make ClampToInt reset the field
    // to 0.
    if (std::isnan(add)) return;
    // Rounding goes towards minus infinity: 1.9 adds 1, but -0.5 takes away 1.
    field = ClampToInt(static_cast<double>(field) + std::floor(static_cast<double>(add)));
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Instantiated for both EquipLevelInfo and EquipInfo, so a figure added here must exist under the
// same name in each.
template <class Source>
void ApplyLevelFigures(StatsInfo& stats, const Source& info, float f) {
    // A level's maxHp and moveSpeed raise the proportional fields.
    stats.maxHpPower += f * info.maxHp;
    stats.regen += f * info.regen;
    stats.moveSpeedPower += f * info.moveSpeed;
    // The factor applies before rounding: an amount of 3 at factor 0.5 adds 1, and an amount of 1
    // adds 0. Each call rounds on its own, so two such halves do not add up to a whole.
    AddFloored(stats.amount, f * static_cast<float>(info.amount));
    stats.power += f * info.power;
    AddFloored(stats.armor, f * static_cast<float>(info.armor));
    stats.area += f * info.area;
    stats.speed += f * info.speed;
    stats.duration += f * info.duration;
    stats.cooldown += f * info.cooldown;
    stats.luck += f * info.luck;
    stats.magnet += f * info.magnet;
    AddFloored(stats.revivals, f * static_cast<float>(info.revivals));
    stats.growth += f * info.growth;
    stats.greed += f * info.greed;
    stats.curse += f * info.curse;
    AddFloored(stats.clipCount, f * static_cast<float>(info.clipCount));
    stats.reloadPower += f * info.reloadPower;
    stats.reloadTime += f * info.reloadTime;
    stats.critChance += f * info.critChance;
    stats.critMul += f * info.critMul;
}

// The figures souls and mounts share.
void ApplyCarriedFigures(StatsInfo& stats, const EquipInfo& info) {
    // No factor is applied here. Health is left to the callers because a soul's is flat and a
    // mount's is proportional.
    stats.moveSpeedPower += info.moveSpeed;
    AddInt(stats.amount, info.amount);
    stats.power += info.power;
    AddInt(stats.armor, info.armor);
    stats.area += info.area;
    stats.speed += info.speed;
    stats.cooldown += info.cooldown;
    stats.luck += info.luck;
    stats.magnet += info.magnet;
    AddInt(stats.revivals, info.revivals);
    stats.growth += info.growth;
    stats.greed += info.greed;
    stats.curse += info.curse;
    stats.critChance += info.critChance;
    stats.critMul += info.critMul;
}

// 1-based position of the map in the list; 0 when it is not there.
template <class List>
int MapLevelInList(const List& maps, const BigMapInfo* map) {
    for (std::size_t i = 0; i < maps.size(); ++i) {
        // Compares addresses, not ids, so the battle's map must be the very record the list holds;
        // a copy of it counts as missing.
        if (map && &*maps[i] == map) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Every spawn of a battle asks again, so a map is reported once in a row. Kept by id: a record's
// address can be reused by another map after the tables reload.
void WarnMapNotListed(const AgentUtils::MapLevelSource& source) {
    // Empty at first, so even the id 0 used for a null map gets its first warning. Going from map
    // A to B and back to A warns three times, as just the last id is remembered.
    static std::optional<int> warnedMapId;
    const int mapId = source.Map ? source.Map->Id : 0;
    if (warnedMapId == mapId) return;
    warnedMapId = mapId;
    engine::Debug::LogWarning("Map " + std::to_string(mapId) +
                              " is not in the map list of category " +
                              std::to_string(static_cast<int>(source.CurrentMapCategory)) +
                              "; its enemies grow as on level 1");
}

}  // namespace

// With passive factors of 0.1 and 0.2 and an additional 0.5, the hero gets 1.8 and any other actor
// 0.5. An additional factor of 0 therefore still gives the hero the full figures, but gives others
// nothing.
float AgentUtils::SkillLevelFactor(bool isPlayer, float additionalFactor) {
    if (!isPlayer) return additionalFactor;
    float f = 1;
    if (GameWorld* world = GameWorld::Instance()) {
        f += world->EquipProperty.PassiveSkillFactor;
        f += world->ArtifactProperty.PassiveSkillFactor;
    }
    return f + additionalFactor;
}

void AgentUtils::ApplyToStats(StatsInfo& stats, bool isPlayer, const EquipLevelInfo& info, float additionalFactor) {
    ApplyLevelFigures(stats, info, SkillLevelFactor(isPlayer, additionalFactor));
}

void AgentUtils::ApplyToStats(StatsInfo& stats, bool isPlayer, const EquipInfo& info, float additionalFactor) {
    ApplyLevelFigures(stats, info, SkillLevelFactor(isPlayer, additionalFactor));
}

void AgentUtils::ApplySoulToStats(StatsInfo& stats, int& exp, const EquipInfo& info) {
    // Flat health goes into an integer field, so a fraction in the record is dropped: 10.7 adds
    // 10.
    AddFloored(stats.maxHp, info.maxHp);
    stats.regen += info.regen;
    stats.duration += info.duration;
    AddInt(stats.clipCount, info.clipCount);
    stats.reloadPower += info.reloadPower;
    stats.reloadTime += info.reloadTime;
    ApplyCarriedFigures(stats, info);
    AddInt(exp, info.exp);
}

void AgentUtils::ApplyMountToStats(StatsInfo& stats, int& exp, const EquipInfo& info) {
    // A maxHp of 0.2 raises health by 20% of the base, since the growth formula multiplies by
    // maxHpPower + 1. The record's regen, duration, clip and reload figures are not taken from a
    // mount.
    stats.maxHpPower += info.maxHp;
    ApplyCarriedFigures(stats, info);
    AddInt(exp, info.exp);
}

void AgentUtils::AddTalentPropertyToStats(StatsInfo& stats, const TalentInfluenceData& talent) {
    // The flat speed and its proportional part go to separate fields and are not combined here.
    stats.moveSpeed += talent.MoveSpeed;
    stats.moveSpeedPower += talent.MoveSpeedPercent;
    stats.cooldown += talent.CoolDown;
    stats.area += talent.BulletScale;
    stats.speed += talent.BulletSpeed;
    AddInt(stats.armor, talent.DamageReduceAbs);
    stats.growth += talent.ExpPercent;
    stats.regenPower += talent.RecoverHpFactor;
    stats.magnet += talent.MagnetFactor;
    stats.critChance += talent.CritRate;
    stats.critMul += talent.CritPower;
}

void AgentUtils::AddEquipPropertyToStats(StatsInfo& stats, const EquipInfluenceData& equip) {
    stats.moveSpeed += equip.MoveSpeed;
    stats.moveSpeedPower += equip.MoveSpeedPercent;
    stats.cooldown += equip.CoolDown;
    stats.area += equip.Area;
    AddInt(stats.revivals, equip.Revivals);
    // The largest share wins instead of a sum: 0.3 and 0.5 leave 0.5, whatever the order of the
    // sources. The result is held to 0..1.
    stats.revivalHpPower = Clamp01(std::max(stats.revivalHpPower, equip.RevivalHpPower));
    stats.critChance += equip.CritRate;
    stats.critMul += equip.CritPower;
    stats.weaponRegenPower += equip.WeaponRegenPower;
}

// Most parameters are adjacent floats, so swapped arguments still compile; keep call sites in
// exactly this order. Armour comes as a float here and is rounded down, unlike the integer counts.
void AgentUtils::AddArtifactPropertyToStats(StatsInfo& stats, float moveSpeed, float moveSpeedPower, float cooldown,
                                            float area, float speed, float armor, float growth, float regenPower,
                                            float magnet, float critChance, float critMul, int revivals,
                                            float revivalHpPower, float weaponRegenPower, float reloadTime,
                                            float reloadPower, int amount, int amountPower) {
    stats.moveSpeed += moveSpeed;
    stats.moveSpeedPower += moveSpeedPower;
    stats.cooldown += cooldown;
    stats.area += area;
    stats.speed += speed;
    AddFloored(stats.armor, armor);
    stats.growth += growth;
    stats.regenPower += regenPower;
    stats.magnet += magnet;
    stats.critChance += critChance;
    stats.critMul += critMul;
    AddInt(stats.revivals, revivals);
    stats.revivalHpPower = Clamp01(std::max(stats.revivalHpPower, revivalHpPower));
    stats.weaponRegenPower += weaponRegenPower;
    stats.reloadTime += reloadTime;
    stats.reloadPower += reloadPower;
    AddInt(stats.amount, amount);
    AddInt(stats.amountPower, amountPower);
}

float AgentUtils::CalculateInitialHealth(float B, int Le) { return static_cast<float>(Le) * B; }

float AgentUtils::CalculateWaveHealth(float B1, int L, float G, int W) {
    // The section is a server-set tunable; 0 would divide by zero.
    const float section = static_cast<float>(std::max(W, 1));
    // Wave 1 gives 0 steps and so plain B1. With W = 10, wave 6 gives 1 step and wave 7 gives
    // ceil(1.2) = 2; at G = 0.1 wave 7 has (7 × 0.1 × 2 + 1) = 2.4 times B1.
    const float steps = std::ceil(2.0f * static_cast<float>(L - 1) / section);
    return (static_cast<float>(L) * G * steps + 1.0f) * B1;
}

int AgentUtils::CalculateInitialAttack(int Ab, int Le) {
    // Widening one operand first makes the product 64-bit, so it cannot overflow before it is
    // clamped.
    return ClampToInt(static_cast<double>(static_cast<std::int64_t>(Ab) * Le));
}

int AgentUtils::CalculateWaveAttack(int A1, int L, float G) {
    // Wave 1 leaves the attack unchanged. An attack of 7 at wave 2 with G = 0.25 gives 8.75,
    // rounded down to 8.
    const float factor = static_cast<float>(L - 1) * G + 1.0f;
    return ClampToInt(std::floor(static_cast<double>(factor * static_cast<float>(A1))));
}

int AgentUtils::CalcMapLevelGrowFactor(float& enemyAttackLevelFactor, float& enemyHPLevelFactor,
                                       const MapLevelSource& source) {
    // Set before any return, so each early exit below leaves both outputs valid.
    enemyAttackLevelFactor = 1;
    enemyHPLevelFactor = 5;
    if (!source.HasMenu) return 1;

    int level = 1;
    switch (source.CurrentMapCategory) {
        case MapCategory::Challenge:
        case MapCategory::Hopeless: {
            const auto& maps = source.CurrentMapCategory == MapCategory::Challenge ? GameDataManager::ChallengeMapInfos
                                                                                   : GameDataManager::HopelessMapInfos;
            // A list that is not loaded is treated like a map that is not in it.
            level = maps ? MapLevelInList(*maps, source.Map) : 0;
            if (level == 0) {
                // Level 0 would multiply every enemy's health and attack by 0.
                WarnMapNotListed(source);
                level = 1;
            }
            break;
        }
        case MapCategory::Expedition:
            // The index counts from 0 and levels from 1, so index 0 is level 1.
            level = 1 + source.OpenBigMapIndex;
            break;
        case MapCategory::WeaponTrial:
        case MapCategory::BossParty:
        case MapCategory::WorldBoss:
        case MapCategory::Defense:
            level = 1;
            break;
        default:
            level = 1 + source.SelectedBigMapIndex;
            break;
    }

    // Without growth data for the category the level still counts; just the two factors stay at 1
    // and 5.
    if (!GameDataManager::MapGrowFactors) return level;
    const auto found = GameDataManager::MapGrowFactors->find(source.CurrentMapCategory);
    if (found == GameDataManager::MapGrowFactors->end() || !found->second) return level;

    const MapGrowFactor& grow = *found->second;
    // Level 1 reads entry 0. With three entries, level 5 asks for index 4 and gets entry 2, the
    // last one; a level below 1 reads entry 0.
    const std::size_t index = static_cast<std::size_t>(std::max(0, level - 1));
    // Each list is clamped by its own count; an empty list keeps the default.
    if (!grow.ATK.empty()) enemyAttackLevelFactor = grow.ATK[std::min(index, grow.ATK.size() - 1)];
    if (!grow.HP.empty()) enemyHPLevelFactor = grow.HP[std::min(index, grow.HP.size() - 1)];
    return level;
}

AgentUtils::EnemyWaveSource AgentUtils::CurrentEnemyWave() {
    EnemyWaveSource wave;
    wave.HPWaveFactor = StaticDatas::EnemyHPWaveFactor;
    if (GameWorld* world = GameWorld::Instance()) {
        // Added as a double, so a count at the int maximum saturates instead of overflowing.
        wave.Wave = ClampToInt(static_cast<double>(world->CurrentWaveCount) + 1);
        wave.HPWaveFactor = world->LastEnemyHPWaveFactor;
        if (world->Hyper) wave.HealthFactor = world->Hyper->EnemyHealth;
    }
    return wave;
}

AgentUtils::EnemyGrowth AgentUtils::CalculateEnemyGrowth(const TroopInfo& info, const StatsInfo& stats,
                                                         const EnemyWaveSource& wave, const MapLevelSource& map) {
    EnemyGrowth growth;
    float attackFactor = 1;
    float healthFactor = 5;
    growth.MapLevel = CalcMapLevelGrowFactor(attackFactor, healthFactor, map);

    // maxHpPower is a bonus on top of 1, so 0 means the troop's plain health. The actor's own
    // level multiplies here, apart from the map level applied next.
    const float baseHealth = wave.HealthFactor * (stats.maxHpPower + 1) * static_cast<float>(info.HP()) *
                             static_cast<float>(stats.level);
    // A base of 100 on map level 2 with a health factor of 5 becomes 100 × 2 × 5 = 1000, which is
    // also the result at wave 1.
    growth.MaxHealth =
        CalculateWaveHealth(CalculateInitialHealth(baseHealth, growth.MapLevel) * healthFactor, wave.Wave,
                            wave.HPWaveFactor, StaticDatas::EnemyHeadHPSection);
    // Rounding happens twice, before and after the wave growth. Attack 5 on map level 3 at factor
    // 1.5 is 22.5, held as 22; wave 2 with a wave factor of 0.1 makes 24.2, so 24. Merging the
    // steps would shift results.
    const float levelAttack = attackFactor * static_cast<float>(CalculateInitialAttack(info.Attack, growth.MapLevel));
    growth.Attack = CalculateWaveAttack(ClampToInt(std::floor(static_cast<double>(levelAttack))), wave.Wave,
                                        StaticDatas::EnemyAttackWaveFactor);
    return growth;
}
