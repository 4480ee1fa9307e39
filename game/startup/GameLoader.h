#pragma once
// The start-up component of the first scene; it lives until shutdown, drives the game from process
// start to the main menu and hosts the game's delayed tasks as routines.

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/player/GameConnection.h"
#include "game/player/GameSocket.h"
#include "game/player/LoginTypes.h"
#include "game/startup/LoginScreen.h"
#include "sdk/android/IActivity.h"
#include "sdk/nakama/ApiTypes.h"
#include "sdk/nakama/IClient.h"
#include "sdk/nakama/Session.h"

class AssetReferences;

class GameLoader : public engine::MonoBehaviour {
public:
    // The start-up component, or nullptr before it woke and after it is gone.
    static GameLoader* Instance();

    // The in-game debug console's template, and the live console while it is switched on.
    engine::Ref<engine::GameObject> debugConsolePrefab;
    engine::Ref<engine::GameObject> debugConsole;
    // The game's configuration asset; none until it is set.
    std::shared_ptr<AssetReferences> assetReferences;
    // Shows or removes the live loader's debug console as StaticDatas::OpenDebugConsole says.
    static void UpdateDebugConsole();

    // ---- Start-up (GameLoader.cpp) ----
    // Templates made once per process when the loader wakes, and those made when the game is entered
    // (the screen hub among them), in list order.
    std::vector<engine::Ref<engine::GameObject>> InitObjects;
    std::vector<engine::Ref<engine::GameObject>> delayObjects;
    // Makes the login screen on the object it is given; the client installs it. Unset, or answering
    // nullptr, there is no login screen and its object goes.
    static inline std::function<LoginScreen*(engine::GameObject& object)> LoginUIFactory;
    // ---- The UI root's placement (game/ui/hub/root/UIRootPlacement.cpp) ----
    // Places the UI root with the delayed objects when the game is entered; unset, there is none.
    static inline std::function<void()> PlaceUIRoot;

    // Unscaled seconds since the loader woke.
    float GameTime = 0;
    // The game login has completed.
    bool IsLogined = false;
    // The realtime socket is closed.
    bool IsOfflined = false;
    // A screen to open once after login; while set the login screen does not wait for its start button.
    std::string CardId;
    // The login screen while it exists.
    engine::Ref<LoginScreen> loginUI;
    // A login request runs; and whether the next one asks the server to restore the player's data.
    bool isLoginToGameServer = false;
    bool isLoginRestoreGameData = false;

    GameConnection& Connection();
    const sdk::nakama::Account& Account();

    // The platform SDK has started: the login screen's agreement, then the start state; with no login
    // screen, the login at once.
    void OnInitSuccess();
    void ToReadyStart();
    // The TapTap login (or the check of a saved one) succeeded.
    void ToGameLogin();
    void ToLogin();
    // One login attempt. A failure that escapes its chain is retried on real time, 5 seconds after the
    // first failure and twice as long after each further one, up to 60, until the login completes or
    // a dialog takes over.
    void LoginGameAsync();
    // Every step of the login chain that runs on a later frame goes through here, so that what it
    // throws reaches the retry.
    void RunLoginStep(const std::function<void()>& step);
    // Whether a retry waits, and how long the next one will wait.
    bool IsLoginRetryPending() const { return static_cast<bool>(loginRetry_); }
    float NextLoginRetryDelay() const { return loginRetryDelay_; }
    // The loading display has finished: the login screen goes half a second later and the delayed
    // objects are made.
    void GameStart();
    std::string GetDeviceId() const;
    // Hooks with nothing to do.
    void DoLifeEasy() {}
    void init() {}
    void ValidatedPurchases() {}

    // ---- Authentication (GameLoader.Auth.cpp) ----
    // The game-server client and its socket, made once per process by the installed factory (the client
    // gives one over the network, tests an in-process one).
    struct ServerAccess {
        std::shared_ptr<sdk::nakama::IClient> client;
        std::shared_ptr<GameSocket> socket;
    };
    static inline std::function<ServerAccess(const std::string& scheme, const std::string& host, int port,
                                             const std::string& serverKey)>
        ServerAccessFactory;
    // Unix seconds that session expiry is judged by; the system clock unless set.
    static inline std::function<std::int64_t()> SessionClock;

    std::shared_ptr<sdk::nakama::IClient> client;
    std::shared_ptr<GameSocket> socket;
    std::optional<sdk::nakama::Session> session;

    void InitializeGame();
    // Restores or refreshes the saved session; answers true when the player must still authenticate.
    void TryQuickLogin(std::function<void(bool mustAuthenticate)> done);
    void AuthenticateAsync();
    void DoServerAuth();
    void DoServerSideAuth(const std::string& accessToken, const std::map<std::string, std::string>* vars);
    // Connects the socket unless it is connected; true when a new connection was made.
    void Connect(std::shared_ptr<GameSocket> target, const sdk::nakama::Session& with, std::function<void(bool)> done = {});
    // One reconnection attempt after the socket's back-off delay (1 s after the first close, doubling to
    // 30 s while no connection succeeds).
    void Reconnect(std::shared_ptr<GameSocket> target, const sdk::nakama::Session& with);
    float NextReconnectDelay() const { return reconnectDelay_; }
    void OnServerConnected();
    void OnServerDisconnected();
    void OnServerReconnect();
    // Subscribes and removes the three handlers, as the game login and the logout do.
    void SubscribeSocketEvents();
    void UnsubscribeSocketEvents();
    void DoGameLogout(bool clearUserData, std::function<void()> done = {});
    void TrySdkLogin();
    void TrySDKLoginAgain();
    void TryLoginAuthAgain();
    void GoogleLoginFail(const std::string& message);

