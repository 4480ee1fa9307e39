/*
 * Both constructors take a share of the weapon and leave EvoId at 0; an absent list leaves
 * MergeIds empty, a present one is copied as given.
 */
#include "game/data/MergeEvoData.h"

#include <utility>

MergeEvoData::MergeEvoData(std::shared_ptr<EquipInfo> baseEquipInfo, int mergeEquipId)
    : BaseInfo(std::move(baseEquipInfo)) {
    if (mergeEquipId > 0) MergeIds.push_back(mergeEquipId);
}

MergeEvoData::MergeEvoData(std::shared_ptr<EquipInfo> baseEquipInfo,
                           const std::optional<std::vector<int>>& mergeEquipIds)
    : BaseInfo(std::move(baseEquipInfo)) {
    if (mergeEquipIds) MergeIds = *mergeEquipIds;
}
