#pragma once
// One playable map of any mode. So far the members the table loading, the lookups and the reward
// formulas read; the battle's own members come with the battle.

#include <optional>
#include <string>
#include <vector>

#include "game/battle/spawn/MapHyper.h"
#include "game/data/JsonRecord.h"
#include "game/data/MapCategory.h"
#include "game/data/TimeReward.h"

struct BigMapInfo {
    int Id = 0;
    std::string MapIconPath;
    std::string CNShowName;
    std::string Desc;
    std::string SceneName;
    MapCategory Category = MapCategory::Main;
    int GroupId = 0;
    std::string SpawnInfoName;
    // When present, one of them is drawn at each battle start instead of SpawnInfoName.
    std::optional<std::vector<std::string>> SpawnInfoNames;
    std::optional<std::vector<MapHyper>> Hypers;
    // Relative weights of the equipment qualities, indexed by EquipQuality.
    std::vector<float> EquipQualityProb;
    std::optional<std::vector<TimeReward>> TimeRewards;
    float BossAtkGrowFactor = 0;
    // Seconds per growth cycle.
    float BossAtkGrowCycle = 0;
};
SC_JSON_RECORD(BigMapInfo, Id, MapIconPath, CNShowName, Desc, SceneName, Category, GroupId, SpawnInfoName,
               SpawnInfoNames, Hypers, EquipQualityProb, TimeRewards, BossAtkGrowFactor, BossAtkGrowCycle)
