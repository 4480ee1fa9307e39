/*
 * Holds the configuration record for one kind of actor and hands its field list to the JSON record
 * macro. Most members are plain data with an in-class default, so a default-built record has
 * definite values throughout. The accessors at the end derive health from the optional stat block
 * and localised text from Name and Desc.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/AnimEventInfo.h"
#include "game/data/AttackType.h"
#include "game/data/FindTargetType.h"
#include "game/data/JsonRecord.h"
#include "game/data/StatsInfo.h"
#include "game/data/TroopMoveType.h"
#include "game/data/TroopType.h"

// The configuration of one kind of actor. Loaded records are shared and never changed; an actor copies
// the `Info` block into its own.
struct TroopInfo {
    int Id = 0;
    std::string Prefab;
    // May be absent, so test it before use as HP() does. A record without it reports 0 health,
    // while one whose block has maxHp 250 reports 250.
    std::optional<StatsInfo> Info;
    int Attack = 0;
    // A default-built record has 1 here, not 0 as in Attack and Speed.
    float AttackCD = 1;
    float Speed = 0;
    float AttackRadius = 0.3f;
    float ForceScale = 1;
    float FlightHeight = 0;
    // Passed to Localisation::GetText by RealName(), so show that method's result to the player
    // and not this raw value.
    std::string Name;
    std::string CNName;
    // Looked up by RealDesc() in the same way as Name.
    std::string Desc;
    float BodyScale = 1;
    float BodyRadius = 0.5f;
    std::string PrefabStyle;
    bool SkipMaterialAnim = false;
    bool DoDieOnForceDestroy = false;
    bool SyncPlayerSkill = false;
    bool SyncPlayerData = false;
    float SyncAttackFactor = 0;
    std::vector<std::string> SpawnEffectPaths;
    std::vector<std::string> DespawnEffectPaths;
    bool IgnoreDeadAnim = false;
    // A few names each, looked up by name: flat, one allocation a map.
    json_record::InsertionMap<std::string, std::string> SoundFxs;
    json_record::InsertionMap<std::string, std::string> Fxs;
    json_record::InsertionMap<std::string, std::string> Animations;
    // Holds a list for each key, unlike the maps around it, so one key can carry several events.
    json_record::InsertionMap<std::string, std::vector<AnimEventInfo>> AnimationEvents;
    json_record::InsertionMap<std::string, float> AnimDurations;
    ::TroopMoveType TroopMoveType = ::TroopMoveType::None;
    bool NoShowInLib = false;
    int SlotLimit = 0;
    bool IsElite = false;
    bool IsBoss = false;
    std::vector<int> WeaponIds;
    std::vector<int> AttachBuffIds;
    std::vector<int> TriggerIds;
    bool ParallelSkill = false;
    bool IgnoreFreeze = false;
    bool IsDontMeshConvert = false;
    bool IsFlying = false;
    bool IsInvincible = false;
    ::AttackType AttackType = ::AttackType::Melee;
    ::FindTargetType FindTargetType = ::FindTargetType::Player;
    ::TroopType TroopType = ::TroopType::None;

    // The troop's base health; 0 without a stat block.
    int HP() const { return Info ? Info->maxHp : 0; }
    // Returns a new string from a fresh lookup, so a caller that needs it often should keep the
    // result.
    std::string RealName() const;
    std::string RealDesc() const;
};
// The macro sees only the fields named here, so a field added to the struct must be added to this
// list too.
SC_JSON_RECORD(TroopInfo, Id, Prefab, Info, Attack, AttackCD, Speed, AttackRadius, ForceScale, FlightHeight, Name,
               CNName, Desc, BodyScale, BodyRadius, PrefabStyle, SkipMaterialAnim, DoDieOnForceDestroy,
               SyncPlayerSkill, SyncPlayerData, SyncAttackFactor, SpawnEffectPaths, DespawnEffectPaths, IgnoreDeadAnim,
               SoundFxs, Fxs, Animations, AnimationEvents, AnimDurations, TroopMoveType, NoShowInLib, SlotLimit,
               IsElite, IsBoss, WeaponIds, AttachBuffIds, TriggerIds, ParallelSkill, IgnoreFreeze, IsDontMeshConvert,
               IsFlying, IsInvincible, AttackType, FindTargetType, TroopType)
