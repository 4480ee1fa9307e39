#pragma once
// The login's own records and the names of the stored session and bookkeeping entries, as far as the
// game login, the cloud save and the restore read them. The login request itself lives with the other
// requests; this header is what the loader needs to meet it.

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

// Names of the local-store entries of the session and of the server bookkeeping.
struct GameConstants {
    static constexpr const char* AuthTokenKey = "nakama.authToken";
    static constexpr const char* RefreshTokenKey = "nakama.refreshToken";
    static constexpr const char* LoginCode = "nakama.loginCode";
    static constexpr const char* DeviceIdKey = "nakama.deviceId";
    static constexpr const char* LastSaveTime = "lastSaveTime";
    static constexpr const char* LastUserId = "lastUserId";
    static constexpr const char* ProductDate = "productDate";
    static constexpr const char* LoginType = "loginType";
    static constexpr const char* IsNeedUpdateData = "isNeedUpdateData";
};

// What the login screen shows while the game logs in.
enum class LoginLoadingState {
    None = 0,
    LoadingAssets = 1,
    ConnectingServer = 2,
    Loginning = 3,
    CheckingData = 4,
    UpdatingData = 5,
    EnteringGame = 6,
};
SC_JSON_ENUM(LoginLoadingState, None, LoadingAssets, ConnectingServer, Loginning, CheckingData, UpdatingData,
             EnteringGame)

// The reply of "user_login" and "user_resume": the whole payload is this record.
struct LoginData {
    std::string LastSaveTime;
    std::string ConfigPayload;
    std::string TranslatePayload;
    bool ForceUpdate = false;
    std::string UpdateUrl;
    std::string UpdateDataUrl;
    std::string UpdateDataCrc;
    int UpdateDataTimeout = 0;
    std::optional<UserCurrencies> Currencies;
    std::optional<UserShopData> ShopData;
    std::optional<UserMapData> Maps;
    std::optional<UserStatsData> Stats;
    std::optional<UserEquipData> Equips;
    std::optional<UserQuestsData> Quests;
    std::optional<UserActivityData> Activity;
    std::optional<UserFriendsData> Friends;
    std::string ProductDate;
    std::string RestoreData;
    bool ForceRestore = false;
    std::string ServerTime;
    bool IsDataCfgVersion = false;
    std::string DataCfgVersion;
    bool IsPopGift = false;
};
SC_JSON_RECORD(LoginData, LastSaveTime, ConfigPayload, TranslatePayload, ForceUpdate, UpdateUrl, UpdateDataUrl,
               UpdateDataCrc, UpdateDataTimeout, Currencies, ShopData, Maps, Stats, Equips, Quests, Activity, Friends,
               ProductDate, RestoreData, ForceRestore, ServerTime, IsDataCfgVersion, DataCfgVersion, IsPopGift)
