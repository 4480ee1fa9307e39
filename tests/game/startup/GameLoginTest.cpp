// The game login: the loading order, the player's identity, the restore request, the update and
// failure dialogs, and the upload after a forced restore.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/account/LoginUI.h"
#include "tests/game/startup/LoginFixture.h"

namespace login_test {
namespace {

using Steps = std::vector<std::string>;

// The whole list is compared, so an extra, missing or repeated step fails as well as a wrong
// order. The socket is attached and connected before the account is asked for, and the server's
// data is loaded before StartGameData. The entry "Pending? (logged in)" shows that the login
// already counts as done when pending purchases are looked at.
TEST_F(LoginFixture, LoadingRunsItsStepsInOrderAndTellsTheScreenBeforeLoggingIn) {
    Login();
    EXPECT_EQ(steps, (Steps{"PreLoadUserRegister", "SignIn user-1", "Attach", "Connect", "Progress 3", "GetAccount",
                            "Progress 4", "InitGameData", "LoadUserDataFromServer", "StartGameData",
                            "InitSurvivalQuests", "Mails 100", "Friends", "FriendMessages", "LoadingOver",
                            "Pending? (logged in)", "CheckBuyResults", "OnLoginSuccess"}));
    EXPECT_TRUE(loader->IsLogined);
    EXPECT_EQ(engine::PlayerPrefs::GetString("lastUserId"), "user-1");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isNeedUpdateData"), 1);
    EXPECT_FALSE(UserPrefsX::UserStore().contains("lastUserId")) << "device store only";

    Frames(60);
    EXPECT_EQ(steps.back(), "CheckBuyOrders") << "a second of real time later";
}

TEST_F(LoginFixture, ThePlayersNameAndHeadIconComeFromTheAccount) {
    struct Case {
        std::string displayName;
        std::string metadata;
        int localIcon;
        std::string name;
        bool hasRename;
        int icon;
    };
    // Without a display name the name is 玩家 plus the sequence id, here 1234, and the player does
    // not count as renamed. For the icon a non-zero HeadIconId in the metadata wins, so 103 beats
    // the local 105; a zero leaves the local 105; with neither it is 100. Metadata that does not
    // parse counts as none.
    const Case cases[] = {
        {"", "", 0, "玩家1234", false, 100},
        {"Bob", R"({"HeadIconId":0})", 105, "Bob", true, 105},
        {"", R"({"HeadIconId":103})", 105, "玩家1234", false, 103},
        {"", "not json", 0, "玩家1234", false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayName + c.metadata);
        account.User.DisplayName = c.displayName;
        account.User.Metadata = c.metadata;
        UserData::HeadIconId = c.localIcon;
        loader->DoGameLogin(false);
        Frames();
        EXPECT_EQ(UserData::UserName, c.name);
        EXPECT_EQ(UserData::HasRename, c.hasRename);
        EXPECT_EQ(UserData::HeadIconId, c.icon);
        EXPECT_EQ(UserData::SequenceId, 1234);
    }
}

TEST_F(LoginFixture, TheBackupIsAskedForAfterANewAuthenticationOrWithoutASaveTime) {
    struct Case {
        bool newAuthentication;
        std::optional<std::string> saveTime;
        bool asks;
    };
    // A new authentication asks for the backup even though a save time of "5" is stored. Otherwise
    // only a missing or empty save time does.
    const Case cases[] = {{true, "5", true}, {false, "5", false}, {false, std::nullopt, true}, {false, "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.newAuthentication) + " " + c.saveTime.value_or("none"));
        // A login writes entries of its own, so the store is emptied to hold nothing but the
        // case's save time.
        engine::PlayerPrefs::DeleteAll();
        if (c.saveTime) engine::PlayerPrefs::SetString("lastSaveTime", *c.saveTime);
        loginRequests.clear();
        loader->DoGameLogin(c.newAuthentication);
        Frames();
        ASSERT_EQ(loginRequests.size(), 1u);
        EXPECT_EQ(loginRequests[0]["IsRestoreData"], c.asks);
    }
}

TEST_F(LoginFixture, TheLoginRequestIsSentOnceWhileItRuns) {
    GameDataManager::IsAntiAddiction = true;
    int checks = 0;
    // With anti-addiction on, DoGameLogin stops at this check and leaves the sending to
    // DoGameLoginToGameServer, which the test calls itself in place of the approval.
    GameLoader::gameLoginLinks.DoTapCompliance = [&] { ++checks; };
    loader->DoGameLogin(false);
    Frames();
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(loginRequests.empty()) << "only the approval sends the login";
    // Both calls come before any frame runs, so the first request is still under way when the
    // second call arrives and is dropped.
    loader->DoGameLoginToGameServer();
    loader->DoGameLoginToGameServer();
    Frames();
    EXPECT_EQ(loginRequests.size(), 1u);
    EXPECT_TRUE(loader->IsLogined);
}

TEST_F(LoginFixture, AnOptionalUpdateMayBeSkippedARequiredOneOnlyQuits) {
    struct Case {
        bool force;
        std::string cancelText;
        bool logsIn;
        bool quits;
    };
    // The cancel text says what closing does: 继续游戏 goes on into the game, 退出 quits. Both cases run
    // on the same loader, so the login mark is cleared for each.
    for (const Case& c : {Case{false, "继续游戏", true, false}, Case{true, "退出", false, true}}) {
        SCOPED_TRACE(c.cancelText);
        dialogs.clear();
        loader->IsLogined = false;
        reply["UpdateUrl"] = "https://example.invalid/app";
        reply["ForceUpdate"] = c.force;
        Login();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]->TextCancel, c.cancelText);
        EXPECT_FALSE(loader->IsLogined) << "the update is offered first";
        dialogs[0]->OKCallback();
        EXPECT_EQ(steps.back(), "Open https://example.invalid/app");
        EXPECT_FALSE(loader->IsLogined) << "updating does not go on";
        // Called after the OK on the same dialog: opening the update page settles nothing, and the
        // login still waits for this choice.
        dialogs[0]->CloseCallback();
        EXPECT_EQ(loader->IsLogined, c.logsIn);
        EXPECT_EQ(runtime.quitRequested(), c.quits);
    }
}

TEST_F(LoginFixture, AFailedLoginIsReportedAndOffersARetryThatAttachesTheSocketAgain) {
    // Makes the account request fail after the socket is connected, so the failure path has to
    // detach and close it again.
    accountError = "server unavailable";
    Login();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->Content, "进入游戏失败，请重试");
    EXPECT_EQ(dialogs[0]->TextOK, "重试");
    EXPECT_EQ(steps, (Steps{"PreLoadUserRegister", "SignIn user-1", "Attach", "Connect", "Progress 3", "GetAccount",
                            "Report DoGameLogin", "Detach", "CloseSocket"}));
    steps.clear();
    accountError.clear();
    dialogs[0]->OKCallback();
    Frames();
    // The retry begins at the socket, without the register preload or the sign-in, so the session
    // of the failed login is used again.
    EXPECT_EQ(steps.front(), "Attach");
    EXPECT_TRUE(loader->IsLogined);

