/*
 * Runs the first scene's loader from waking to entering the game, and keeps a failing login
 * trying. Awake registers the instance and the host for delayed tasks before it builds the login
 * screen, and the login then starts either from that screen or directly when there is none. A
 * login attempt goes through RunLoginStep, which turns an exception into a scheduled retry with a
 * growing delay. The loginUI reference decides the path in several methods: while it is set the
 * screen is driven, and once it is empty those steps are skipped.
 */
#include "game/startup/GameLoader.h"

#include <algorithm>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "game/core/StaticsRegistry.h"
#include "game/core/TimerDelay.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecord.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/startup/GameLauncher.h"
#include "game/startup/platform/IronSourceEvents.h"

SC_STATIC(UserData, LoginType, "TAP");

namespace {

// In seconds. The header starts loginRetryDelay_ at the same number as a literal, so the two have
// to change together.
constexpr float kFirstLoginRetry = 5;
constexpr float kLongestLoginRetry = 60;
constexpr const char* kLoginUIPath = "UIAssets/UIPrefabs/LoginUI";

}  // namespace

// A pointer from the reference is not enough: an object the engine no longer counts as alive is
// answered as nullptr too.
GameLoader* GameLoader::Instance() {
    GameLoader* loader = instance_.Get();
    return engine::IsAlive(loader) ? loader : nullptr;
}

GameConnection& GameLoader::Connection() { return UserData::Connection; }

// Without an account the caller gets a shared empty one, so it can read fields without a null
// test. Otherwise the reference points into the connection's account and must not be kept past a
// change of it.
const sdk::nakama::Account& GameLoader::Account() {
    static const sdk::nakama::Account none;
    return UserData::Connection.Account ? *UserData::Connection.Account : none;
}

void GameLoader::Awake() {
    instance_ = this;
    // LoginGameAsync and CancelLoginRetry stop timers through this object's StopRoutine, which
    // relies on the delayed tasks being hosted here.
    TimerDelay::TaskHost = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    try {
        GameDataManager::InitLanguages();
    } catch (const json_record::DataError& error) {
        // The login screen then shows its keys; the start-up goes on.
        engine::Debug::LogError(std::string("InitLanguages: ") + error.what());
    }
    GameLauncher::Instance().Awake(InitObjects);
    engine::Application::SetTargetFrameRate(60);
    GameHelper::TTLogEvent(Texts::StatisticsEventReady, {});

    engine::GameObject* screenObject = nullptr;
    if (engine::GameObject* layout = engine::Resources::LoadTemplate(kLoginUIPath)) {
        screenObject = engine::Object::Instantiate(layout);
    } else {
        screenObject = engine::GameObject::Create("LoginUI");
    }
    // Without a factory, or with a screen that is not alive, loginUI stays empty and OnInitSuccess
    // goes straight to the login.
    LoginScreen* screen = LoginUIFactory ? LoginUIFactory(*screenObject) : nullptr;
    if (engine::IsAlive(screen)) {
        loginUI = screen;
        screen->Init();
    } else {
        engine::Object::Destroy(screenObject);
    }
}

void GameLoader::Start() {
    GameLauncher::Instance().Start();
    // The platform SDK's start-up answers at once through the bridge.
    IronSourceEvents::OnMessage(R"({"method":"OnInitSuccess","param":"Success"})");
}

void GameLoader::Update() {
    const float frame = engine::Time::unscaledDeltaTime();
    GameTime += frame;
    UserData::TotalPlayingTime += frame;
    UpdateLifecycle();
}

void GameLoader::OnDestroy() {
    // A loader that woke later has replaced instance_ and TaskHost, so the end of an older one
    // must not clear them.
    if (instance_.Get() != this) return;
    instance_.Reset();
    TimerDelay::TaskHost.Reset();
    engine::Debug::Log("onDestroy");
}

