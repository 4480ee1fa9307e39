#pragma once
// A one-shot test of a value or of a player state: feature opening, tutorial steps, buff triggers and exits.

#include <optional>
#include <string>
#include <vector>

#include "game/data/CompareType.h"
#include "game/data/ConditionType.h"
#include "game/data/JsonRecord.h"

class Condition {
public:
    ::ConditionType ConditionType = ::ConditionType::TalentUnlocked;
    ::CompareType CompareType = ::CompareType::Equal;
    int CompareId = 0;
    float CompareCount = 0;
    std::string CompareStr;
    std::optional<std::vector<int>> CompareParams;

    // `value` against CompareId, in integers.
    bool IsConditionSatisfied(int value) const { return CompareByType(CompareType, value, CompareId); }
    // `value` against CompareCount, in floating point.
    bool IsConditionSatisfied(float value) const { return CompareByType(CompareType, value, CompareCount); }
};
SC_JSON_RECORD(Condition, ConditionType, CompareType, CompareId, CompareCount, CompareStr, CompareParams)
