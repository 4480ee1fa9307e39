#pragma once
// The cards of the summer event's matching board, as the server deals them.

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"
#include "game/data/RewardType.h"

enum class SummerMatchType { Normal = 0, Joker = 1, SuperPoints = 2 };
SC_JSON_ENUM(SummerMatchType, Normal, Joker, SuperPoints)

// The reward behind one card.
struct SummerRewardInfo {
    RewardType Type = RewardType::Diamond;
    int Count = 0;
    int ItemId = 0;

    RewardInfo ToRewardInfo() const {
        RewardInfo reward;
        reward.Type = Type;
        reward.Count = Count;
        reward.ItemId = ItemId;
        return reward;
    }
    SummerRewardInfo Clone() const { return *this; }
};
SC_JSON_RECORD(SummerRewardInfo, Type, Count, ItemId)

struct SummerMatchInfo {
    int CardId = 0;
    SummerMatchType Type = SummerMatchType::Normal;
    SummerRewardInfo Reward;
};
SC_JSON_RECORD(SummerMatchInfo, CardId, Type, Reward)
