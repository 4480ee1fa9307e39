#pragma once
// One battle-pass season: the server's current or previous one, or season one, which the client builds.
// Its reward and mission tables are named by the season and read from "Datas/Activity/".

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/data/JsonRecord.h"
#include "game/player/GrowthFundTypeInfo.h"
#include "game/player/UserQuestsData.h"

struct UserBattlePassData {
    int Id = 0;
    std::string Name;
    std::string Desc;
    int Level = 0;
    int LevelExp = 0;
    std::string LowPlayId;
    std::string SeniorPlayId;
    bool IsBuyLow = false;
    bool IsBuySenior = false;
    std::string EndTime;
    std::optional<QuestMap> Mission;
    std::optional<std::map<int, GrowthFundTypeInfo>> GrowthFund;
    std::string RpcId;
    std::string GrowthDataId;
    std::string MissionDataId;
    std::string QuestGroup;
    bool IsExpired = false;

    // Filled on the client; not part of the wire form.
    FlatQuestMap MissionDict;
    QuestStaticMap MissionStaticDataDic;
    std::shared_ptr<const nlohmann::ordered_json> GrowthFundStaticDatas;

    // Reads the season's tables and flattens its missions; present arguments replace the season's own.
    void UpdateDatas(const std::optional<QuestMap>& missions, const std::optional<std::map<int, GrowthFundTypeInfo>>& cells);
    void UpdateMission();
    // Flags are only ever set; the caller clears them first.
    bool GetRedDot(bool& daily, bool& weekly, bool& reward) const;
    bool GetRewardRedDot() const;

    // A table name the server sent may name a file only when it is letters, digits and '_'.
    static bool IsPlainTableName(std::string_view name);
    // The tables already read, by name; a season's rebuild reads each once.
    static void ClearTableCache();
};
SC_JSON_RECORD(UserBattlePassData, Id, Name, Desc, Level, LevelExp, LowPlayId, SeniorPlayId, IsBuyLow, IsBuySenior,
               EndTime, Mission, GrowthFund, RpcId, GrowthDataId, MissionDataId, QuestGroup, IsExpired)
