// The game login: from a session to a running game, its failure dialog and update dialog, the resume
// after a long absence, the return to the login screen and the restart.
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/EventDispatcher.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/core/TimerDelay.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/progress/PlayerInfoSystem.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/startup/GameLoader.h"

namespace {

GameLoader::GameLoginLinks& Links() { return GameLoader::gameLoginLinks; }

// Makes a link optional: an unset one is skipped without a log entry. A step that cannot be left
// out has to test its link itself and take another way, as DoGameLogin does for GetAccount.
template <class F, class... Args>
void Run(const F& step, Args&&... args) {
    if (step) step(std::forward<Args>(args)...);
}

void Progress(LoginLoadingState state) { Run(Links().LoginScreenProgress, state); }

void ShowDialog(std::string content, std::string textOk, std::string textCancel, std::function<void()> ok,
                std::function<void()> close) {
    auto model = std::make_shared<MessageBoxUIModel>();
    model->Type = MessageBoxType::Content;
    model->Title = Texts::String_Tips();
    model->Content = std::move(content);
    model->TextOK = std::move(textOk);
    model->TextCancel = std::move(textCancel);
    model->OKCallback = std::move(ok);
    model->CloseCallback = std::move(close);
    EventDispatcher::TriggerEvent(Texts::EventShowMessageBoxUI, true, model);
}

// Text for the log. ordered_json keeps the entries in the order written here, and the metadata go
// in as a string, so JSON inside them comes out escaped and not nested.
std::string AccountText(const sdk::nakama::Account& account) {
    const sdk::nakama::User& user = account.User;
    nlohmann::ordered_json text = {{"user",
                                    {{"id", user.Id},
                                     {"username", user.Username},
                                     {"display_name", user.DisplayName},
                                     {"metadata", user.Metadata},
                                     {"sequence_id", user.SequenceId}}},
                                   {"custom_id", account.CustomId}};
    return text.dump();
}

// Name, ids and head icon of the player from the account's user record.
void TakeIdentity(const sdk::nakama::User& user) {
    // Without a display name the shown name is built from the prefix and the sequence id: 42 gives
    // the prefix followed by 42. Both branches set HasRename, so no value is left over from an
    // earlier account.
    if (!user.DisplayName.empty()) {
        UserData::UserName = user.DisplayName;
        UserData::HasRename = true;
    } else {
        UserData::HasRename = false;
        UserData::UserName = Texts::UserNamePrefix() + std::to_string(user.SequenceId);
    }
    UserData::UserId = user.Id;
    UserData::SequenceId = user.SequenceId;
    PlayerInfoSystem::TakeAccountMetadata(user.Metadata);
    if (!user.Metadata.empty()) {
        // The false argument turns exceptions off: broken text gives a discarded value, which is
        // not an object, and the login goes on. {"HeadIconId": 7} sets 7, while 0, -1, 7.5 or the
        // string "7" are passed over.
        auto metadata = nlohmann::json::parse(user.Metadata, nullptr, false);
        if (metadata.is_object()) {
            const auto icon = metadata.find("HeadIconId");
            if (icon != metadata.end() && icon->is_number_integer() && icon->get<int>() > 0)
                UserData::HeadIconId = icon->get<int>();
        }
    }
    if (UserData::HeadIconId < 1) UserData::HeadIconId = StaticDatas::DefaultHeadIconId;
}

// Keeps a missing key apart from a stored empty string. A key has to be read with the same
// ignoreStore it is written with; LastUserId uses true for both.
std::optional<std::string> Stored(const char* key, bool ignoreStore) {
    if (!UserPrefsX::HasKey(key, ignoreStore)) return std::nullopt;
    return UserPrefsX::GetString(key, ignoreStore);
}

void CheckPendingPurchases() {
    if (Links().HasPendingPurchases && Links().HasPendingPurchases()) Run(Links().CheckBuyResults);
}

}  // namespace

// Quick login and full authentication meet here. A missing session is only logged and the attempt
// goes on; in DoGameLogin it then fails while fetching the account, unless a GetAccount link
// supplies one, and so reaches the usual failure handling.
void GameLoader::AuthenticateSuccessAsync(bool isRestoreGameData) {
    if (session) {
        Run(Links().PreLoadUserRegister);
        Run(Links().OnUserSignIn, session->UserId, session->Username);
    } else {
        engine::Debug::LogError("Session is null");
    }
    DoGameLogin(isRestoreGameData);
}

