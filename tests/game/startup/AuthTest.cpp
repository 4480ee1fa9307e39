/*
 * Tests how the loader turns saved tokens and the kit's login data into a server session, and how
 * its socket reconnects after closes. A test stores tokens, optionally queues a server error, runs
 * one attempt and then reads the requests the server counted, the stored tokens and the dialogs.
 * Tokens and errors have to be in place before the attempt, because the attempt consumes them. The
 * socket tests log in first, as connecting needs the session.
 */
#include "tests/game/startup/StartupFixture.h"

#include "game/data/GameDataManager.h"

namespace startuptest {
namespace {

// The loader started without a login screen and stopped before its first attempt, so that each test
// sets the saved tokens and the kit's data first.
class Auth : public StartupTest {
protected:
    Auth() {
        ByteDanceAD::DoTapInit();
        // The start-up's own attempt finds no client and stops there.
        GameLoader::ServerAccessFactory = {};
        loader = MakeLoader(false);
        Frames(1);
        // Installed only after the start-up frame, so factoryCalls counts just what the tests' own
        // attempts cause.
        GameLoader::ServerAccessFactory = [this](const std::string&, const std::string&, int, const std::string&) {
            ++factoryCalls;
            return GameLoader::ServerAccess{server, socket};
        };
    }
    void Store(const std::string& auth, const std::string& refresh) {
        UserPrefsX::SetString("nakama.authToken", auth, false);
        UserPrefsX::SetString("nakama.refreshToken", refresh, false);
    }
    // One login attempt from the loader, with the kit's data given.
    void Attempt(std::optional<std::map<std::string, std::string>> data) {
        ByteDanceAD::ExtraData = std::move(data);
        // The call only starts the login; the frames after it let the answers arrive before a test
        // looks at the results.
        loader->LoginGameAsync();
        Frames(3);
    }
    GameLoader* loader = nullptr;
};

TEST_F(Auth, ASavedSessionIsReusedRefreshedOrReplaced) {
    // The second argument is the expiry in seconds: valid has ten minutes left, refresh a day, and
    // refreshExpired ended one second ago.
    const std::string valid = Token("saved", kNow + 600), expired = Token("saved", kNow - 600);
    const std::string refresh = Token("saved", kNow + 86400), refreshExpired = Token("saved", kNow - 1);
    // The user id tells which path was taken: "saved" for a reused token, "refreshed" for a
    // refresh, "new" for an authentication. An expired refresh token forces a new authentication
    // even while the auth token is still valid. A refused refresh costs one refresh and then one
    // authentication.
    const struct Case {
        const char* name;
        std::string auth, refresh;
        bool refuseRefresh;
        int refreshes, auths;
        const char* userAfter;
    } cases[] = {
        {"nothing saved", "", "", false, 0, 1, "new"},
        {"valid", valid, refresh, false, 0, 0, "saved"},
        {"expired, refresh valid", expired, refresh, false, 1, 0, "refreshed"},
        {"refresh expired, token valid", valid, refreshExpired, false, 0, 1, "new"},
        {"expired, refresh refused", expired, refresh, true, 1, 1, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.auth, c.refresh);
        // The server lives through all the cases, so its counters start again for each.
        server->auths.clear();
        server->refreshes = 0;
        // The refresh is the first request of this attempt and uses up the one queued error, so
        // the authentication that follows succeeds.
        if (c.refuseRefresh) server->errors.push_back({401, 16, "refresh token invalid"});
        Attempt(LoginData());
        EXPECT_EQ(server->refreshes, c.refreshes);
        EXPECT_EQ(server->auths.size(), static_cast<std::size_t>(c.auths));
        ASSERT_TRUE(loader->session);
        EXPECT_EQ(loader->session->UserId, c.userAfter);
        EXPECT_EQ(UserData::Connection.Session.UserId, c.auths || c.refreshes ? c.userAfter : UserData::Connection.Session.UserId);
        if (c.refreshes && !c.auths) {
            // Only the token is replaced; the stored refresh token stays.
            EXPECT_EQ(UserPrefsX::GetString("nakama.authToken", "", false), loader->session->AuthToken);
            EXPECT_EQ(UserPrefsX::GetString("nakama.refreshToken", "", false), c.refresh);
        }
        // An authentication replaces both stored tokens, where a refresh replaces only the first.
        if (c.auths) {
            EXPECT_EQ(UserPrefsX::GetString("nakama.authToken", "", false), loader->session->AuthToken);
            EXPECT_EQ(UserPrefsX::GetString("nakama.refreshToken", "", false), loader->session->RefreshToken);
        }
    }
    // The client and socket are made once for every attempt.
    EXPECT_EQ(factoryCalls, 1);
}

TEST_F(Auth, TheLoginTypeChoosesTheMethodAndTheVariablesCarryNoTokenNorEmptyEntries) {
    // An absent or empty loginType falls back to defaultType, so "" with "GOOGLE" logs in by
    // google. GOOGLE, APPLE and DEVICE send the token as the id; WECHAT and TAPTAP go through
    // custom with the union id.
    const struct Case {
        std::optional<std::string> type;
        std::string defaultType;
        const char* method;
        const char* id;
        const char* sentType;
    } cases[] = {
        {"GOOGLE", "TAPTAP", "google", "tok-secret", "GOOGLE"},
        {"APPLE", "TAPTAP", "apple", "tok-secret", "APPLE"},
        {"DEVICE", "TAPTAP", "device", "tok-secret", "DEVICE"},
        {"WECHAT", "TAPTAP", "custom", "union-1", "WECHAT"},
        {std::nullopt, "TAPTAP", "custom", "union-1", "TAPTAP"},
        {"", "GOOGLE", "google", "tok-secret", "GOOGLE"},
    };
    GameDataManager::channel = "TAP";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.value_or("(none)") + "/" + c.defaultType);
        Store("", "");
        server->auths.clear();
        GameDataManager::LoginType = c.defaultType;
        // A marker value: the check at the end of the case shows that only a non-empty type from
        // the kit overwrites it. The fallback type is sent to the server but not written here.
        UserData::LoginType = "TAP";
        auto data = LoginData();
        if (c.type) data["loginType"] = *c.type;
        Attempt(data);
        ASSERT_EQ(server->auths.size(), 1u);
        const auto& sent = server->auths[0];
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.id, c.id);
        EXPECT_EQ(sent.vars.at("QM_LoginType"), c.sentType);
        EXPECT_EQ(sent.vars.at("Platform"), std::string(GameHelper::Platform()));
        EXPECT_EQ(sent.vars.at("Channel"), "TAP");
        // Sent when known; an empty one is left out like every empty entry.
        EXPECT_EQ(sent.vars.contains("CfgVersion"), !GameDataManager::CurrentDataCfgVersion().empty());
        EXPECT_EQ(sent.vars.at("nickName"), "Neo");
        EXPECT_EQ(sent.vars.at("unionId"), "union-1");
        for (const char* left : {"avatarUrl", "accessToken", "token", "email"}) EXPECT_FALSE(sent.vars.contains(left)) << left;
        for (const auto& [key, value] : sent.vars) EXPECT_FALSE(value.empty()) << key;
        EXPECT_EQ(UserData::LoginType, c.type && !c.type->empty() ? *c.type : "TAP");
    }
    // The token may travel as the id of a request, but no log message of the six logins may
    // contain it.
    for (const auto& entry : logs.Entries()) {
        EXPECT_EQ(entry.message.find("tok-secret"), std::string::npos) << entry.message;
    }
}

