#pragma once
// A candidate weapon evolution found during a battle.

#include <memory>
#include <optional>
#include <vector>

#include "game/data/EquipInfo.h"

class MergeEvoData {
public:
    int EvoId = 0;
    // The evolved weapon.
    std::shared_ptr<EquipInfo> BaseInfo;
    // The equipment that merges into it.
    std::vector<int> MergeIds;

    // No merge partner when `mergeEquipId` is 0 or less.
    MergeEvoData(std::shared_ptr<EquipInfo> baseEquipInfo, int mergeEquipId);
    MergeEvoData(std::shared_ptr<EquipInfo> baseEquipInfo, const std::optional<std::vector<int>>& mergeEquipIds);
};