// Runs in stages: attach the handlers, connect the socket where a link does so, fetch the account,
// take over the identity, then go on to compliance or the game server. The lambdas stand in
// reverse order, because each captures the one that follows it in time.
void GameLoader::DoGameLogin(bool isRestoreGameData) {
    // Attached at every attempt: a failed one detached them, and a retried login needs them again.
    Run(Links().AttachSocketHandlers);
    engine::Ref<GameLoader> self(this);
    auto fail = [self, isRestoreGameData](const std::string& message) {
        if (GameLoader* loader = self.Get()) loader->OnGameLoginFailed(isRestoreGameData, message);
    };
    auto afterAccount = [self, isRestoreGameData, fail](std::optional<sdk::nakama::Account> account,
                                                        const std::string& error) {
        GameLoader* loader = self.Get();
        if (!loader) return;
        if (!account) {
            engine::Debug::LogError("Error getting user account: " + error);
            fail(error);
            return;
        }
        engine::Debug::Log("User account: " + AccountText(*account));
        if (loader->session) UserData::Connection.Init(loader->client, loader->socket, *account, *loader->session);
        TakeIdentity(account->User);
        EventDispatcher::TriggerEvent(Texts::EventUpdateUserName);
        // DoGameLoginToGameServer takes no arguments, so the flag travels through the loader and
        // must be set before either branch below. With the compliance link installed, this
        // function does not go on to the game server itself.
        loader->isLoginRestoreGameData = isRestoreGameData;
        if (GameDataManager::IsAntiAddiction && Links().DoTapCompliance) {
            Links().DoTapCompliance();
        } else {
            loader->DoGameLoginToGameServer();
        }
    };
    auto fetchAccount = [self, afterAccount] {
        GameLoader* loader = self.Get();
        if (!loader) return;
        Progress(LoginLoadingState::Loginning);
        if (Links().GetAccount) {
            Links().GetAccount(afterAccount);
        } else if (loader->client && loader->session) {
            loader->client->GetAccountAsync(*loader->session, [afterAccount](const auto& answer) {
                if (answer.Error) {
                    afterAccount(std::nullopt, answer.Error->Message);
                } else {
                    afterAccount(answer.Value, {});
                }
            });
        } else {
            afterAccount(std::nullopt, "no game-server session");
        }
    };
    if (Links().ConnectSocket) {
        Links().ConnectSocket(fetchAccount);
    } else {
        fetchAccount();
    }
}

void GameLoader::DoGameLoginToGameServer() {
    // Lets one login request run at a time. The reply clears the mark before success or failure is
    // handled, so that a retry from the failure dialog is not turned away here.
    if (isLoginToGameServer) {
        engine::Debug::Log("isLoginToGameServer is true");
        return;
    }
    isLoginToGameServer = true;
    const std::optional<std::string> timestamp = Stored(GameConstants::LastSaveTime, false);
    const std::optional<std::string> lastUserId = Stored(GameConstants::LastUserId, true);
    engine::Debug::Log("timestamp: " + timestamp.value_or("") +
                       " isRestoreGameData: " + (isLoginRestoreGameData ? "True" : "False"));
    Progress(LoginLoadingState::CheckingData);
    // A missing or empty save time asks for the full data even after a quick login, which passes
    // false. With a non-empty save time the caller's flag decides alone.
    const bool requireRestore = isLoginRestoreGameData || !timestamp || timestamp->empty();
    engine::Ref<GameLoader> self(this);
    UserData::Login(
        std::nullopt, requireRestore, timestamp, lastUserId,
        [self](std::optional<LoginData> reply) {
            GameLoader* loader = self.Get();
            if (!loader) return;
            loader->isLoginToGameServer = false;
            if (!reply) {
                loader->OnGameLoginFailed(loader->isLoginRestoreGameData, "user_login gave no reply");
                return;
            }
            // Shared so that next can be copied into the update dialog and still find the reply
            // when the player answers, after this callback has returned.
            auto data = std::make_shared<const LoginData>(std::move(*reply));
            auto next = [self, data] {
                if (GameLoader* l = self.Get()) l->DoContinueLogin(*data);
            };
            if (!data->UpdateUrl.empty()) {
                loader->TryForceUpdate(data->UpdateUrl, data->ForceUpdate, next);
            } else {
                next();
            }
        },
        [](LoginLoadingState state) { Progress(state); });
}

