#pragma once
// The result of one battle, filled by the result screens and sent with the map-finish, break-off and
// extra-reward requests. Members left none are not sent.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/spawn/DefenseLevelState.h"
#include "game/data/JsonRecord.h"
#include "game/data/MapCategory.h"
#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"
#include "game/meta/equipment/EquipDynamicData.h"
#include "game/meta/progress/RankingInfo.h"

class MapPassInfo {
public:
    // Per event type, per identifier (-1: the total), per operator: the accumulated value; each level
    // in the order its keys first came.
    using BattleEventMap = json_record::InsertionMap<
        SurvivalCompleteType, json_record::InsertionMap<int, json_record::InsertionMap<QuestsOperator, int>>>;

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
    // Challenge maps only.
    std::optional<int> GroupId;
    bool IsQuicklyBattle = false;
    // Main-map victories only, and only above 0.
    std::optional<int> VictoryAdditionalDiamond;
    std::string BattleId;
    // The packed battle record; none when packing failed.
    std::optional<std::string> Stats;
    double Attack = 0;
    float Hp = 0;
    std::optional<std::vector<EquipDynamicData>> Equips;
    // Scored by the total damage dealt.
    std::optional<::RankingInfo> RankingInfo;
    int UseSpeedUpCount = 0;
    std::optional<BattleEventMap> BattleEvents;
    // Set by the defense result only.
    std::optional<::DefenseLevelState> DefenseLevelState;
};
SC_JSON_RECORD(MapPassInfo, Category, Result, MapId, PassIndex, Duration, RewardCoinCount, RewardCoinFactor,
               DropMaterialCount, DropEquipCount, DropEquipIds, GroupId, IsQuicklyBattle, VictoryAdditionalDiamond,
               BattleId, Stats, Attack, Hp, Equips, RankingInfo, UseSpeedUpCount, BattleEvents,
               DefenseLevelState)
