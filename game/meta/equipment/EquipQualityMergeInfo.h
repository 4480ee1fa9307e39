#pragma once

#include "game/data/EquipQuality.h"
#include "game/data/JsonRecord.h"
#include "game/meta/equipment/EquipMergeCostItemType.h"

// The merge rule of one quality: what it becomes and exactly which items it consumes.
struct EquipQualityMergeInfo {
    EquipQuality TargetQuality = EquipQuality::White;
    EquipMergeCostItemType CostItemType = EquipMergeCostItemType::SameEquip;
    EquipQuality CostItemQuality = EquipQuality::White;
    int CostItemCount = 0;
};
SC_JSON_RECORD(EquipQualityMergeInfo, TargetQuality, CostItemType, CostItemQuality, CostItemCount)
