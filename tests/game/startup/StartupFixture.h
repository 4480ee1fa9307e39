/*
 * Sets up and tears down the static hooks through which the start-up code reaches its services.
 * The StartupTest constructor first clears all shared state, then puts scripted objects into those
 * hooks; a test makes a loader, steps frames and reads what the objects recorded. Server and
 * socket answers are queued with RunLater, so a test has to step the runtime before it sees them.
 * The destructor clears the hooks again while the members they refer to still exist.
 */
#pragma once
// A process at start-up: a runtime, the scripted TapTap kit and Android activity, a game-server client
// whose authentications the test answers, a scripted socket, and the dialogs raised.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Later.h"
#include "engine/object/Runtime.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/GameEventManager.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/server/GameHelper.h"
#include "game/startup/ByteDanceAD.h"
#include "game/startup/GameLoader.h"
#include "game/startup/platform/AndroidActivity.h"
#include "game/startup/platform/IronSourceEvents.h"
#include "game/startup/platform/PaymentHooks.h"
#include "sdk/analytics/RecordingAnalytics.h"
#include "tests/sdk/nakama/TestToken.h"
#include "game/ui/account/LoginUI.h"
#include "sdk/android/ScriptedActivity.h"
#include "sdk/nakama/InProcessClient.h"
#include "sdk/taptap/ScriptedTapSdk.h"

namespace startuptest {

// The user name goes into the JSON unescaped, so it must not contain quotes or backslashes. The
// expiry is in Unix seconds.
inline std::string Token(const std::string& user, long expires) {
    return sc::test::MakeToken(R"({"uid":")" + user + R"(","usn":"u","exp":)" + std::to_string(expires) + "}");
}

// The session clock always returns this value, however many frames are stepped, so expiry depends
// on the token alone: one made with kNow + 3600 has an hour left, one made with kNow - 1 has
// expired.
constexpr long kNow = 1'800'000'000;

// Answers authentications and refreshes with the next scripted outcome (a session by default).
class AuthClient : public sdk::nakama::InProcessClient {
public:
    // What one authentication was called with; the create flag isn't kept. Refreshes are only
    // counted.
    struct Auth {
        std::string method, id;
        sdk::nakama::Vars vars;
    };
    std::vector<Auth> auths;
    int refreshes = 0;
    // Errors to answer with, in order; a session once they run out.
    std::deque<sdk::nakama::ApiResponseError> errors;

    void AuthenticateDeviceAsync(const std::string& id, bool, const sdk::nakama::Vars& vars, SessionCallback done) override {
        Answer("device", id, vars, std::move(done));
    }
    void AuthenticateCustomAsync(const std::string& id, bool, const sdk::nakama::Vars& vars, SessionCallback done) override {
        Answer("custom", id, vars, std::move(done));
    }
    void AuthenticateGoogleAsync(const std::string& id, bool, const sdk::nakama::Vars& vars, SessionCallback done) override {
        Answer("google", id, vars, std::move(done));
    }
    void AuthenticateAppleAsync(const std::string& id, bool, const sdk::nakama::Vars& vars, SessionCallback done) override {
        Answer("apple", id, vars, std::move(done));
    }
    // Takes its errors from the same queue as the authentications, so a test that scripts both
    // must push them in the order of the calls. On success the session gets a new token for the
    // user "refreshed" but keeps the caller's refresh token.
    void SessionRefreshAsync(const sdk::nakama::Session& session, SessionCallback done) override {
        ++refreshes;
        sdk::nakama::Answer<sdk::nakama::Session> answer;
        if (!errors.empty()) {
            answer.Error = errors.front();
            errors.pop_front();
        } else {
            answer.Value = sdk::nakama::Session::Restore(Token("refreshed", kNow + 3600), session.RefreshToken);
        }
        // The outcome is settled at the call and only its delivery waits, so an error pushed after
        // the call goes to the next request. The callback doesn't run inside the call itself.
        engine::RunLater([done = std::move(done), answer] { done(answer); });
    }

private:
    // Shared by the four login methods, which differ only in the name recorded. The call is noted
    // before the outcome is picked, so failed attempts appear in auths too.
    void Answer(const char* method, const std::string& id, const sdk::nakama::Vars& vars, SessionCallback done) {
        auths.push_back({method, id, vars});
        sdk::nakama::Answer<sdk::nakama::Session> answer;
        if (!errors.empty()) {
            answer.Error = errors.front();
            errors.pop_front();
        } else {
            // The session token lasts an hour and the refresh token a day, counted from kNow.
            answer.Value = sdk::nakama::Session::Restore(Token("new", kNow + 3600), Token("new", kNow + 86400));
        }
        engine::RunLater([done = std::move(done), answer] { done(answer); });
    }
};

// A socket the test opens and closes; connections succeed unless `refuse` says otherwise.
class ScriptedSocket : public GameSocket {
public:
    bool connected = false;
    int connects = 0;
    // Read when the queued answer runs, not at the call, so a test can still change it in between.
    bool refuse = false;