void GameLoader::OnApplicationFocus(bool focused) {
    GameLauncher::Instance().OnApplicationFocus(focused);
    // Losing focus still respects the save interval, whereas a pause flushes the unsaved data at
    // once.
    if (!focused) TrySaveGameData();
}

// Can be called repeatedly: with the flag on and a console present, or the flag off and none,
// neither branch runs.
void GameLoader::UpdateDebugConsole() {
    GameLoader* loader = Instance();
    if (!loader || !loader->debugConsolePrefab) return;
    if (StaticDatas::OpenDebugConsole && !loader->debugConsole) {
        loader->debugConsole = engine::Object::Instantiate(loader->debugConsolePrefab.Get());
    } else if (!StaticDatas::OpenDebugConsole && loader->debugConsole) {
        engine::Object::Destroy(loader->debugConsole.Get());
        loader->debugConsole.Reset();
    }
}

void GameLoader::OnInitSuccess() {
    if (LoginScreen* screen = loginUI.Get()) {
        // The agreement may come much later, so the callback asks for the instance again instead
        // of holding this.
        screen->OnPrivateAgree([] {
            if (GameLoader* loader = Instance()) loader->ToReadyStart();
        });
        return;
    }
    LoginGameAsync();
}

void GameLoader::ToReadyStart() {
    if (LoginScreen* screen = loginUI.Get()) screen->OnReadyStart();
}

void GameLoader::ToGameLogin() {
    if (LoginScreen* screen = loginUI.Get()) screen->ToGameMenu();
    LoginGameAsync();
}

void GameLoader::ToLogin() { LoginGameAsync(); }

void GameLoader::LoginGameAsync() {
    engine::Debug::Log("LoginGameAsync Start ");
    // A new attempt replaces a retry that still waits.
    if (loginRetry_) StopRoutine(std::exchange(loginRetry_, {}));
    // Catches only what InitializeGame throws during this call. Steps that run on a later frame
    // need their own RunLoginStep.
    RunLoginStep([this] { InitializeGame(); });
}

void GameLoader::RunLoginStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        LoginChainFailed(error);
    }
}

void GameLoader::LoginChainFailed(const std::exception& error) {
    engine::Debug::LogError(std::string("LoginGameAsync: ") + error.what());
    // Several steps of one attempt can fail. While a retry waits, a further failure is only logged
    // and does not double the delay again.
    if (loginRetry_) return;
    const float delay = loginRetryDelay_;
    // The current delay is used first and doubled for the next time: 5, 10, 20, 40, then min(80,
    // 60) = 60 from there on.
    loginRetryDelay_ = std::min(loginRetryDelay_ * 2, kLongestLoginRetry);
    loginRetry_ = TimerDelay::Schedule(delay, [this] {
        // Cleared first because this routine is the one running; otherwise LoginGameAsync would
        // try to stop the routine it was called from.
        loginRetry_ = {};
        LoginGameAsync();
    });
}

void GameLoader::CancelLoginRetry() {
    if (loginRetry_) StopRoutine(std::exchange(loginRetry_, {}));
    // The next failure after a cancel starts again from the shortest delay.
    loginRetryDelay_ = kFirstLoginRetry;
}

void GameLoader::GameStart() {
    if (LoginScreen* screen = loginUI.Get()) {
        screen->OnUpdateProgress(LoginLoadingState::EnteringGame);
        engine::Object::Destroy(screen->gameObject(), 0.5f);
        // The screen object stays for another half second, but the loader lets go of it now, so
        // later calls already behave as if there were no login screen.
        loginUI.Reset();
    }
    for (const auto& object : delayObjects) {
        if (object) engine::Object::Instantiate(object.Get());
    }
    if (PlaceUIRoot) PlaceUIRoot();
    GameHelper::TTLogEvent(Texts::StatisticsEventStart, {{"newUser", UserData::IsNewUser ? "True" : "False"}});
}

std::string GameLoader::GetDeviceId() const { return GameHelper::GetDeviceUID(); }
