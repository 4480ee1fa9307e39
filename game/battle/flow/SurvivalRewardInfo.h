#pragma once
// An in-battle reward or offer; records that list them share the objects.

#include <optional>
#include <string>
#include <vector>

#include "game/battle/flow/SurvivalRewardType.h"
#include "game/data/JsonRecord.h"

struct SurvivalRewardInfo {
    SurvivalRewardType Type = SurvivalRewardType::GiftBag;
    int Count = 1;
    int Id = 0;
    int ItemId = 0;
    std::string RewardDesc;
    std::optional<std::vector<SurvivalRewardInfo>> GiftBagRewards;
    std::optional<std::vector<int>> EvoMergeEquipIds;
    float Rate = 0;
};
SC_JSON_RECORD(SurvivalRewardInfo, Type, Count, Id, ItemId, RewardDesc, GiftBagRewards, EvoMergeEquipIds, Rate)
