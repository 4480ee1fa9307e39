#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"

// One chest reward of "Datas/InBattleAchievementRewardData".
struct InBattleAchievementRewardData {
    int Id = 0;
    std::string Name;
    std::string Desc;
    std::string IconPath;
    // The chests whose pool holds this reward.
    std::optional<std::vector<int>> ChestGroupIndexs;
    // Ids of the shared equipment buff table.
    std::optional<std::vector<int>> BuffIds;
    int Quality = 0;

    std::string RealName() const;
    std::string RealDesc() const;
};
SC_JSON_RECORD(InBattleAchievementRewardData, Id, Name, Desc, IconPath, ChestGroupIndexs, BuffIds, Quality)
