#pragma once
// Static helpers of battle actors. So far the stat building and enemy growth: the routines add
// equipment levels, skills, souls, mounts, talents, equipment buffs and artifacts to an actor's own
// stat block, and compute an enemy's health and attack from its troop, the map level and the wave.
// They change nothing but the block they are given (and, for souls and mounts, the experience).

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/battle/actor/EquipInfluenceData.h"
#include "game/battle/actor/TalentInfluenceData.h"
#include "game/data/EquipInfo.h"
#include "game/data/EquipLevelInfo.h"
#include "game/data/MapCategory.h"
#include "game/data/StatsInfo.h"
#include "game/data/TroopInfo.h"

class Agent;
struct BigMapInfo;

class AgentUtils {
public:
    // Where the map level comes from: the menu root, the battle's map and the player's map record.
    struct MapLevelSource {
        // The menu root exists; without it the level is 1.
        bool HasMenu = false;
        MapCategory CurrentMapCategory = MapCategory::Main;
        // The battle's map; looked up in the challenge and hopeless lists.
        const BigMapInfo* Map = nullptr;
        int OpenBigMapIndex = 0;
        int SelectedBigMapIndex = 0;
    };

    // What an enemy's spawn figures grow with, besides the map level.
    struct EnemyWaveSource {
        // The battle's hyper-mode enemy health scale; 1 without one.
        float HealthFactor = 1;
        // The battle's wave count + 1; 1 outside a battle.
        int Wave = 1;
        // The battle's current HP wave factor; the tunable outside a battle.
        float HPWaveFactor = 0;
    };

    struct EnemyGrowth {
        int MapLevel = 0;
        float MaxHealth = 0;
        int Attack = 0;
    };

    // An equipment or skill level: the factor is additionalFactor, and for the hero 1 + the battle's
    // equipment and artifact passive skill factors + additionalFactor.
    static void ApplyToStats(StatsInfo& stats, bool isPlayer, const EquipLevelInfo& info, float additionalFactor);
    static void ApplyToStats(StatsInfo& stats, bool isPlayer, const EquipInfo& info, float additionalFactor);
    // The factor ApplyToStats uses.
    static float SkillLevelFactor(bool isPlayer, float additionalFactor);

    // A soul's figures at factor 1; its maxHp is flat health. Adds the record's exp to `exp`.
    static void ApplySoulToStats(StatsInfo& stats, int& exp, const EquipInfo& info);
    // A mount's figures at factor 1; its maxHp is a proportion. Adds the record's exp to `exp`.
    static void ApplyMountToStats(StatsInfo& stats, int& exp, const EquipInfo& info);

    static void AddTalentPropertyToStats(StatsInfo& stats, const TalentInfluenceData& talentInfluenceData);
    // Equipment, role, blessing and aura influences.
    static void AddEquipPropertyToStats(StatsInfo& stats, const EquipInfluenceData& equipInfluenceData);
    static void AddArtifactPropertyToStats(StatsInfo& stats, float moveSpeed, float moveSpeedPower, float cooldown,
                                           float area, float speed, float armor, float growth, float regenPower,
                                           float magnet, float critChance, float critMul, int revivals,
                                           float revivalHpPower, float weaponRegenPower, float reloadTime,
                                           float reloadPower, int amount, int amountPower);

    // Le × B.
    static float CalculateInitialHealth(float B, int Le);
    // (L × G × ceil(2 (L − 1) / W) + 1) × B1 for wave L: the multiplier steps every W / 2 waves.
    // A section W below 1 counts as 1.
    static float CalculateWaveHealth(float B1, int L, float G, int W);
    // Ab × Le, held to the int range.
    static int CalculateInitialAttack(int Ab, int Le);
    // floor(((L − 1) × G + 1) × A1), held to the int range.
    static int CalculateWaveAttack(int A1, int L, float G);

    // The map level, and the category's attack and health growth at that level (1 and 5 when the
    // category has none). A battle map missing from its category's list counts as level 1.
    static int CalcMapLevelGrowFactor(float& enemyAttackLevelFactor, float& enemyHPLevelFactor,
                                      const MapLevelSource& source);

    // The running battle's wave, HP wave factor and hyper-mode health scale; outside a battle wave 1,
    // the tunable StaticDatas::EnemyHPWaveFactor and 1.
    static EnemyWaveSource CurrentEnemyWave();

    // Health and attack of an enemy (not the hero's side, no custom spawn figures) at spawn, from its
    // troop record and its own stat block (`maxHpPower`, `level`).
    static EnemyGrowth CalculateEnemyGrowth(const TroopInfo& info, const StatsInfo& stats,
                                            const EnemyWaveSource& wave, const MapLevelSource& map);
    // ---- Identity and creation (AgentUtils.Create.cpp) ----
    static constexpr int GroupPlayerId = 0;
    static constexpr int GroupEnemyId = 1;
    static constexpr int GroupFriendId = 0;

    // The battle identity counter, shared by actors, units, piles, buyers and spawners; starts at 1.
    static int NextUniqueId();
    // Returns `uid` and moves the counter past it, so a restored id is not handed out again. An id
    // that leaves no room after it (the int maximum) does not move the counter.
    static int CustomUniqueId(int uid);
    // Back to 1; for a fresh process state in tests.
    static void ResetUniqueId() { uniqueIdCounter = 1; }

    // An effect or model from a template: through the battle object manager's spawner when it exists,
    // else a plain instance; released after `life` seconds when that is above 0. Null without a template.
    static engine::GameObject* instantiate(engine::GameObject* prefab, engine::Vector3 position,
                                           engine::Quaternion rotation, float life, Agent* agent,
                                           engine::Transform* anchorBone);
    // Releases through the manager's despawner after `delay` when it exists, else destroys it then.
    static void destroy(engine::GameObject* object, float delay);
    // The name unchanged when it starts with the id's digits; else id, "_" and the name with every "/"
    // and space made "_".
    static std::string GetAgentResourceName(int id, std::string_view name);
    // Destroys the object of every actor in the map that still exists, then empties it.
    static void CleanupAgents(std::unordered_map<int, engine::Ref<Agent>>& agents);

private:
    static inline int uniqueIdCounter = 1;
};
