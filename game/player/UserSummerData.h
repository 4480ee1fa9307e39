/*
 * Holds one plain record without methods, whose members are named for the JSON layer by the list
 * at the end; a new member has to be added there too.
 */
#pragma once
// The summer event's part of the activity block. Its match cards are kept as their JSON.

#include <map>
#include <optional>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/JsonValue.h"

struct UserSummerData {
    int SummerStage = 0;
    std::optional<std::map<int, int>> ShopIndexCount;
    // Entries stay untyped JsonValue, so this record promises nothing about their shape and the
    // reader must check it.
    std::optional<std::vector<JsonValue>> SummerMatchInfos;
    std::optional<std::map<int, JsonValue>> SummerMatchDic;
    std::optional<std::vector<int>> FrontGroupIDList;
    bool IsChangeStage = false;
    bool IsSkipAni = false;
    std::optional<std::vector<int>> IndexShowList;
    std::optional<std::map<int, int>> ExchangeIndexCount;
    int Points = 0;
    int TicketPropId = 0;
};
SC_JSON_RECORD(UserSummerData, SummerStage, ShopIndexCount, SummerMatchInfos, SummerMatchDic, FrontGroupIDList,
               IsChangeStage, IsSkipAni, IndexShowList, ExchangeIndexCount, Points, TicketPropId)
