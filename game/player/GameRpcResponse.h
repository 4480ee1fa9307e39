#pragma once
// The common reply of the game's remote procedures: the verdict, a request-specific payload text and
// the player-record blocks that replace the local ones. An absent block leaves the local one alone.

#include <optional>
#include <string>

#include "game/data/JsonRecord.h"
#include "game/player/UserActivityData.h"
#include "game/player/UserCurrencies.h"
#include "game/player/UserEquipData.h"
#include "game/player/UserFriendsData.h"
#include "game/player/UserMapData.h"
#include "game/player/UserQuestsData.h"
#include "game/player/UserShopData.h"
#include "game/player/UserStatsData.h"

struct GameRpcResponse {
    bool IsSuccess = false;
    std::string Payload;
    std::optional<UserCurrencies> Currencies;
    std::optional<UserActivityData> Activity;
    std::optional<UserMapData> Maps;
    std::optional<UserStatsData> Stats;
    std::optional<UserShopData> ShopData;
    std::optional<UserQuestsData> Quests;
    std::optional<UserEquipData> Equips;
    std::optional<UserFriendsData> Friends;
};
SC_JSON_RECORD(GameRpcResponse, IsSuccess, Payload, Currencies, Stats, ShopData, Quests, Equips, Activity, Maps,
               Friends)