TEST_F(Auth, NoTokenOrARefusalShowsTheVerificationDialogWhoseRetryStartsTheKitLogin) {
    // Without an access token the attempt fails before it reaches the server, hence 0
    // authentications. The other two reach it once and differ in the log: a status of 0 is
    // reported as an unreachable server, a 401 with the server's message alone.
    const struct Case {
        const char* name;
        std::map<std::string, std::string> data;
        std::optional<sdk::nakama::ApiResponseError> refusal;
        int auths;
        const char* logged;
    } cases[] = {
        {"no access token", LoginData({{"accessToken", ""}}), std::nullopt, 0, nullptr},
        {"refused", LoginData(), sdk::nakama::ApiResponseError{401, 16, "bad token"}, 1, "DoServerSideAuth: bad token"},
        {"unreachable", LoginData(), sdk::nakama::ApiResponseError{0, 14, "connection refused"}, 1,
         "DoServerSideAuth: the game server could not be reached: connection refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An old session whose refresh token expired: a new authentication is needed.
        const std::string oldAuth = Token("old", kNow - 10), oldRefresh = Token("old", kNow - 5);
        Store(oldAuth, oldRefresh);
        dialogs.clear();
        server->auths.clear();
        if (c.refusal) server->errors.push_back(*c.refusal);
        Attempt(c.data);
        EXPECT_EQ(server->auths.size(), static_cast<std::size_t>(c.auths));
        if (c.logged) {
            EXPECT_EQ(logs.Count(engine::LogLevel::Error, c.logged), 1);
        }
        // The verification dialog; the game login of an earlier case may still raise its own.
        std::erase_if(dialogs, [](const auto& d) { return d->Content != Texts::String_GoogleAuthFailed(); });
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]->Title, Texts::String_Tips());
        EXPECT_EQ(dialogs[0]->Content, Texts::String_GoogleAuthFailed());
        EXPECT_EQ(dialogs[0]->TextOK, Texts::String_Retry());
        EXPECT_EQ(dialogs[0]->TextCancel, Texts::String_Quit());
        // Nothing stored changed.
        EXPECT_EQ(UserPrefsX::GetString("nakama.authToken", "", false), oldAuth);
        EXPECT_EQ(UserPrefsX::GetString("nakama.refreshToken", "", false), oldRefresh);
        // Retrying asks the kit for a new login, not the server with the old data.
        const int kitLogins = tap->calls().Count("Login");
        server->auths.clear();
        // Pressed twice on purpose: the second press must not start a second kit login, so the
        // count grows by one.
        dialogs[0]->OKCallback();
        dialogs[0]->OKCallback();
        EXPECT_EQ(tap->calls().Count("Login"), kitLogins + 1);
        EXPECT_TRUE(server->auths.empty());
        // Lets the kit login that the retry began run on before the next case replaces the stored
        // tokens.
        Frames(3);
    }
}

