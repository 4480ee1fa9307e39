#pragma once
// The rows of the special-package tables.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

enum class SpecialPackageCycleType { DayRewards = 0, WeekRewards = 1, MonthRewards = 2 };
SC_JSON_ENUM(SpecialPackageCycleType, DayRewards, WeekRewards, MonthRewards)

// One pack of "Datas/Activity/SpecialPackageInfo". Slots are numbered from 1; a slot holds a fixed
// reward or a list to choose one from.
struct SpecialPackageInfo {
    int Id = 0;
    // Claimed by watching a rewarded video instead of a purchase.
    bool IsAD = false;
    // The in-app product of a paid pack.
    std::string PlayId;
    // Purchases allowed per cycle.
    int Limit = 0;
    std::optional<std::map<int, RewardInfo>> FixedRewards;
    std::optional<std::map<int, std::vector<RewardInfo>>> ChoiceRewards;
};
SC_JSON_RECORD(SpecialPackageInfo, Id, IsAD, PlayId, Limit, FixedRewards, ChoiceRewards)

// The payload of "SpecialPackageChoice": the index chosen in each choice slot, from 0.
struct SpecialPackageChoiceInfo {
    int Id = 0;
    std::map<int, int> Choices;
};
SC_JSON_RECORD(SpecialPackageChoiceInfo, Id, Choices)
