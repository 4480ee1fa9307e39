#pragma once
// The server's quests block: five quest maps (condition type -> quest id -> progress) and two maps of
// reward cells by level.

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "game/data/JsonRecord.h"
#include "game/data/SurvivalCompleteType.h"
#include "game/player/GrowthFundTypeInfo.h"
#include "game/battle/flow/SurvivalQuestsDynamicInfo.h"

using QuestMap = std::map<SurvivalCompleteType, std::map<int, std::shared_ptr<SurvivalQuestsDynamicInfo>>>;
using FlatQuestMap = std::map<int, std::shared_ptr<SurvivalQuestsDynamicInfo>>;
using QuestStaticMap = std::unordered_map<int, std::shared_ptr<SurvivalQuestsStaticData>>;

struct UserQuestsData {
    std::optional<QuestMap> Quests;
    std::optional<QuestMap> NewbieSeven;
    std::optional<QuestMap> BattlePassMission;
    std::optional<QuestMap> SummerSurfMission;
    std::optional<QuestMap> CNewYearMission;
    std::optional<std::map<int, GrowthFundTypeInfo>> BattlePassSeasonOne;
    std::optional<std::map<int, GrowthFundTypeInfo>> GrowthFund;

    // Flattens the quest maps into the player record's maps by quest id.
    void UpdateDatas() const;
    // Empties `target` and adds every quest of `source` under its id, with its static record (none when
    // the table lacks it). Nothing changes when either map or the table is absent. A quest id met twice
    // keeps the last one, logged.
    static void ToGameQuests(const std::optional<QuestMap>& source, FlatQuestMap* target, const QuestStaticMap* statics);
};
SC_JSON_RECORD(UserQuestsData, Quests, NewbieSeven, BattlePassMission, SummerSurfMission, CNewYearMission,
               BattlePassSeasonOne, GrowthFund)
