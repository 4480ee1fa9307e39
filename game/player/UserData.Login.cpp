// The game login and the resume: what the client tells the server of itself, and what it installs from
// the reply.
#include <charconv>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/routine/Routine.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameConfigUpdate.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/StaticDatas.h"
#include "game/data/TextTranslateUpdate.h"
#include "game/defense/DefenseSystem.h"
#include "game/meta/progress/WorldBossSystem.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/server/GameHelper.h"
#include "game/startup/ByteDanceAD.h"
#include "game/player/LoginData.h"
#include "game/player/LoginRequestData.h"

// Logs the player in or resumes the session, and installs what the server replies. Both requests
// come from MakeLoginRequest, and both replies go through ApplyConfig, ApplyTranslations and
// ApplyState. A login may first download a newer table set, in a routine, and only then runs
// FinishLogin; a resume installs its reply at once. The answer handling closes the request frame
// before it calls onFinished, which receives no value when the request failed or the reply was
// unreadable.
SC_STATIC(UserData, GotoInfos);
SC_STATIC(UserData, loginLinks);

SC_STATIC(UserData, UserId);
SC_STATIC(UserData, SequenceId, 0);
SC_STATIC(UserData, HasRename, false);

namespace {

using sdk::nakama::RpcAnswer;

// The socket the notification handler listens on, so a repeated login does not listen twice.
std::weak_ptr<GameSocket> subscribedSocket;
// The handle that Add returned; it belongs to the socket in subscribedSocket and means nothing for
// another one.
int subscription = 0;

// Text that is not a whole number counts as 0 (a "default" version among them).
std::int64_t ToInt64(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "12a" parses as 12 but leaves the "a", so it gives 0, as
    // does a number too large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

// Makes an empty text and an absent one look the same in the request.
std::optional<std::string> NoneIfEmpty(std::optional<std::string> text) {
    if (text && text->empty()) return std::nullopt;
    return text;
}

void ListenToSocket() {
    const std::shared_ptr<GameSocket>& socket = UserData::Connection.Socket;
    // A weak pointer to a destroyed socket locks to null, so a replacement socket passes this test
    // and gets its own listener. Only a previous socket that is still alive has a listener to
    // remove.
    if (!socket || subscribedSocket.lock() == socket) return;
    if (auto previous = subscribedSocket.lock()) previous->ReceivedNotification.Remove(subscription);
    subscription = socket->ReceivedNotification.Add([](const sdk::nakama::Notification& notification) {
        // The link is looked up for each notification rather than when subscribing, so a handler
        // installed later takes over without a new subscription.
        if (UserData::loginLinks.onNotification) {
            UserData::loginLinks.onNotification(notification);
        } else {
            UserData::OnNotificationReceived(notification);
        }
    });
    subscribedSocket = socket;
}

// Turns an empty payload and one that fails to parse into the same empty result, so callers have a
// single failure case; the exception does not get past this point.
std::optional<LoginData> ReadReply(const RpcAnswer& answer) {
    if (answer.Payload.empty()) {
        engine::Debug::LogError("Error reading the login reply: RPC response is null");
        return std::nullopt;
    }
    try {
        return ReadLoginData(answer.Payload);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Error reading the login reply: ") + e.what());
        return std::nullopt;
    }
}

// A payload that does not read as its record is skipped; one that reads but cannot be applied is logged
// and the rest of the reply still goes in.
void ApplyConfig(const LoginData& reply) {
    if (reply.ConfigPayload.empty()) return;
    std::optional<GameConfig> config;
    try {
        config = json_record::ReadRecord<GameConfig>(json_record::ParseJson(reply.ConfigPayload, "GameConfig"), "GameConfig");
    } catch (const std::exception&) {
        return;
    }
    try {
        // Applying comes before saving within one try, so a configuration whose update throws is
        // not saved here.
        GameConfigUpdate::DoUpdateConfig(*config, true);
        GameConfigUpdate::DoSaveGameConfig(*config);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Error applying the game configuration: ") + e.what());
    }
}

void ApplyTranslations(const LoginData& reply) {
    if (reply.TranslatePayload.empty()) return;
    std::optional<TextTranslate> translate;
    try {
        translate = json_record::ReadRecord<TextTranslate>(
            json_record::ParseJson(reply.TranslatePayload, "TextTranslate"), "TextTranslate");
    } catch (const std::exception&) {
        return;
    }
    try {
        // As with the configuration, translations that throw while being applied are not saved.
        TextTranslateUpdate::DoUpdateConfig(*translate);
        TextTranslateUpdate::DoSaveTextTranslate(*translate);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Error applying the translations: ") + e.what());
    }
}

// The clock, every block as the reply has it (absent ones too), the world boss, the go-to table and
// the defense rewards: what the login and the resume both install.
void ApplyState(const LoginData& reply) {
    // The server's time goes in before the blocks, so whatever runs below and asks Now() already
    // gets the new anchor.
    UserData::SetNow(UserData::ToLocalDateTime(reply.ServerTime));
    // The blocks are copied, not moved, because the reply is still passed to onFinished
    // afterwards.
    GameRpcResponse blocks;
    blocks.Currencies = reply.Currencies;
    blocks.ShopData = reply.ShopData;
    blocks.Stats = reply.Stats;
    blocks.Equips = reply.Equips;
    blocks.Quests = reply.Quests;
    blocks.Activity = reply.Activity;
    blocks.Maps = reply.Maps;
    blocks.Friends = reply.Friends;
    UserData::ReplaceAllBlocks(blocks);
    // Missing world boss rewards leave the earlier ones in place, and the same holds for the
    // defense rewards below; GotoInfos in between is overwritten with whatever the reply has.
    if (reply.WorldBossRewards) {
        WorldBossSystem::WorldBossRewards = reply.WorldBossRewards;
        WorldBossSystem::UpdateWorldBossRewards();
    }
    UserData::GotoInfos = reply.GotoInfos;
    if (reply.DefenseRewards) {
        DefenseSystem::DefenseRewards = reply.DefenseRewards;
        DefenseSystem::UpdateDefenseRewards();
    }
}

void SetUpdateDataVersion() {
    try {
        UserData::UpdateDataVersion = UserData::GetUpdateDataVersion();
        // Keeps the higher of the two versions. They are compared as numbers because as text "9"
        // would rank above "10"; a stored "default" counts as 0 and gives way to a DataVersion of
        // 10.
        if (ToInt64(UserData::UpdateDataVersion) < ToInt64(StaticDatas::DataVersion))
            UserData::UpdateDataVersion = StaticDatas::DataVersion;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Error UpdateDataVersion: ") + e.what());
    }
}

// Login steps 8 to 17, after the table set is in (or was not needed).
void FinishLogin(std::shared_ptr<const LoginData> reply, const UserData::LoginReply& onFinished) {
    SetUpdateDataVersion();
    // The version text is replaced only when the reply flags it and it is not empty, while the
    // flag itself is taken over in either case.
    if (reply->IsDataCfgVersion && !reply->DataCfgVersion.empty()) StaticDatas::DataCfgVersion = reply->DataCfgVersion;
    StaticDatas::IsDataCfgVersion = reply->IsDataCfgVersion;
    StaticDatas::IsPopGift = reply->IsPopGift;
    ApplyTranslations(*reply);
    if (reply->ProductDescs) {
        if (UserData::loginLinks.saveProductDescs) UserData::loginLinks.saveProductDescs(*reply->ProductDescs, reply->ProductDate);
        if (UserData::loginLinks.updateProductDescs)
            UserData::loginLinks.updateProductDescs(*reply->ProductDescs, reply->ProductDate);
    }
    ApplyState(*reply);
    // The frame is closed before the callback, so a callback that starts a request of its own does
    // not run inside this one.
    request_frame::End();
    if (onFinished) onFinished(*reply);
}

// The parameters are taken by value because the coroutine frame must own them: the routine can
// still be waiting after OnLoginAnswer has returned, when references to its locals would dangle.
engine::Routine AwaitUpdate(std::shared_ptr<const LoginData> reply, std::function<void()> next) {
    try {
        co_await UserData::DownloadUpdateData(reply->UpdateDataUrl, reply->UpdateDataCrc, reply->UpdateDataTimeout,
                                              reply->UpdateDataSha256);
    } catch (const std::exception& e) {
        // A failed download does not fail the login: the error is logged and next() still runs,
        // which is also what closes the request frame.
        engine::Debug::LogError(std::string("Error DownloadUpdateData: ") + e.what());
    }
    next();
}

// Decides how a login answer continues: failure, finishing at once, or finishing after a download.
// Each of these paths has to reach request_frame::End exactly once, either here or through
// FinishLogin.
void OnLoginAnswer(const RpcAnswer& answer, const UserData::LoginReply& onFinished,
                   const std::function<void(UserData::LoginLoadingState)>& onUpdateProgress) {
    if (answer.Error) {
        engine::Debug::LogWarning("Error clearing cards: " + answer.Error->Message);
        request_frame::End();
        if (onFinished) onFinished(std::nullopt);
        return;
    }
    std::optional<LoginData> parsed = ReadReply(answer);
    if (!parsed) {
        request_frame::End();
        if (onFinished) onFinished(std::nullopt);
        return;
    }
    // Shared, because both the download routine and the continuation need the reply after this
    // function has returned.
    auto reply = std::make_shared<const LoginData>(std::move(*parsed));
    ApplyConfig(*reply);
    auto next = [reply, onFinished] { FinishLogin(reply, onFinished); };
    // A download needs updates switched on, an address, and an UpdateDataCrc that is numerically
    // above the current DataVersion. With DataVersion 118, a value of 120 downloads, while 118 or
    // a text that is not a number (taken as 0) goes straight on.
    if (!GameDataManager::IsUpdateData || reply->UpdateDataUrl.empty() ||
        ToInt64(StaticDatas::DataVersion) >= ToInt64(reply->UpdateDataCrc)) {
        next();
        return;
    }
    engine::Runtime* runtime = engine::Runtime::Current();
    // With no runtime there is nothing to drive the routine, so the login finishes without the
    // download instead of never calling back.
    if (!runtime) {
        engine::Debug::LogError("Error DownloadUpdateData: no running runtime");
        next();
        return;
    }
    if (onUpdateProgress) onUpdateProgress(UserData::LoginLoadingState::UpdatingData);
    runtime->routines().Start(AwaitUpdate(reply, std::move(next)));
}

}  // namespace

int UserData::GetVersionCode() { return engine::Application::versionCode(); }

// Falls back to "EN" when the platform reports no region, so the request's Region is filled in
// either way.
std::string UserData::GetRegionCode() {
    std::optional<std::string> region = engine::Application::regionCode();
    if (!region) {
        engine::Debug::Log("GetRegion error: the locale names no country");
        return "EN";
    }
    return *region;
}

// Builds the request for both calls. A resume leaves Idfv, AndroidId and LastUserId at their
// defaults; the other fields are filled the same way for both.
LoginRequestData UserData::MakeLoginRequest(bool resume, std::optional<std::string> uploadData, bool requireRestoreData,
                                            std::optional<std::string> timestamp, std::optional<std::string> lastUserId) {
    LoginRequestData request;
    request.LastSaveTime = NoneIfEmpty(std::move(timestamp));
    request.ConfigDate = StaticDatas::ConfigDate;
    request.ProductDate = StaticDatas::ProductDate;
    request.TranslateDate = StaticDatas::TranslateDate;
    request.Language = GameDataManager::CurrentLanguage;
    request.Channel = GameDataManager::channel;
    request.DeviceId = GameHelper::GetDeviceUID();
    request.Model = engine::Application::deviceModel();
    request.OS = engine::Application::operatingSystem();
    request.Build = GetVersionCode();
    request.Version = engine::Application::version();
    request.AppId = engine::Application::identifier();
    request.GameVersion = "20250527";
    request.Region = GetRegionCode();
    request.Platform = std::string(GameHelper::Platform());
    request.UploadData = NoneIfEmpty(std::move(uploadData));
    request.IsRestoreData = requireRestoreData;
    if (!resume) {
        request.Idfv = ByteDanceAD::idfv;
        request.AndroidId = ByteDanceAD::androidId;
        request.LastUserId = NoneIfEmpty(std::move(lastUserId));
    }
    return request;
}

void UserData::Login(std::optional<std::string> uploadData, bool requireRestoreData, std::optional<std::string> timestamp,
                     std::optional<std::string> lastUserId, LoginReply onFinished,
                     std::function<void(LoginLoadingState)> onUpdateProgress) {
    // Listening starts before the request goes out, so notifications pushed while the login is
    // under way are not missed. Repeating it on the same socket does nothing.
    ListenToSocket();
    request_frame::Begin();
    // Runs ahead of MakeLoginRequest, which copies StaticDatas::ProductDate into the request.
    if (loginLinks.readProductDescs) loginLinks.readProductDescs();
    const LoginRequestData request =
        MakeLoginRequest(false, std::move(uploadData), requireRestoreData, std::move(timestamp), std::move(lastUserId));
    request_frame::Call("user_login", UserPrefsX::ToJson(request),
                        [onFinished = std::move(onFinished), onUpdateProgress = std::move(onUpdateProgress)](
                            const RpcAnswer& answer) { OnLoginAnswer(answer, onFinished, onUpdateProgress); });
}

// Lighter than Login: it neither subscribes to the socket nor downloads tables, and leaves the
// data versions and product descriptions alone. Configuration, translations and state are
// installed directly from the reply.
void UserData::OnAppResume(std::optional<std::string> uploadData, bool requireRestoreData,
                           std::optional<std::string> timestamp, LoginReply onFinished) {
    const LoginRequestData request =
        MakeLoginRequest(true, std::move(uploadData), requireRestoreData, std::move(timestamp), std::nullopt);
    request_frame::Begin();
    request_frame::Call("user_resume", UserPrefsX::ToJson(request), [onFinished = std::move(onFinished)](const RpcAnswer& answer) {
        std::optional<LoginData> reply;
        if (answer.Error) {
            engine::Debug::LogWarning("Error clearing cards: " + answer.Error->Message);
        } else {
            reply = ReadReply(answer);
        }
        if (reply) {
            ApplyConfig(*reply);
            ApplyTranslations(*reply);
            ApplyState(*reply);
        }
        // Reached with or without a usable reply, so the frame opened above is closed in both
        // cases.
        request_frame::End();
        if (onFinished) onFinished(std::move(reply));
    });
}
