/*
 * JSON record holding one typed, counted reward beside an optional list of further rewards.
 */
#pragma once

#include <optional>
#include <vector>

#include "game/data/EquipQuality.h"
#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"
#include "game/data/RewardType.h"

// One sign-in or day reward row.
struct SevenDayDatas {
    int ID = 0;
    RewardType Type = RewardType::Diamond;
    int Count = 0;
    int ItemId = 0;
    EquipQuality Quality = EquipQuality::White;
    // Absent by default, which differs from an empty list, so test it before reading.
    std::optional<std::vector<RewardInfo>> GiftRewards;
};
SC_JSON_RECORD(SevenDayDatas, ID, Type, Count, ItemId, Quality, GiftRewards)
