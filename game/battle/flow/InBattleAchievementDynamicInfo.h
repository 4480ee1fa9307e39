#pragma once

#include <memory>
#include <vector>

#include "game/battle/flow/DurationConditionTracker.h"
#include "game/battle/flow/InBattleAchievementStaticData.h"
#include "game/battle/flow/QuestsState.h"

// One achievement in the running battle: its state and, per condition, the counted progress and the
// window of time-stamped values.
struct InBattleAchievementDynamicInfo {
    int Id = 0;
    ::QuestsState QuestsState = ::QuestsState::Doing;
    std::vector<DurationConditionTracker> ConditionTrackers;
    std::vector<float> ProgressList;
    std::shared_ptr<const InBattleAchievementStaticData> StaticData;
};
