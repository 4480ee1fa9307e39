// The cloud backup of the local store, the two restores of it at login, the account deletion and the
// logout.
#include <charconv>
#include <cstdint>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/platform/Application.h"
#include "game/core/EventDispatcher.h"
#include "game/core/StaticsRegistry.h"
#include "game/core/TimerDelay.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "game/player/UserDataRequest.h"
#include "game/player/UserDataWriteRequest.h"
#include "game/player/UserPrefsX.h"
#include "game/startup/GameLoader.h"

using request_frame::Call;
using request_frame::Outcome;
using request_frame::Receive;
using sdk::nakama::RpcAnswer;

SC_STATIC(UserData, DoSdkLogout);

namespace {

bool HasConnection() {
    return UserData::Connection.Client && !UserData::Connection.Session.AuthToken.empty();
}

// The device-only entries a wipe must not take: the session, the privacy agreement, the product date,
// the login type, and the purchases this device started or was granted (losing those would lose a paid
// purchase or grant it twice).
struct KeptEntries {
    std::string authToken, refreshToken, loginCode, deviceId;
    int privateAgree = 0;
    std::string productDate, loginType;
    std::vector<std::pair<const char*, std::string>> orderLists;
};

constexpr const char* kOrderListKeys[] = {"BuyReqList", "PPKey_PurchasedOrderList", "PPKey_PurchasedGameIdList"};

KeptEntries ReadKept() {
    KeptEntries kept;
    kept.authToken = UserPrefsX::GetString(GameConstants::AuthTokenKey, true);
    kept.refreshToken = UserPrefsX::GetString(GameConstants::RefreshTokenKey, true);
    kept.loginCode = UserPrefsX::GetString(GameConstants::LoginCode, true);
    kept.deviceId = UserPrefsX::GetString(GameConstants::DeviceIdKey, true);
    kept.privateAgree = UserPrefsX::GetInt(Texts::PPKey_IsPrivateAgree, 0, true);
    kept.productDate = UserPrefsX::GetString(GameConstants::ProductDate, StaticDatas::ProductDate, true);
    kept.loginType = UserPrefsX::GetString(GameConstants::LoginType, "", true);
    for (const char* key : kOrderListKeys) {
        if (UserPrefsX::HasKey(key, true)) kept.orderLists.emplace_back(key, UserPrefsX::GetString(key, true));
    }
    return kept;
}

void WriteKept(const KeptEntries& kept) {
    auto writeIfAny = [](const char* key, const std::string& value) {
        if (!value.empty()) UserPrefsX::SetString(key, value, true);
    };
    writeIfAny(GameConstants::AuthTokenKey, kept.authToken);
    writeIfAny(GameConstants::RefreshTokenKey, kept.refreshToken);
    writeIfAny(GameConstants::LoginCode, kept.loginCode);
    writeIfAny(GameConstants::DeviceIdKey, kept.deviceId);
    UserPrefsX::SetInt(Texts::PPKey_IsPrivateAgree, kept.privateAgree, true);
    UserPrefsX::SetString(GameConstants::ProductDate, kept.productDate, true);
    UserPrefsX::SetString(GameConstants::LoginType, kept.loginType, true);
}

// A JSON list held as text; none when the text is not one.
std::optional<nlohmann::ordered_json> ListOf(const nlohmann::ordered_json* value) {
    if (!value || !value->is_string()) return std::nullopt;
    auto list = nlohmann::ordered_json::parse(value->get<std::string>(), nullptr, false);
    if (!list.is_array()) return std::nullopt;
    return list;
}

// The backup's order lists joined with this device's: the device's entries first, then the backup's
// that it lacks. The result goes into the mirror (which the record load reads) and the device store.
void MergeOrderLists(const KeptEntries& kept) {
    nlohmann::ordered_json& mirror = UserPrefsX::currentUserStore;
    for (const auto& [key, localText] : kept.orderLists) {
        nlohmann::ordered_json local = nlohmann::ordered_json(localText);
        std::optional<nlohmann::ordered_json> merged = ListOf(&local);
        if (!merged) {
            UserPrefsX::SetString(key, localText, true);
            continue;
        }
        std::set<std::string> seen;
        for (const auto& item : *merged) seen.insert(item.dump());
        const auto found = mirror.find(key);
        if (found != mirror.end()) {
            if (std::optional<nlohmann::ordered_json> backup = ListOf(&*found)) {
                for (auto& item : *backup)
                    if (seen.insert(item.dump()).second) merged->push_back(std::move(item));
            }
        }
        const std::string text = merged->dump();
        mirror[key] = text;
        UserPrefsX::SetString(key, text, true);
    }
}

// A save time's decimal text; 0 for none or anything else.
std::int64_t SaveTimeOf(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

std::int64_t BackupSaveTime(const std::string& storeData) {
    auto backup = nlohmann::json::parse(storeData, nullptr, false);
    if (!backup.is_object()) return 0;
    const auto found = backup.find(GameConstants::LastSaveTime);
    if (found == backup.end()) return 0;
    if (found->is_string()) return SaveTimeOf(found->get<std::string>());
    if (found->is_number_integer()) return found->get<std::int64_t>();
    return 0;
}

// Loads the backup as the store's authority until the login has loaded and saved the record.
void ReplaceStore(const std::optional<std::string>& data, bool restoreMode) {
    const KeptEntries kept = ReadKept();
    UserPrefsX::DeleteAll();
    if (restoreMode) UserPrefsX::IsRestoreFromStore = true;
    WriteKept(kept);
    UserPrefsX::Load(data && !data->empty() ? std::optional<std::string_view>(*data) : std::nullopt);
    MergeOrderLists(kept);
    UserPrefsX::Flush();
}

void ShowLoading(bool show) { EventDispatcher::TriggerEvent(Texts::EventShowLoading, show); }

void RestartOrQuit(bool isRestartGame) {
    if (isRestartGame) {
        GameLoader::RestartGame();
    } else {
        engine::Application::Quit();
    }
}

}  // namespace

void UserData::DoWriteToCloud(const std::string& /*key*/, std::string value, const std::string& timestamp,
                              std::function<void(bool)> onFinished) {
    if (!HasConnection()) {
        if (onFinished) onFinished(false);
        return;
    }
    request_frame::Begin();
    UserDataWriteRequest request{timestamp, std::move(value), std::nullopt};
    Call("write_to_cloud", UserPrefsX::ToJson(request), [onFinished = std::move(onFinished)](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        request_frame::End();
        if (!outcome.response) engine::Debug::LogWarning("Error DoWriteToCloud: " + outcome.error);
        if (onFinished) onFinished(outcome.response && outcome.response->IsSuccess);
    });
}

void UserData::DoReadFromCloud(const std::string& /*key*/, const std::string& timestamp,
                               std::function<void(bool, const std::optional<std::string>&)> onFinished) {
    if (!HasConnection()) return;
    request_frame::Begin();
    Call("read_from_cloud", UserPrefsX::ToJson(UserDataRequest{timestamp}),
         [onFinished = std::move(onFinished)](const RpcAnswer& answer) {
             Outcome outcome = Receive(answer);
             request_frame::End();
             if (!outcome.response) {
                 engine::Debug::LogWarning("Error DoReadFromCloud: " + outcome.error);
                 if (onFinished) onFinished(false, std::nullopt);
                 return;
             }
             if (onFinished) onFinished(outcome.response->IsSuccess, outcome.response->Payload);
         });
}

void UserData::RestoreGameData(const std::string& storeData) {
    const std::int64_t localTime = SaveTimeOf(UserPrefsX::GetString(GameConstants::LastSaveTime, true));
    const std::int64_t backupTime = BackupSaveTime(storeData);
    if (localTime >= backupTime) return;
    engine::Debug::Log("RestoreGameData: " + std::to_string(backupTime) + " > " + std::to_string(localTime));
    ReplaceStore(storeData, true);
}

void UserData::ForceRestoreGameData(const std::optional<std::string>& restoreData) {
    // With a backup the record must be read from it, as in the ordinary restore; without one this is a
    // wipe and the record takes its defaults.
    const bool hasData = restoreData && !restoreData->empty();
    ReplaceStore(restoreData, hasData);
}

void UserData::DeleteUserDataAndQuit(bool isRestartGame) {
    ShowLoading(true);
    Call("delete_user_all_data", std::nullopt, [isRestartGame](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        if (!outcome.response || !outcome.response->IsSuccess) {
            // The server kept the account: the local data stay, or the player would lose them for nothing.
            engine::Debug::LogWarning("Error delete user data: " +
                                      (outcome.response ? outcome.response->Payload : outcome.error));
            ShowLoading(false);
            return;
        }
        engine::Debug::Log("DeleteUserData: " + outcome.response->Payload);
        UserPrefsX::DeleteAll();
        UserPrefsX::IsDeleteUserData = true;
        ShowLoading(false);
        RestartOrQuit(isRestartGame);
    });
}

void UserData::Logout(bool isRestartGame) {
    ShowLoading(true);
    if (DoSdkLogout) DoSdkLogout();
    UserPrefsX::DeleteAll();
    UserPrefsX::IsDeleteUserData = true;
    auto finish = [isRestartGame] {
        RestartOrQuit(isRestartGame);
        ShowLoading(false);
    };
    if (!TimerDelay::ScheduleTime(1.0f, finish)) finish();
}
