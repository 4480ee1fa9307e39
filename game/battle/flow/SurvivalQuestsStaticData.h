#pragma once
// One quest's configuration; every quest family uses this record.

#include <string>
#include <vector>

#include "game/battle/flow/AcceptType.h"
#include "game/battle/flow/SurvivalQuestRewardInfo.h"
#include "game/data/JsonRecord.h"
#include "game/data/QuestConditionInfo.h"

struct SurvivalQuestsStaticData {
    int Id = 0;
    // The day a seven-day quest belongs to.
    int Days = 0;
    std::string DescTip;
    std::string DescTipColor;
    std::string Desc;
    ::AcceptType AcceptType = ::AcceptType::Default;
    std::vector<QuestConditionInfo> Conditions;
    std::vector<SurvivalQuestRewardInfo> Rewards;
    // Non-zero when the quest leads on to other quests.
    int OpenOtherIds = 0;
};
SC_JSON_RECORD(SurvivalQuestsStaticData, Id, Days, DescTip, DescTipColor, Desc, AcceptType, Conditions, Rewards,
               OpenOtherIds)
