#pragma once
// The start-up component of the first scene; it lives until shutdown and hosts the game's delayed
// tasks as routines.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/player/LoginTypes.h"
#include "sdk/android/IActivity.h"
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

    // ---- Game login (GameLoader.GameLogin.cpp) ----
    // A login request is running; the session was just created, so the server is asked for the backup;
    // the player is in the game (from the middle of loading until a return to the login screen).
    bool isLoginToGameServer = false;
    bool isLoginRestoreGameData = false;
    bool IsLogined = false;
    // The server client and session the authentication left.
    std::shared_ptr<sdk::nakama::IClient> client;
    std::optional<sdk::nakama::Session> session;

    // After a session was restored (false) or created (true): the game login, and its failure handling.
    void AuthenticateSuccessAsync(bool isRestoreGameData);
    void DoGameLogin(bool isRestoreGameData);
    // "user_login", once at a time, then the loading.
    void DoGameLoginToGameServer();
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

    // Once a frame: uploads when the store asked for a save and the interval has passed.
    void TrySaveGameData();
    // Uploads the store (without the session tokens) at once, unless the data are not loaded.
    void SaveGameToCloud();
    // Uploads what is unsaved now (going to the background): at once, or after the save in flight.
    void FlushCloudSave();
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    void Update() override;
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    static inline engine::Ref<GameLoader> instance_;
};
