#pragma once

#include <optional>
#include <string>

#include "game/data/GameLanguage.h"
#include "game/data/JsonRecord.h"
#include "game/player/UserCurrencies.h"

// What the login and the resume tell the server of this device, this build and the data it holds. A
// member without a value is left out of the request.
struct LoginRequestData {
    std::optional<std::string> LastSaveTime;
    std::optional<std::string> ConfigDate;
    std::optional<std::string> ProductDate;
    std::optional<std::string> TranslateDate;
    std::optional<GameLanguage> Language;
    std::optional<std::string> Channel;
    std::optional<std::string> DeviceId;
    std::optional<std::string> Model;
    std::optional<std::string> OS;
    int Build = 0;
    std::optional<std::string> Version;
    std::optional<std::string> AppId;
    std::optional<std::string> GameVersion;
    std::optional<std::string> Region;
    std::optional<std::string> Platform;
    std::optional<std::string> UploadData;
    bool IsRestoreData = false;
    std::optional<std::string> Idfv;
    std::optional<std::string> AndroidId;
    std::optional<std::string> LastUserId;
    // Never filled by the game.
    std::optional<UserCurrencies> Currencies;
    std::optional<std::string> Timestamp;
    std::optional<std::string> ExtraData;
};
SC_JSON_RECORD(LoginRequestData, LastSaveTime, ConfigDate, ProductDate, TranslateDate, Language, Channel, DeviceId,
               Model, OS, Build, Version, AppId, GameVersion, Region, Platform, UploadData, IsRestoreData, Idfv,
               AndroidId, LastUserId, Currencies, Timestamp, ExtraData)
