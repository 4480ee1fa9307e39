/*
 * Takes a player from stored tokens or a platform login to an authenticated game-server session,
 * and reconnects the socket when it closes later. InitializeGame closes an open socket, makes the
 * client on first use, then tries the stored tokens if quick login is on and otherwise
 * authenticates with ByteDanceAD::ExtraData. Both routes set the session, initialise the
 * connection and end in AuthenticateSuccessAsync, while a failed authentication ends in a dialog
 * that offers a retry or quitting. The handlers of authentication and refresh answers look the
 * loader up again, as it may be gone by then.
 */
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/Later.h"
#include "engine/platform/Application.h"
#include "game/core/EventDispatcher.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/core/TimerDelay.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/server/GameHelper.h"
#include "game/startup/ByteDanceAD.h"
#include "game/startup/GameLoader.h"
#include "sdk/nakama/ServerConfig.h"

namespace {

constexpr const char* kAuthTokenKey = "nakama.authToken";
constexpr const char* kRefreshTokenKey = "nakama.refreshToken";
constexpr float kFirstReconnect = 1;
constexpr float kLongestReconnect = 30;
// SDK login data that stay out of the authentication variables: the server copies those into the
// session token, which the device stores and anyone holding it can read.
constexpr const char* kPrivateEntries[] = {"accessToken", "token", "email"};

// Unix time in seconds. An installed SessionClock must count in the same unit, because the
// session's expiry checks are given this value.
std::int64_t Now() {
    if (GameLoader::SessionClock) return GameLoader::SessionClock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

void GameLoader::InitializeGame() {
    if (socket && socket->IsConnected()) {
        // A new attempt starts from a closed socket.
        engine::Ref<GameLoader> self = this;
        socket->CloseAsync([self] {
            if (GameLoader* loader = self.Get()) loader->RunLoginStep([loader] { loader->InitializeGameAfterClose(); });
        });
        return;
    }
    InitializeGameAfterClose();
}

void GameLoader::InitializeGameAfterClose() {
    if (!client) {
        if (!ServerAccessFactory) {
            // A process that plays without a server (the battle-only client, most tests) stays here.
            engine::Debug::Log("InitializeGame: no game-server client is installed; the login waits");
            return;
        }
        const sdk::nakama::ServerConfig config = sdk::nakama::ServerConfig::Current();
        ServerAccess access = ServerAccessFactory(config.Scheme, config.Host, config.Port, config.ServerKey);
        if (!access.client) throw std::runtime_error("the game-server client could not be made");
        client = std::move(access.client);
        socket = std::move(access.socket);
        session.reset();
    }
    if (LoginScreen* screen = loginUI.Get()) screen->OnUpdateProgress(LoginLoadingState::ConnectingServer);
    // Without login data there is no token to authenticate with, so the platform login is started
    // and this attempt ends here.
    auto authenticate = [this] {
        if (!ByteDanceAD::ExtraData) {
            ByteDanceAD::DoLogin(UserData::LoginType);
            return;
        }
        AuthenticateAsync();
    };
    if (!GameDataManager::IsQuickLogin) {
        authenticate();
        return;
    }
    // Captures this without a Ref: TryQuickLogin calls the function either at once or after its
    // own Ref has been checked.
    TryQuickLogin([this, authenticate](bool mustAuthenticate) {
        if (mustAuthenticate) {
            authenticate();
            return;
        }
        Connection().Init(client, *session);
        AuthenticateSuccessAsync(false);
    });
}

// Calls done with true when a full authentication is needed and with false when the session can be
// used. No stored token gives true, an unexpired session gives false without a request, and an
// expired one that can still be refreshed waits for the server. The caller may read *session only
// after false, since the first early return leaves it unset.
void GameLoader::TryQuickLogin(std::function<void(bool mustAuthenticate)> done) {
    const std::string authToken = UserPrefsX::GetString(kAuthTokenKey, "", false);
    const std::string refreshToken = UserPrefsX::GetString(kRefreshTokenKey, "", false);
    if (authToken.empty()) {
        done(true);
        return;
    }
    session = sdk::nakama::Session::Restore(authToken, refreshToken);
    const std::int64_t now = Now();
    // Comes first, so an expired refresh token forces a full authentication even where the session
    // token itself would still be valid.
    if (session->HasRefreshExpired(now)) {
        done(true);
        return;
    }
    if (!session->HasExpired(now)) {
        done(false);
        return;
    }
    engine::Ref<GameLoader> self = this;
    client->SessionRefreshAsync(*session, [self, done = std::move(done)](const sdk::nakama::Answer<sdk::nakama::Session>& answer) {
        GameLoader* loader = self.Get();
        if (!loader) return;
        loader->RunLoginStep([&] {
            if (answer.Error) {
                engine::Debug::LogError("TryQuickLogin: the session refresh failed: " + answer.Error->Message);
                done(true);
                return;
            }
            loader->session = answer.Value;
            // The stored refresh token stays as it was.
            UserPrefsX::SetString(kAuthTokenKey, answer.Value.AuthToken, false);
            done(false);
        });
    });
}

void GameLoader::AuthenticateAsync() {
    engine::Debug::Log("AuthenticateAsync");
    DoServerAuth();
}

// The work is put off through RunLater, so ExtraData is read when the step runs and not when the
// login was asked for. Missing data and a missing or empty access token all lead to the retry
// dialog.
void GameLoader::DoServerAuth() {
    engine::Debug::Log("DoServerAuth");
    engine::Ref<GameLoader> self = this;
    engine::RunLater([self] {
        GameLoader* loader = self.Get();
        if (!loader) return;
        loader->RunLoginStep([loader] {
            const auto& data = ByteDanceAD::ExtraData;
            // With no login data this yields a value-initialised iterator, only to give token its
            // type; the !data test below short-circuits before it is compared or dereferenced.
            auto token = data ? data->find("accessToken") : decltype(data->find("")){};
            if (!data || token == data->end() || token->second.empty()) {
                loader->TryLoginAuthAgain();
                return;
            }
            std::map<std::string, std::string> vars = *data;
            auto type = data->find("loginType");
            if (type != data->end() && !type->second.empty()) {
                vars["QM_LoginType"] = type->second;
                UserData::LoginType = type->second;
            } else {
                vars["QM_LoginType"] = GameDataManager::LoginType;
            }
            vars["Platform"] = std::string(GameHelper::Platform());
            loader->DoServerSideAuth(token->second, &vars);
        });
    });
}

void GameLoader::DoServerSideAuth(const std::string& accessToken, const std::map<std::string, std::string>* given) {
    if (accessToken.empty()) {
        TryLoginAuthAgain();
        return;
    }
    sdk::nakama::Vars vars = given ? *given : sdk::nakama::Vars{};
    vars["Platform"] = std::string(GameHelper::Platform());
    vars["Channel"] = GameDataManager::channel;
    vars["CfgVersion"] = GameDataManager::CurrentDataCfgVersion();
    const auto typeEntry = vars.find("QM_LoginType");
    // Copied out before the erasing below, which may remove the entry and leave typeEntry
    // dangling. Without given variables it is empty, so the custom route is taken.
    const std::string loginType = given && typeEntry != vars.end() ? typeEntry->second : "";
    std::erase_if(vars, [](const auto& entry) { return entry.second.empty(); });
    // The account is keyed on the kit's union id where the data carry one: an access token changes
    // with every login and must not become the account's id.
    const auto unionId = vars.find("unionId");
    // Empty entries are already gone, so an empty unionId counts as missing. With unionId "u1" and
    // token "t9" the id is "u1"; with unionId "" it is "t9".
    const std::string customId = unionId != vars.end() ? unionId->second : accessToken;
    for (const char* key : kPrivateEntries) vars.erase(key);

    engine::Ref<GameLoader> self = this;
    auto done = [self](const sdk::nakama::Answer<sdk::nakama::Session>& answer) {
        GameLoader* loader = self.Get();
        if (!loader) return;
        loader->RunLoginStep([&] {
            if (answer.Error) {
                // Status 0 is treated as no contact with the server. It changes only the log text;
                // the player gets the same dialog either way.
                const bool unreachable = answer.Error->StatusCode == 0;
                engine::Debug::LogError(std::string("DoServerSideAuth: ") +
                                        (unreachable ? "the game server could not be reached: " : "") +
                                        answer.Error->Message);
                loader->TryLoginAuthAgain();
                return;
            }
            loader->session = answer.Value;
            UserPrefsX::SetString(kAuthTokenKey, answer.Value.AuthToken, false);
            UserPrefsX::SetString(kRefreshTokenKey, answer.Value.RefreshToken, false);
            loader->Connection().Init(loader->client, answer.Value);
            loader->AuthenticateSuccessAsync(true);
        });
    };
    // The three named types pass the access token on as it is. customId matters only on the last
    // route, which takes any other type and the empty one.
    if (loginType == "APPLE") client->AuthenticateAppleAsync(accessToken, true, vars, done);
    else if (loginType == "DEVICE") client->AuthenticateDeviceAsync(accessToken, true, vars, done);
    else if (loginType == "GOOGLE") client->AuthenticateGoogleAsync(accessToken, true, vars, done);
    else client->AuthenticateCustomAsync(customId, true, vars, done);
}

// done receives true only when this call opened the connection. False covers a missing socket, a
// failed attempt and also a socket that is already connected, so it must not be read as "offline".
void GameLoader::Connect(std::shared_ptr<GameSocket> target, const sdk::nakama::Session& with, std::function<void(bool)> done) {
    if (!target || target->IsConnected()) {
        if (done) done(false);
        return;
    }
    target->ConnectAsync(with, false, std::chrono::seconds(30), "en",
                         [done = std::move(done)](const std::optional<sdk::nakama::ApiResponseError>& error) {
                             if (error) engine::Debug::LogError("Error connecting socket: " + error->Message);
                             if (done) done(!error);
                         });
}

void GameLoader::Reconnect(std::shared_ptr<GameSocket> target, const sdk::nakama::Session& with) {
    engine::Debug::Log("Socket closed, reconnecting...");
    // The current wait is taken first, then doubled for the next closure up to the limit. Starting
    // from 1 second the waits are 1, 2, 4, 8, 16 and then 30, as min(32, 30) is 30;
    // OnServerConnected sets it back to 1.
    const float delay = reconnectDelay_;
    reconnectDelay_ = std::min(reconnectDelay_ * 2, kLongestReconnect);
    engine::Ref<GameLoader> self = this;
    TimerDelay::Schedule(delay, [self, target = std::move(target), with] {
        GameLoader* loader = self.Get();
        // A logout meanwhile keeps the socket closed.
        if (loader && loader->socketEventsOn_) loader->Connect(target, with);
    });
}

void GameLoader::OnServerConnected() {
    engine::Debug::Log("Socket connected");
    IsOfflined = false;
    reconnectDelay_ = kFirstReconnect;
}

void GameLoader::OnServerDisconnected() {
    engine::Debug::Log("Socket closed");
    IsOfflined = true;
}

void GameLoader::OnServerReconnect() {
    engine::Debug::Log("Socket reconnecting");
    // Both are needed to connect again, so once ReturnToLoginScreen has reset the session, a
    // closure schedules no reconnection.
    if (socket && session) Reconnect(socket, *session);
}

// The flag keeps repeated calls from adding the handlers twice, which would schedule two
// reconnections for one closure. It also tells a waiting reconnection whether it is still wanted.
// The stored tokens are what UnsubscribeSocketEvents removes the handlers by.
void GameLoader::SubscribeSocketEvents() {
    if (!socket || socketEventsOn_) return;
    socketEventsOn_ = true;
    engine::Ref<GameLoader> self = this;
    reconnectToken_ = socket->Closed.Add([self] {
        if (GameLoader* loader = self.Get()) loader->OnServerReconnect();
    });
    disconnectToken_ = socket->Closed.Add([self] {
        if (GameLoader* loader = self.Get()) loader->OnServerDisconnected();
    });
    connectedToken_ = socket->Connected.Add([self] {
        if (GameLoader* loader = self.Get()) loader->OnServerConnected();
    });
}

void GameLoader::UnsubscribeSocketEvents() {
    if (!socket || !socketEventsOn_) return;
    socketEventsOn_ = false;
    socket->Closed.Remove(reconnectToken_);
    socket->Closed.Remove(disconnectToken_);
    socket->Connected.Remove(connectedToken_);
}

void GameLoader::DoGameLogout(bool clearUserData, std::function<void()> done) {
    if (clearUserData) UserPrefsX::DeleteAll();
    // Off even while the socket is closed: a reconnection waiting for its turn must not log the player
    // back in.
    UnsubscribeSocketEvents();
    if (socket && socket->IsConnected()) {
        // CloseAsync gets a do-nothing lambda when done is empty, so what it receives can be
        // called without a test. With no open socket, done runs at once below.
        socket->CloseAsync(done ? std::move(done) : [] {});
        return;
    }
    if (done) done();
}

void GameLoader::TrySdkLogin() { ByteDanceAD::DoLogin(UserData::LoginType); }

void GameLoader::TrySDKLoginAgain() { ShowLoginDialog(Texts::String_SDKLoginFailed()); }

void GameLoader::TryLoginAuthAgain() { ShowLoginDialog(Texts::String_GoogleAuthFailed()); }

void GameLoader::GoogleLoginFail(const std::string& message) {
    engine::Debug::Log("LoginFail: " + message);
    engine::Ref<GameLoader> self = this;
    TimerDelay::Schedule(1, [self] {
        if (GameLoader* loader = self.Get()) loader->TryLoginAuthAgain();
    });
}

void GameLoader::ShowLoginDialog(const std::string& content) {
    CancelLoginRetry();
    auto model = std::make_shared<MessageBoxUIModel>();
    model->Type = MessageBoxType::Content;
    model->Title = Texts::String_Tips();
    model->Content = content;
    model->TextOK = Texts::String_Retry();
    model->TextCancel = Texts::String_Quit();
    // One choice per dialog.
    auto chosen = std::make_shared<bool>(false);
    // The flag is shared because both callbacks outlive this call. The first to run sets it, so a
    // close that follows OK does not quit the application while the login is starting.
    model->OKCallback = [chosen] {
        if (std::exchange(*chosen, true)) return;
        ByteDanceAD::DoLogin(UserData::LoginType);
    };
    model->CloseCallback = [chosen] {
        if (std::exchange(*chosen, true)) return;
        engine::Application::Quit();
    };
    EventDispatcher::TriggerEvent(Texts::EventShowMessageBoxUI, true, model);
}
