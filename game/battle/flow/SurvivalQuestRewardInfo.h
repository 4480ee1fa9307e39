/*
 * Holds one reward as a plain record, listed in SurvivalQuestsStaticData::Rewards, with all five
 * fields named to the JSON macro.
 */
#pragma once

#include "game/battle/flow/SurvivalRewardType.h"
#include "game/data/JsonRecord.h"

// One reward of a battle quest.
struct SurvivalQuestRewardInfo {
    SurvivalRewardType Type = SurvivalRewardType::GiftBag;
    int Id = -1;
    int Quality = 0;
    int Count = 1;
    int ItemId = 0;
};
SC_JSON_RECORD(SurvivalQuestRewardInfo, Type, Id, Quality, Count, ItemId)