TEST_F(Auth, ClosesReconnectWithGrowingWaitsAndAnOpenSocketIsLeftAlone) {
    Attempt(LoginData());
    // Subscribed before connecting, so that the loader hears the drops below.
    loader->SubscribeSocketEvents();
    loader->Connect(socket, *loader->session);
    Frames(1);
    ASSERT_TRUE(socket->connected);
    EXPECT_FALSE(loader->IsOfflined);
    // Connecting an open socket does nothing.
    std::optional<bool> made;
    // The callback runs even when nothing is opened. The optional tells a call with false from no
    // call at all.
    loader->Connect(socket, *loader->session, [&](bool newConnection) { made = newConnection; });
    EXPECT_EQ(made, false);
    EXPECT_EQ(socket->connects, 1);

    // Two closes while the server refuses: two attempts, the second after a longer wait.
    socket->refuse = true;
    socket->Drop();
    EXPECT_TRUE(loader->IsOfflined);
    // The first wait is 1 second: no attempt at 0.8, one by 1.2. The second close doubles it to 2,
    // so 1.5 is too early and 2.2 is enough. The third close gets 4.5 seconds, room for a wait of
    // 4.
    Seconds(0.8f);
    EXPECT_EQ(socket->connects, 1) << "reconnected at once";
    Seconds(0.4f);
    EXPECT_EQ(socket->connects, 2);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Error connecting socket: unreachable"), 1);
    // It is a close that schedules the next attempt here, so the refused connection is followed by
    // another drop.
    socket->Drop();
    Seconds(1.5f);
    EXPECT_EQ(socket->connects, 2);
    Seconds(0.7f);
    EXPECT_EQ(socket->connects, 3);
    // A connection puts the wait back and clears the offline mark.
    socket->refuse = false;
    socket->Drop();
    Seconds(4.5f);
    EXPECT_TRUE(socket->connected);
    EXPECT_FALSE(loader->IsOfflined);
    EXPECT_EQ(loader->NextReconnectDelay(), 1.f);

    // After a logout a close brings no reconnection.
    bool closed = false;
    loader->DoGameLogout(false, [&] { closed = true; });
    Frames(1);
    EXPECT_TRUE(closed);
    // Taken after the logout, so that only attempts caused by the next drop would show.
    const int connects = socket->connects;
    socket->Drop();
    Seconds(3);
    EXPECT_EQ(socket->connects, connects);
}

TEST_F(Auth, ALateCloseAfterLogoutDoesNotReconnect) {
    Attempt(LoginData());
    loader->SubscribeSocketEvents();
    loader->Connect(socket, *loader->session);
    Frames(1);
    socket->Drop();
    // The logout comes while the reconnection waits.
    loader->DoGameLogout(false);
    // Longer than the first wait of 1 second, so a reconnection that survived the logout would
    // have raised the count above the one original connection.
    Seconds(2);
    EXPECT_EQ(socket->connects, 1);
}

}  // namespace
}  // namespace startuptest