void GameLoader::OnGameLoginFailed(bool isRestoreGameData, const std::string& message) {
    engine::Debug::LogError("DoGameLogin: " + message);
    // The store is reported only once user data have been loaded; before that the payload is
    // empty.
    const std::string payload = UserData::IsDataLoaded ? UserPrefsX::ToJson(UserPrefsX::UserStore()) : std::string();
    engine::Ref<GameLoader> self(this);
    // With a reporter installed this waits until the report calls back, so a new attempt does not
    // overtake it. The detach link runs before the close link, so that handlers it removes do not
    // take this closure for a lost connection.
    auto afterReport = [self, isRestoreGameData, message] {
        GameLoader* loader = self.Get();
        if (!loader) return;
        Run(Links().DetachSocketHandlers);
        Run(Links().CloseSocket);
        // One fresh authentication per failure streak: a server that still does not know the new
        // account gets the dialog instead of an endless round of logins.
        if (message.find("Account not found") != std::string::npos && !loader->isAccountRenewed) {
            // Set before the new login starts, so a second "Account not found" falls through to
            // the dialog. DoContinueLogin clears it, which gives a later streak its own renewal.
            loader->isAccountRenewed = true;
            UserPrefsX::SetString(GameConstants::AuthTokenKey, "");
            UserPrefsX::SetString(GameConstants::RefreshTokenKey, "");
            Run(Links().TrySdkLogin);
            return;
        }
        loader->TryGameLoginAgain(isRestoreGameData);
    };
    if (Links().DoReportError) {
        Links().DoReportError("DoGameLogin", payload, afterReport);
    } else {
        afterReport();
    }
}

// A forced update leaves no way on: the choices are the update page or quitting, and
// continueAction is dropped. Otherwise continueAction becomes the close action, so the login or
// resume waits for the player's choice.
void GameLoader::TryForceUpdate(const std::string& updateUrl, bool forceUpdate, std::function<void()> continueAction) {
    auto update = [updateUrl] { Run(Links().OpenUrl, updateUrl); };
    if (forceUpdate) {
        ShowDialog(Texts::String_ForceUpdateTip(), Texts::String_Update(), Texts::String_Quit(), update,
                   [] { engine::Application::Quit(); });
    } else {
        ShowDialog(Texts::String_ForceUpdateTip(), Texts::String_Update(), Texts::String_ContinueGame(), update,
                   std::move(continueAction));
    }
}

// A retry starts at DoGameLogin with the session as it stands and the same restore flag; it does
// not authenticate again.
void GameLoader::TryGameLoginAgain(bool isRestoreGameData) {
    engine::Ref<GameLoader> self(this);
    ShowDialog(
        Texts::String_StartupGameFailed(), Texts::String_Retry(), Texts::String_Quit(),
        [self, isRestoreGameData] {
            if (GameLoader* loader = self.Get()) loader->DoGameLogin(isRestoreGameData);
        },
        [] { engine::Application::Quit(); });
}

