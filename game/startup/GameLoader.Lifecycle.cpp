// The loader's share of the application's lifecycle: the cloud save of the player's store, the resume
// with the server after a long absence, and the quit.
#include <string>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/object/Time.h"
#include "game/core/Extensions.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/startup/GameLauncher.h"
#include "game/startup/GameLoader.h"

namespace {

// The store's text without the session tokens, written entry by entry from the store itself (a copy of
// a large store costs more than its text). The backup carries its own save time, so a restore compares
// it with the device's.
std::string BackupText(const std::string& timestamp) {
    const nlohmann::ordered_json& store = UserPrefsX::UserStore();
    std::string text = "{";
    bool hasSaveTime = false;
    for (const auto& [key, value] : store.items()) {
        if (key == GameConstants::AuthTokenKey || key == GameConstants::RefreshTokenKey) continue;
        if (text.size() > 1) text += ',';
        text += UserPrefsX::ToJson(nlohmann::ordered_json(key));
        text += ':';
        if (key == GameConstants::LastSaveTime) {
            hasSaveTime = true;
            text += UserPrefsX::ToJson(nlohmann::ordered_json(timestamp));
        } else {
            text += UserPrefsX::ToJson(value);
        }
    }
    if (!hasSaveTime) {
        if (text.size() > 1) text += ',';
        text += "\"lastSaveTime\":" + UserPrefsX::ToJson(nlohmann::ordered_json(timestamp));
    }
    text += '}';
    return text;
}

}  // namespace

void GameLoader::UpdateLifecycle() {
    saveGameDuration += engine::Time::unscaledDeltaTime();
    TrySaveGameData();
    GameLauncher::Instance().OnUpdate();
}

void GameLoader::TrySaveGameData() {
    if (isGameSaving || UserPrefsX::IsDeleteUserData) return;
    if (UserPrefsX::IsSaveData && saveGameDuration >= CloudSaveIntervalSeconds) SaveGameToCloud();
}

void GameLoader::FlushCloudSave() {
    if (UserPrefsX::IsDeleteUserData || !UserPrefsX::IsSaveData) return;
    if (isGameSaving) {
        isSaveAgain = true;
        return;
    }
    SaveGameToCloud();
}

void GameLoader::SaveGameToCloud() {
    if (!UserData::IsDataLoaded) return;
    isGameSaving = true;
    UserPrefsX::IsSaveData = false;
    saveGameDuration = 0;
    const std::string timestamp = std::to_string(Extensions::GetTimestamp());
    UserPrefsX::SetString(GameConstants::LastSaveTime, timestamp, true);
    std::string backup = BackupText(timestamp);
    engine::Ref<GameLoader> self(this);
    UserData::DoWriteToCloud("user_prefs", std::move(backup), timestamp, [self](bool ok) {
        GameLoader* loader = self.Get();
        if (!loader) return;
        loader->isGameSaving = false;
        // A lost upload is asked for again, so the next check sends the state it missed.
        if (!ok) UserPrefsX::IsSaveData = true;
        if (loader->isSaveAgain) {
            loader->isSaveAgain = false;
            loader->FlushCloudSave();
        }
    });
}

void GameLoader::OnApplicationPause(bool paused) {
    GameLauncher::Instance().OnApplicationPause(paused);
    if (paused) {
        toBackgroundTime = UserData::GetCurrentTimeSecond();
        isAppPaused = true;
        FlushCloudSave();
        return;
    }
    if (isAppPaused && IsLogined && UserData::GetCurrentTimeSecond() - toBackgroundTime >= StaticDatas::AppResumeTime)
        OnAppResume(nullptr);
    isAppPaused = false;
}

void GameLoader::OnApplicationQuit() {
    engine::Debug::Log("Application ending after " + std::to_string(engine::Time::time()) + " seconds");
    GameLauncher::Instance().OnApplicationQuit();
    if (!UserData::Connection.Client) return;
    if (!UserPrefsX::IsDeleteUserData) SaveGameToCloud();
    if (gameLoginLinks.CloseSocket) gameLoginLinks.CloseSocket();
}