    // A login request without a readable reply counts as a failed game login too.
    server->Register("user_login", [](const std::string&) { return std::string("not json"); });
    dialogs.clear();
    loader->DoGameLogin(false);
    Frames();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->Content, "进入游戏失败，请重试");
    // The mark of a running request must be cleared on failure too; left set, it would make every
    // later login request be dropped as a duplicate.
    EXPECT_FALSE(loader->isLoginToGameServer);
}

TEST_F(LoginFixture, AnUnknownAccountStartsOneFreshAuthentication) {
    engine::PlayerPrefs::SetString("nakama.authToken", "old");
    engine::PlayerPrefs::SetString("nakama.refreshToken", "old");
    accountError = "Account not found";
    Login();
    EXPECT_EQ(steps.back(), "TrySdkLogin");
    // Both tokens are wiped before the new SDK login, which could otherwise take up the session of
    // the account the server no longer knows.
    EXPECT_EQ(engine::PlayerPrefs::GetString("nakama.authToken"), "");
    EXPECT_EQ(engine::PlayerPrefs::GetString("nakama.refreshToken"), "");
    EXPECT_TRUE(dialogs.empty());

    // The new authentication's login fails the same way: no second round, the dialog instead.
    Login(true);
    // Still the one from the first login. The true passed to the second marks it as following a
    // new authentication, which keeps the two from repeating in turn.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "TrySdkLogin"), 1);
    EXPECT_EQ(dialogs.size(), 1u);
}