    // ---- Game login (GameLoader.GameLogin.cpp) ----
    // A session was restored (false) or made by an authentication (true): the game login goes on.
    void AuthenticateSuccessAsync(bool isRestoreGameData);
    // The compliance check admitted the player: the game-server login.
    void DoGameLoginToGameServer();
    // Game login, continued.

    void DoGameLogin(bool isRestoreGameData);
    // The update dialog: a required update offers only quitting besides the update.
    void TryForceUpdate(const std::string& updateUrl, bool forceUpdate, std::function<void()> continueAction);
    // The 19 loading steps, in order.
    void DoContinueLogin(const LoginData& reply);
    // A failed game login: logged, reported, the socket closed, then a fresh authentication or the
    // failure dialog.
    void OnGameLoginFailed(bool isRestoreGameData, const std::string& message);
    // The game-login failure dialog: retry or quit.
    void TryGameLoginAgain(bool isRestoreGameData);
    // "user_resume" and the shortened loading; `onFinished` may be empty.
    void OnAppResume(std::function<void()> onFinished);
    void DoContinueResume(std::function<void()> onFinished, const LoginData& reply);
    void ReturnToLoginScreen();
    // Relaunches the application through the Android activity and ends this process.
    static void RestartGame();

    // What the game login calls of the other parts of the game, installed by their owners. An unset
    // step does nothing; an unset asynchronous step continues at once.
    struct GameLoginLinks {
        std::function<void(std::function<void()> done)> ConnectSocket;
        // The socket's reconnect, disconnect and connect handlers.
        std::function<void()> AttachSocketHandlers;
        std::function<void()> DetachSocketHandlers;
        std::function<void(std::function<void(std::optional<sdk::nakama::Account>, std::string error)>)> GetAccount;
        std::function<void()> PreLoadUserRegister;
        std::function<void(const std::string& userId, const std::string& userName)> OnUserSignIn;
        // The TapTap compliance check; it calls DoGameLoginToGameServer itself when it approves.
        std::function<void()> DoTapCompliance;
        std::function<void(const std::string& place, const std::string& payload, std::function<void()> done)>
            DoReportError;
        std::function<void()> CloseSocket;
        std::function<void()> TrySdkLogin;
        std::function<void(std::function<void()> done)> DoGameLogout;
        std::function<void()> ForgetSdkLogin;
        std::function<void()> OnInitSuccess;
        // The login screen: absent (all unset) once it is gone.
        std::function<void(LoginLoadingState)> LoginScreenProgress;
        std::function<void()> LoginScreenLoadingOver;
        std::function<void()> LoginScreenInit;
        // Enters the game once the login screen's loading display is over.
        std::function<void()> GameStart;
        // Loading steps of other subsystems.
        std::function<void()> InitGameData;
        std::function<void()> LoadUserDataFromServer;
        std::function<void()> StartGameData;
        std::function<void()> InitSurvivalQuests;
        std::function<void(int count)> FetchInboxMails;
        std::function<void()> GetFriendData;
        std::function<void()> FetchFriendMessages;
        std::function<bool()> HasPendingPurchases;
        std::function<void()> CheckBuyResults;
        std::function<void()> OnLoginSuccess;
        std::function<void()> CheckBuyOrders;
        std::function<void()> UpdateRedDot;
        // The system's browser or store, for the update address.
        std::function<void(const std::string& url)> OpenUrl;
        // The current Android activity, for the restart.
        std::function<sdk::android::IActivity*()> CurrentActivity;
    };
    static inline GameLoginLinks gameLoginLinks;
    // ---- The game's own login steps (GameLoader.Links.cpp) ----
    // Joins the login's steps to the parts of the game that own them (socket, account, compliance,
    // mail, friends, purchases, the battle reports kept for a resend, red dots); the login screen joins
    // its own. Tests install their own links instead.
    static void InstallGameLinks();
    // A fresh authentication already followed an "Account not found": the next one shows the dialog.
    bool isAccountRenewed = false;

    // ---- Lifecycle and cloud save (GameLoader.Lifecycle.cpp) ----
    // Real seconds since the last cloud save; a save request uploads once at least
    // CloudSaveIntervalSeconds have passed, so many saves in a moment make one upload.
    float saveGameDuration = 60;
    static constexpr float CloudSaveIntervalSeconds = 5;
    // A cloud save is in flight; another was asked for meanwhile.
    bool isGameSaving = false;
    bool isSaveAgain = false;
    // In the background since the game-clock second toBackgroundTime.
    bool isAppPaused = false;
    double toBackgroundTime = 0;

    // Once a frame (from Update): the cloud-save check and the root's frame work.
    void UpdateLifecycle();
    // Uploads when the store asked for a save and the interval has passed.
    void TrySaveGameData();
    // Uploads the store (without the session tokens) at once, unless the data are not loaded.
    void SaveGameToCloud();
    // Uploads what is unsaved now (going to the background): at once, or after the save in flight.
    void FlushCloudSave();
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    static inline engine::Ref<GameLoader> instance_;

    void InitializeGameAfterClose();
    void LoginChainFailed(const std::exception& error);
    // A dialog takes the login over: no retry waits behind it.
    void CancelLoginRetry();
    void ShowLoginDialog(const std::string& content);

    engine::RoutineHandle loginRetry_;
    float loginRetryDelay_ = 5;
    float reconnectDelay_ = 1;
    bool socketEventsOn_ = false;
    int reconnectToken_ = 0, disconnectToken_ = 0, connectedToken_ = 0;
};