    bool IsConnected() const override { return connected; }
    void ConnectAsync(const sdk::nakama::Session&, bool, std::chrono::seconds, const std::string&,
                      ConnectCallback done) override {
        // Counts attempts, refused ones included.
        ++connects;
        // Holds a plain pointer to the socket, which must still exist when this runs.
        engine::RunLater([this, done = std::move(done)] {
            if (refuse) {
                done(sdk::nakama::ApiResponseError{0, 14, "unreachable"});
                return;
            }
            // The state changes before the event and the callback, so both find IsConnected true.
            // Listeners hear of the connection before the caller does.
            connected = true;
            Connected.Raise();
            done(std::nullopt);
        });
    }
    void CloseAsync(std::function<void()> closed) override {
        // Closed is raised at once, and only if the socket was open; the caller's callback comes
        // later in either case. Closing twice therefore raises one event but answers both calls.
        const bool was = connected;
        connected = false;
        if (was) Closed.Raise();
        if (closed) engine::RunLater(std::move(closed));
    }
    // The server ended the connection.
    void Drop() {
        // Unlike CloseAsync, this raises Closed whether or not the socket was open.
        connected = false;
        Closed.Raise();
    }
};

class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        // Has to come first: it empties the very hooks that the lines below fill.
        ResetAll();
        tap = std::make_shared<sdk::taptap::ScriptedTapSdk>();
        ByteDanceAD::TapSdk = tap;
        // The activity keeps a plain pointer to analytics, which is why analytics is declared
        // before it.
        activity = std::make_shared<sdk::android::ScriptedActivity>(sdk::android::ActivityScript{}, &analytics);
        AndroidActivity::Install(activity);
        server = std::make_shared<AuthClient>();
        socket = std::make_shared<ScriptedSocket>();
        // Ignores the address arguments and hands out the same server and socket each time, so a
        // test's script also holds for a loader that asks again.
        GameLoader::ServerAccessFactory = [this](const std::string&, const std::string&, int, const std::string&) {
            ++factoryCalls;
            return GameLoader::ServerAccess{server, socket};
        };
        GameLoader::SessionClock = [] { return kNow; };
        EventDispatcher::AddEventListener(
            Texts::EventShowMessageBoxUI,
            EventHandler<bool, std::shared_ptr<MessageBoxUIModel>>(this, [this](bool show, std::shared_ptr<MessageBoxUIModel> model) {
                // Requests to hide a dialog are not recorded, so dialogs only grows until a test
                // clears it.
                if (show) dialogs.push_back(std::move(model));
            }));
    }
    // Runs before the members are destroyed, so the factory and listeners that capture this
    // fixture are gone by then.
    ~StartupTest() override {
        AndroidActivity::Install(nullptr);
        ResetAll();
    }
    // Runs before and after each test. A new static hook that a test can set needs a line here
    // unless the registry resets it, or its value carries over into the next test.
    static void ResetAll() {
        EventDispatcher::Cleanup();
        GameEventManager::Cleanup();
        StaticsRegistry::ResetAll();
        UserPrefsX::DeleteAll();
        PaymentHooks::Reset();
        IronSourceEvents::ResetHub();
        ByteDanceAD::TapSdk.reset();
        ByteDanceAD::ExtraData.reset();
        ByteDanceAD::IsRunCloud = ByteDanceAD::IsWXLogin = ByteDanceAD::IsAppleLogin = false;
        ByteDanceAD::idfv.clear();
        ByteDanceAD::androidId.clear();
        GameLoader::LoginUIFactory = {};
        GameLoader::ServerAccessFactory = {};
        GameLoader::SessionClock = {};
        LoginUI::RequiresAgreement = LoginUI::AgreementOnFirstLoginOnly = LoginUI::IsInternational = false;
        LoginUI::PreInitSDK = {};
    }

    // The loader as the first scene makes it, with or without a login screen; Start runs on the next
    // frame.
    GameLoader* MakeLoader(bool withLoginScreen) {
        // Without a login screen the factory stays empty, as ResetAll left it.
        if (withLoginScreen) {
            GameLoader::LoginUIFactory = [](engine::GameObject& object) -> LoginScreen* { return object.AddComponent<LoginUI>(); };
        }
        return engine::GameObject::Create("GameLoader")->AddComponent<GameLoader>();
    }
    // The cast is unchecked and holds only for a loader from MakeLoader(true), whose factory makes
    // a LoginUI.
    LoginUI* Screen(GameLoader* loader) { return static_cast<LoginUI*>(loader->loginUI.Get()); }
    void Frames(int count, float dt = 0.02f) { runtime.StepFrames(count, dt); }
    // Advances real time in frames of 0.1 s.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 10 + 0.5f), 0.1f); }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics.events()) names.push_back(event.name);
        return names;
    }
    // The SDK login data as the kit's login success carries them.
    static std::map<std::string, std::string> LoginData(std::map<std::string, std::string> extra = {}) {
        std::map<std::string, std::string> data = {{"accessToken", "tok-secret"}, {"nickName", "Neo"},
                                                   {"avatarUrl", ""},             {"userId", "open-1"},
                                                   {"unionId", "union-1"},        {"channel", "TapTap"},
                                                   {"email", "neo@example.com"},  {"token", "tok-secret"}};
        // An extra entry replaces the default with the same key, so {"channel", "X"} changes the
        // channel and leaves the rest.
        for (auto& [key, value] : extra) data[key] = value;
        return data;
    }

    // Before the runtime, so that it still hears what the objects say as the runtime ends them.
    engine::LogCapture logs;
    engine::Runtime runtime;
    std::shared_ptr<sdk::taptap::ScriptedTapSdk> tap;
    // The analytics events, as the activity receives them.
    sdk::analytics::RecordingAnalytics analytics;
    std::shared_ptr<sdk::android::ScriptedActivity> activity;
    std::shared_ptr<AuthClient> server;
    std::shared_ptr<ScriptedSocket> socket;
    int factoryCalls = 0;
    std::vector<std::shared_ptr<MessageBoxUIModel>> dialogs;
};

}  // namespace startuptest
