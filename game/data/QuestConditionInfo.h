#pragma once
// One condition of a counting goal: which events count, the target, the comparison and an optional
// sliding window of battle time.

#include <optional>
#include <vector>

#include "game/data/CompareType.h"
#include "game/data/JsonRecord.h"
#include "game/data/SurvivalCompleteType.h"

class QuestConditionInfo {
public:
    SurvivalCompleteType Type = SurvivalCompleteType::Level;
    // -1: any identifier.
    int Id = -1;
    int Count = 0;
    CompareType Comparer = CompareType::EGreater;
    // Seconds of battle time; negative: no window.
    float CheckDuration = -1;
    // Further identifiers that count (the spawn events honour them).
    std::optional<std::vector<int>> Ids;
};
SC_JSON_RECORD(QuestConditionInfo, Type, Id, Count, Comparer, CheckDuration, Ids)
