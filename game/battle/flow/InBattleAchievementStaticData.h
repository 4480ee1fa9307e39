#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/QuestConditionInfo.h"

// One in-battle achievement of "Datas/InBattleAchievementData": reached when all its conditions hold at
// once, worth RewardScore towards the chests.
struct InBattleAchievementStaticData {
    int Id = 0;
    std::string IconPath;
    std::string Name;
    std::string Desc;
    std::optional<std::vector<QuestConditionInfo>> Conditions;
    int RewardScore = 0;

    std::string RealName() const;
    std::string RealDesc() const;
};
SC_JSON_RECORD(InBattleAchievementStaticData, Id, IconPath, Name, Desc, Conditions, RewardScore)
