#pragma once
// The result of one battle, filled by the result screens and sent with the map-finish request.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/MapCategory.h"
#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"
#include "game/meta/EquipDynamicData.h"
#include "game/meta/RankingInfo.h"

class MapPassInfo {
public:
    // Per event type, per identifier (-1: the total), per operator: the accumulated value.
    using BattleEventMap = std::map<SurvivalCompleteType, std::map<int, std::map<QuestsOperator, int>>>;

    MapCategory Category = MapCategory::Main;
    bool Result = false;
    int MapId = 0;
    int PassIndex = 0;
    float Duration = 0;
    int RewardCoinCount = 0;
    float RewardCoinFactor = 0;
    int DropMaterialCount = 0;
    int DropEquipCount = 0;
    std::optional<std::vector<int>> DropEquipIds;
    int GroupId = 0;
    bool IsQuicklyBattle = false;
    int VictoryAdditionalDiamond = 0;
    std::string BattleId;
    std::string Stats;
    double Attack = 0;
    float Hp = 0;
    std::optional<std::vector<EquipDynamicData>> Equips;
    // Scored by the total damage dealt.
    std::optional<::RankingInfo> RankingInfo;
    int UseSpeedUpCount = 0;
    std::optional<BattleEventMap> BattleEvents;
};
SC_JSON_RECORD(MapPassInfo, Category, Result, MapId, PassIndex, Duration, RewardCoinCount, RewardCoinFactor,
               DropMaterialCount, DropEquipCount, DropEquipIds, GroupId, IsQuicklyBattle, VictoryAdditionalDiamond,
               BattleId, Stats, Attack, Hp, Equips, RankingInfo, UseSpeedUpCount, BattleEvents)
