#pragma once

#include <memory>
#include <vector>

#include "game/battle/flow/InBattleAchievementStaticData.h"
#include "game/battle/flow/QuestsState.h"
#include "game/data/QuestConditionProgress.h"

// One achievement in the running battle: its state and, per condition, the counted progress and the
// window of time-stamped values.
struct InBattleAchievementDynamicInfo {
    int Id = 0;
    ::QuestsState QuestsState = ::QuestsState::Doing;
    std::vector<QuestConditionProgress> Conditions;
    std::shared_ptr<const InBattleAchievementStaticData> StaticData;
};