// The record's load reads each entry with its default and writes it back, as the player record does.
TEST_F(LoginFixture, AForcedRestoreUploadsTheRestoredStoreOnce) {
    // If this read gave the local value or the default while a restore runs, the write would put
    // it over the backup, and the upload would then send the wrong value.
    GameLoader::gameLoginLinks.LoadUserDataFromServer = [] {
        UserPrefsX::SetString("coins", UserPrefsX::GetString("coins", "default"));
    };
    UserData::IsDataLoaded = true;
    engine::PlayerPrefs::SetString("coins", "local");
    reply["ForceRestore"] = true;
    reply["RestoreData"] = R"({"lastSaveTime":"3","coins":"backup"})";
    Login();
    ASSERT_EQ(uploads.size(), 1u);
    // The payload is JSON held in a string, so it is parsed a second time.
    auto backup = nlohmann::json::parse(uploads[0]["Payload"].get<std::string>());
    EXPECT_EQ(backup["coins"], "backup");
    EXPECT_EQ(engine::PlayerPrefs::GetString("coins"), "backup");
    EXPECT_FALSE(UserPrefsX::IsRestoreFromStore) << "left after loading";

    // The scripted reply stays in place between logins; without erasing both entries the second
    // login would be a forced restore again.
    reply.erase("ForceRestore");
    reply.erase("RestoreData");
    Login();
    EXPECT_EQ(uploads.size(), 1u) << "an ordinary login does not upload";
}

}  // namespace
}  // namespace login_test

namespace login_test {
namespace {

TEST_F(LoginFixture, TheLoginScreenFollowsTheLoadingAndComesBackOnReturn) {
    auto* ui = engine::GameObject::Create("LoginUI")->AddComponent<LoginUI>();
    std::vector<bool> loggedInAtStart;
    // Records the login mark at the moment the game is entered, which a check after Login could no
    // longer see.
    GameLoader::gameLoginLinks.GameStart = [&] { loggedInAtStart.push_back(loader->IsLogined); };
    GameLoader::gameLoginLinks.OnInitSuccess = [&] { steps.push_back("OnInitSuccess"); };
    ui->ToGameMenu();
    EXPECT_FALSE(ui->isStartButtonEnabled);
    Login();
    EXPECT_EQ(ui->progress, LoginLoadingState::CheckingData);
    EXPECT_FALSE(ui->isLoadingShown);
    EXPECT_EQ(loggedInAtStart, std::vector<bool>{false}) << "the game is entered before IsLogined";

    // Undoes the login: the mark and the session go, and the screen returns to its start state
    // with the button enabled.
    loader->ReturnToLoginScreen();
    EXPECT_FALSE(loader->IsLogined);
    EXPECT_FALSE(loader->session);
    EXPECT_EQ(ui->progress, LoginLoadingState::None);
    EXPECT_TRUE(ui->isStartButtonEnabled);
    EXPECT_EQ(steps.back(), "OnInitSuccess");

    // Destroyed at once, with no frame between, so the next return finds no screen and has to log
    // an error instead of using it.
    engine::Object::DestroyImmediate(ui->gameObject());
    loader->ReturnToLoginScreen();
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "LoginUI is null"), 1);
}

}  // namespace
}  // namespace login_test
