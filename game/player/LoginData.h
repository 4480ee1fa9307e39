#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/SurvivalCompleteType.h"
#include "game/data/WorldBossRewards.h"
#include "game/defense/DefenseRewards.h"
#include "game/meta/shop/ProductDesc.h"
#include "game/player/UserActivityData.h"
#include "game/player/UserCurrencies.h"
#include "game/player/UserEquipData.h"
#include "game/player/UserFriendsData.h"
#include "game/player/UserMapData.h"
#include "game/player/UserQuestsData.h"
#include "game/player/UserShopData.h"
#include "game/player/UserStatsData.h"

// The reply of the login and the resume: everything the server wants the client to hold now.
struct LoginData {
    std::string LastSaveTime;
    std::string ConfigPayload;
    std::string TranslatePayload;
    bool ForceUpdate = false;
    std::string UpdateUrl;
    // A newer configuration-table set: its archive, its version (decimal digits), the download's
    // time-out in seconds and the archive's SHA-256 (hex; empty when the server names none).
    std::string UpdateDataUrl;
    std::string UpdateDataCrc;
    int UpdateDataTimeout = 0;
    std::string UpdateDataSha256;
    std::optional<UserCurrencies> Currencies;
    std::optional<UserShopData> ShopData;
    std::optional<UserMapData> Maps;
    std::optional<UserStatsData> Stats;
    std::optional<UserEquipData> Equips;
    std::optional<UserQuestsData> Quests;
    std::optional<UserActivityData> Activity;
    std::optional<UserFriendsData> Friends;
    std::optional<std::vector<ProductDesc>> ProductDescs;
    std::string ProductDate;
    std::string RestoreData;
    bool ForceRestore = false;
    std::string ServerTime;
    bool IsDataCfgVersion = false;
    std::string DataCfgVersion;
    std::optional<::WorldBossRewards> WorldBossRewards;
    std::optional<std::map<std::string, SurvivalCompleteType>> GotoInfos;
    std::optional<::DefenseRewards> DefenseRewards;
    bool IsPopGift = false;
};
SC_JSON_RECORD(LoginData, LastSaveTime, ConfigPayload, TranslatePayload, ForceUpdate, UpdateUrl, UpdateDataUrl,
               UpdateDataCrc, UpdateDataTimeout, UpdateDataSha256, Currencies, ShopData, Maps, Stats, Equips, Quests,
               Activity, Friends, ProductDescs, ProductDate, RestoreData, ForceRestore, ServerTime, IsDataCfgVersion,
               DataCfgVersion, WorldBossRewards, GotoInfos, DefenseRewards, IsPopGift)

// The reply read from its JSON text; a DataError names what does not read. Its own unit: the reader of
// the whole reply is heavy to compile.
LoginData ReadLoginData(std::string_view payload);
