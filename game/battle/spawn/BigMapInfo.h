#pragma once
// One playable map of any mode: its scene and ground, where the hero starts, how the ground is
// tiled, how the battle is won, how enemies grow and which rewards belong to it.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/battle/actor/EnemyGrade.h"
#include "game/battle/flow/SurvivalRewardInfo.h"
#include "game/battle/spawn/BigMapCompleteType.h"
#include "game/battle/spawn/MapHyper.h"
#include "game/data/JsonRecord.h"
#include "game/data/MapCategory.h"
#include "game/data/RewardInfo.h"
#include "game/data/TimeReward.h"

struct BigMapInfo {
    int Id = 0;
    std::string MapIconPath;
    std::string CNShowName;
    std::string Desc;
    int ChangeAreaWaveCount = 0;
    // Loaded additively for the battle and unloaded on leaving.
    std::string SceneName;
    std::string SceneAnchorPath;
    float SceneDefaultAngle = 0;
    // Empty: the mode's default camera rig.
    std::string SceneCameraPath;
    int UnlockLevel = 0;
    std::string UnlockDesc;
    bool Infinity = false;
    float CullDistance = 0;
    MapCategory Category = MapCategory::Main;
    int TeamSize = 0;
    float StrongholdDuration = 0;
    engine::Vector3 CameraPosition;
    // One ground tile: x and z span it, tiles lie at height y / 2.
    engine::Vector3 SceneSize;
    // Ground templates under "Ground/Prefabs/"; the battle uses the first.
    std::vector<std::string> ScenePrefabs;
    std::string SpawnInfoName;
    // When present, one of them is drawn at each battle start instead of SpawnInfoName.
    std::optional<std::vector<std::string>> SpawnInfoNames;
    std::optional<std::vector<MapHyper>> Hypers;
    std::string BossArenaPrefab;
    // Share of a tile's x and z that is safe; zero asks for the default by the tile's aspect, which the
    // first battle writes back.
    engine::Vector3 SafeArea;
    // Relative weights of the equipment qualities, indexed by EquipQuality.
    std::vector<float> EquipQualityProb;
    int GroupId = 0;
    std::optional<std::vector<TimeReward>> TimeRewards;
    std::string BGMPath;
    int TileDropCount = 3;
    BigMapCompleteType CompleteType = BigMapCompleteType::Default;
    // Seconds to survive, or the limit of the timed rules.
    float Duration = 0;
    int DefeatCount = 0;
    EnemyGrade DefeatType = EnemyGrade::None;
    std::vector<RewardInfo> Rewards;
    float BossAtkGrowFactor = 0;
    // Seconds per growth step; 0 or less: no growth.
    float BossAtkGrowCycle = 0;
    bool IsNotCacheMap = false;
    engine::Vector3 SpawnPoint;
    // Degrees of yaw.
    float SpawnRotation = 0;
    bool IsDefenseMode = false;
    std::vector<SurvivalRewardInfo> InitialRewards;
    int TotalWave = 0;
    float PlayerSearchRadius = 0;
    std::vector<int> ExcludeSkillIds;
};
SC_JSON_RECORD(BigMapInfo, Id, MapIconPath, CNShowName, Desc, ChangeAreaWaveCount, SceneName, SceneAnchorPath,
               SceneDefaultAngle, SceneCameraPath, UnlockLevel, UnlockDesc, Infinity, CullDistance, Category, TeamSize,
               StrongholdDuration, CameraPosition, SceneSize, ScenePrefabs, SpawnInfoName, SpawnInfoNames, Hypers,
               BossArenaPrefab, SafeArea, EquipQualityProb, GroupId, TimeRewards, BGMPath, TileDropCount, CompleteType,
               Duration, DefeatCount, DefeatType, Rewards, BossAtkGrowFactor, BossAtkGrowCycle, IsNotCacheMap,
               SpawnPoint, SpawnRotation, IsDefenseMode, InitialRewards, TotalWave, PlayerSearchRadius,
               ExcludeSkillIds)