// The order matters. Restored data are put in place before the tables and the user data are
// loaded, and the links for server data follow. IsLogined comes after all of these, because
// GameLauncher::OnUpdate runs the energy timer from then on and needs the loaded values.
void GameLoader::DoContinueLogin(const LoginData& reply) {
    isAccountRenewed = false;
    UserPrefsX::SetInt(GameConstants::IsNeedUpdateData, 1, true);
    bool forcedRestore = false;
    // ForceRestore is followed even when RestoreData is empty, and it takes precedence over the
    // ordinary restore. Without it, empty RestoreData leaves the local store as it is.
    if (reply.ForceRestore) {
        UserData::ForceRestoreGameData(reply.RestoreData);
        forcedRestore = true;
    } else if (!reply.RestoreData.empty()) {
        UserData::RestoreGameData(reply.RestoreData);
    }
    if (Links().InitGameData) {
        Links().InitGameData();
    } else {
        GameDataManager::InitDatas();
    }
    UserData::LoadUserData();
    Run(Links().LoadUserDataFromServer);
    // Of the restored store: restore mode still holds, so the record's reads have not replaced it.
    if (forcedRestore) SaveGameToCloud();
    UserPrefsX::IsRestoreFromStore = false;
    Run(Links().StartGameData);
    UserData::OnLoginRefresh();
    Run(Links().InitSurvivalQuests);
    Run(Links().FetchInboxMails, 100);
    Run(Links().GetFriendData);
    Run(Links().FetchFriendMessages);
    Run(Links().LoginScreenLoadingOver);
    IsLogined = true;
    UserData::LastLoginDate = UserData::Today();
    CheckPendingPurchases();
    engine::PlayerPrefs::SetString(GameConstants::LoginType, UserData::LoginType);
    // DoGameLoginToGameServer reads this at the next login and sends it along with the save time.
    UserPrefsX::SetString(GameConstants::LastUserId, UserData::UserId, true);
    UserData::SaveUserData();
    Run(Links().OnLoginSuccess);
    TimerDelay::Schedule(1.0f, [] { Run(Links().CheckBuyOrders); });
}

// onFinished runs only after a reply; when an optional update is offered, it also waits until the
// player chooses to continue.
void GameLoader::OnAppResume(std::function<void()> onFinished) {
    engine::Ref<GameLoader> self(this);
    UserData::OnAppResume(std::nullopt, false, std::nullopt, [self, onFinished](std::optional<LoginData> reply) {
        GameLoader* loader = self.Get();
        if (!loader) return;
        if (!reply) {
            // Nothing to load; the caller's refresh waits for the next resume.
            engine::Debug::LogWarning("OnAppResume: no reply");
            return;
        }
        auto data = std::make_shared<const LoginData>(std::move(*reply));
        auto next = [self, onFinished, data] {
            if (GameLoader* l = self.Get()) l->DoContinueResume(onFinished, *data);
        };
        if (!data->UpdateUrl.empty()) {
            loader->TryForceUpdate(data->UpdateUrl, data->ForceUpdate, next);
        } else {
            next();
        }
    });
}

// A shorter course than DoContinueLogin: it restores nothing and does not initialise the tables
// again, so the data in memory stay in use and the reply is not read. onFinished comes last, after
// the save and the red-dot update, so the caller sees the refreshed state.
void GameLoader::DoContinueResume(std::function<void()> onFinished, const LoginData& /*reply*/) {
    Run(Links().LoadUserDataFromServer);
    UserData::OnLoginRefresh();
    Run(Links().FetchInboxMails, 100);
    Run(Links().GetFriendData);
    Run(Links().FetchFriendMessages);
    UserData::LastLoginDate = UserData::Today();
    CheckPendingPurchases();
    UserData::SaveUserData();
    Run(Links().UpdateRedDot);
    if (onFinished) onFinished();
}

void GameLoader::ReturnToLoginScreen() {
    engine::Debug::Log("Returning to Login Screen...");
    engine::Ref<GameLoader> self(this);
    auto afterLogout = [self] {
        GameLoader* loader = self.Get();
        if (!loader) return;
        // These resets wait for the logout to call back. Clearing isLoginToGameServer lets the
        // next login through even if an earlier request was never answered; otherwise the guard in
        // DoGameLoginToGameServer would turn it away.
        loader->session.reset();
        loader->IsLogined = false;
        loader->isLoginToGameServer = false;
        Run(Links().ForgetSdkLogin);
        if (Links().LoginScreenInit) {
            Links().LoginScreenInit();
        } else {
            engine::Debug::LogError("LoginUI is null");
        }
        Run(Links().OnInitSuccess);
    };
    if (Links().DoGameLogout) {
        Links().DoGameLogout(afterLogout);
    } else {
        afterLogout();
    }
}

void GameLoader::RestartGame() {
    sdk::android::IActivity* activity = Links().CurrentActivity ? Links().CurrentActivity() : nullptr;
    if (!activity) {
        engine::Debug::LogError("RestartGame: no Android activity");
        engine::Application::Quit();
        return;
    }
    // Relaunch has to come first, since code after KillProcess cannot be relied on to run. Without
    // an activity the application only quits and does not start again.
    activity->Relaunch();
    activity->KillProcess();
}
