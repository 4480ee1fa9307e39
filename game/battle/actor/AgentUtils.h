#pragma once
// Static helpers of battle actors. So far the stat building and enemy growth: the routines add
// equipment levels, skills, souls, mounts, talents, equipment buffs and artifacts to an actor's own
// stat block, and compute an enemy's health and attack from its troop, the map level and the wave.
// They change nothing but the block they are given (and, for souls and mounts, the experience).

#include <array>
#include <functional>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/battle/actor/EquipInfluenceData.h"
#include "game/battle/actor/RelationType.h"
#include "game/battle/actor/TalentInfluenceData.h"
#include "game/battle/movement/StackType.h"
#include "game/data/EquipInfo.h"
#include "game/data/EquipLevelInfo.h"
#include "game/data/MapCategory.h"
#include "game/data/StatsInfo.h"
#include "game/data/TroopInfo.h"

class Agent;
class IBullet;
class IDamageable;
class Unit;
namespace engine {
class Collider;
}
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
    // The battle's registries of actors by unique id.
    using AgentRegistry = std::pmr::unordered_map<int, engine::Ref<Agent>>;
    static void CleanupAgents(AgentRegistry& agents);

    // ---- Damage formula (AgentUtils.Damage.cpp) ----
    // A hit's damage from the attacker's attack, both powers, a critical roll, a full carried stack
    // and the target's armour; a critical hit fires the target's OnCritOther buffs. `target` may be
    // null; a `clampDamage` of 1 or more caps the result at it (and at 0 from below), otherwise the
    // result may be negative. `isFirstTarget` does not change the result.
    static int GetDamageByAttacker(Agent& attacker, Agent* target, const IBullet& bullet, bool& isCrit,
                                   int clampDamage, bool isFirstTarget, const std::vector<int>* buffIds);
    static int GetDamageByAttacker(Agent& attacker, Agent* target, int weaponId, float wpPower, float wpCritMul,
                                   float wpCritChance, bool& isCrit, int clampDamage, bool isFirstTarget,
                                   const std::vector<int>* buffIds);

    // ---- Relations and target queries (AgentUtils.Targets.cpp) ----
    // The queries share their buffers and result list: use a result before the next query, and never
    // query from inside another query's result loop. Trigger volumes are never found.
    static constexpr float AngleToRad = 0.017453292f;
    static constexpr int MaxBufferHits = 512;
    // Receives the candidate and the best so far (may be null); true lets the candidate count.
    using TargetFilter = std::function<bool(Agent* candidate, Agent* best)>;

    static bool IsEnemyOf(const Agent& agent, const Agent* target);
    static bool IsFriendOf(const Agent& agent, const Agent* target);
    // Two absent targets are the same; one absent one is not.
    static bool IsSame(const IDamageable* target1, const IDamageable* target2);
    static bool IsPlayer(const IDamageable* target);
    static int GetGroupIdByRelationType(RelationType relationType);
    static int CompareHits(float x, float y) { return x < y ? -1 : (x > y ? 1 : 0); }
    // Stable insertion sort of keys[lo, hi) with distances[lo, hi), ascending by the distances.
    template <class Key, class Comparer>
    static void Sort(std::span<Key> keys, int lo, int hi, std::span<float> distances, Comparer comparer) {
        for (int i = lo + 1; i < hi; ++i) {
            Key key = keys[i];
            const float distance = distances[i];
            int j = i - 1;
            while (j >= lo && comparer(distance, distances[j]) < 0) {
                keys[j + 1] = keys[j];
                distances[j + 1] = distances[j];
                --j;
            }
            keys[j + 1] = key;
            distances[j + 1] = distance;
        }
    }

    // Colliders whose closest point lies within `dist`, `angle` (full cone angle, degrees) and half
    // of `height` of the position, nearest first. Writes at most hits.size().
    static int OverlapConeNonAlloc(engine::Vector3 position, engine::Vector3 forward, float angle, float height,
                                   float dist, std::span<engine::Collider*> hits, int layerMasks);
    // Actors (alive or not) in overlap order, outside the ignored group (negative: none) and at least
    // minRadius from the position; nullptr when nothing overlaps at all. The list is shared.
    static std::vector<Agent*>* FindTargetsWithinSphere(engine::Vector3 position, float dist, int layerMasks,
                                                        int ignoreGroupId, float minRadius);
    // Living actors in the box in front of the position, each once, in overlap order; a fresh list.
    static std::vector<Agent*> FindTargetsWithinBox(engine::Vector3 forward, engine::Vector3 position, float width,
                                                    float height, float front, int layerMasks,
                                                    const std::vector<std::string>* tags, int ignoreGroupId);
    // The living actor of the least distance², weighted towards `forward` when it is not zero.
    static Agent* FindClosestetTarget(engine::Vector3 position, float maxDist, int layerMasks, int ignoreGroupId,
                                      const TargetFilter& filter, engine::Vector3 forward);
    // Over the live actors: the closest, passing over those already aimed at.
    static Agent* FindClosestetActor(engine::Vector3 position, float maxDist, int layerMasks,
                                     const std::vector<std::string>* tags, int ignoreGroupId,
                                     const TargetFilter& filter);
    static Agent* FindActorByAttackRadius(engine::Vector3 position, float maxDist, int layerMasks,
                                          const std::vector<std::string>* tags, int ignoreGroupId,
                                          const TargetFilter& filter);
    static Agent* FindFarthestActor(engine::Vector3 position, float maxDist, int layerMasks, int ignoreGroupId,
                                    const TargetFilter& filter);
    // The gap between the two bodies; negative when they overlap.
    static float GetTargetRealDistance(const Agent& agent, const Agent& target);
    // `lessAngle` is the actor's angle off `forward` when true, else `angle`.
    static bool CheckTargetInAngleDistance(const Agent* actor, engine::Vector3 position, engine::Vector3 forward,
                                           float distance, float angle, bool checkRayCast, float& lessAngle);
    // The battle's living units of that resource within range (plus their radius) and the tool's front
    // angle of `forward` on the ground plane, in id order. The list is shared.
    static std::vector<Unit*>& FindUnitEnemiesInFrontRange(engine::Vector3 center, engine::Vector3 forward,
                                                           float range, StackType targetType);
    // The nearest of those; StackType::None takes every resource. nullptr when none.
    static Unit* FindClosestUnitEnemyInFront(engine::Vector3 center, engine::Vector3 forward, float range,
                                             StackType targetType);

    static inline std::vector<Agent*> cacheTargets;

private:
    static inline std::array<engine::Collider*, MaxBufferHits> _bufferHits{};
    static inline std::array<float, MaxBufferHits> _hitDistances{};
    static inline std::vector<Unit*> _unitEnemies;
    static inline int uniqueIdCounter = 1;
};
