#pragma once
// One reward: what tables, chests, quests, purchases, server replies and reward cells speak of.

#include <optional>
#include <string>
#include <vector>

#include "game/battle/flow/SurvivalQuestRewardInfo.h"
#include "game/data/JsonRecord.h"
#include "game/data/RewardType.h"

class RewardInfo {
public:
    int Id = 0;
    std::string Name;
    std::string Desc;
    std::string Icon;
    int BuyPrice = 0;
    RewardType Type = RewardType::Diamond;
    // The granting routine treats a count below 1 as 1.
    int Count = 0;
    float GrowPercent = 0;
    int ItemId = 0;
    // An EquipQuality value for equipment rewards.
    int Quality = 0;
    int Level = 1;
    std::optional<std::vector<RewardInfo>> GiftBagReward;
    std::optional<std::vector<int>> EquipmentList;
    int RandomId = 0;
    float Rate = 0;
    // The expiry as the server writes it; absent is the zero date-time.
    std::optional<std::string> ExpiredTime;

    std::string RealName() const;
    std::string RealDesc() const;

    // The identity and amount only: contents, draw, weight and expiry keep their defaults.
    RewardInfo Clone() const;
    static RewardInfo FromRewardInfo(const SurvivalQuestRewardInfo& questReward);
};
SC_JSON_RECORD(RewardInfo, Id, Name, Desc, Icon, BuyPrice, Type, Count, GrowPercent, ItemId, Quality, Level,
               GiftBagReward, EquipmentList, RandomId, Rate, ExpiredTime)
// A negative count grants nothing the game can show or take back: such a record is refused.
void ScJsonCheck(const RewardInfo& reward);
