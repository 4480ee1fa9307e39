/*
 * JSON record of one item's probability and its reward, which may be absent.
 */
#pragma once

#include <optional>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

struct LuckyItem {
    int ID = 0;
    float probability = 0;
    std::optional<RewardInfo> reward;
};
SC_JSON_RECORD(LuckyItem, ID, probability, reward)
