/*
 * Sets up the surroundings in which login tests drive a real GameLoader. SetUp resets the statics,
 * registers the server's answers, creates the loader, gives it client and session, and swaps its
 * links for recorders. A test then changes account, accountError or reply as needed, calls Login,
 * and reads steps, loginRequests, uploads and dialogs. The recorders look at these members when
 * they are called, so a change made after SetUp still takes effect.
 */
#pragma once
// A loader with a session, an in-process game server and every step of the other subsystems recorded
// by name in the order it ran; dialogs are kept for the test to answer.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/GameEventManager.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/startup/GameLoader.h"
#include "game/ui/account/LoginUI.h"
#include "sdk/nakama/InProcessClient.h"

namespace login_test {

class LoginFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics and preferences live on between tests; they are reset here as well as in
        // TearDown, so a test does not depend on how another one ended.
        StaticsRegistry::ResetAll();
        engine::PlayerPrefs::Close();
        GameDataManager::IsAntiAddiction = false;
        server = std::make_shared<sdk::nakama::InProcessClient>();
        server->Register("user_login", [this](const std::string& payload) {
            loginRequests.push_back(nlohmann::json::parse(payload));
            return reply.dump();
        });
        server->Register("user_resume", [](const std::string&) { return std::string(R"({})"); });
        server->Register("write_to_cloud", [this](const std::string& payload) {
            uploads.push_back(nlohmann::json::parse(payload));
            return std::string(R"({"IsSuccess":true})");
        });
        // With a login screen the start-up waits for its start button, so its own login stays out of
        // the way of the one each case drives.
        GameLoader::LoginUIFactory = [](engine::GameObject& object) -> LoginScreen* { return object.AddComponent<LoginUI>(); };
        loader = engine::GameObject::Create("GameLoader")->AddComponent<GameLoader>();
        // Client and session are put in by hand, so a test need not authenticate before it calls
        // Login.
        loader->client = server;
        loader->session = sdk::nakama::Session{"token", "refresh", "user-1", "name", {}};
        account.User.Id = "user-1";
        account.User.SequenceId = 1234;
        InstallLinks();
        EventDispatcher::AddEventListener(
            Texts::EventShowMessageBoxUI,
            EventHandler<bool, std::shared_ptr<MessageBoxUIModel>>(this, [this](bool show, auto model) {
                if (show) dialogs.push_back(std::move(model));
            }));
    }
    // The links and listeners hold this fixture's address. They are removed here, before it is
    // destroyed, so that nothing in a later test calls into it.
    void TearDown() override {
        GameLoader::gameLoginLinks = {};
        GameLoader::LoginUIFactory = {};
        EventDispatcher::Cleanup();
        GameEventManager::Cleanup();
        StaticsRegistry::ResetAll();
        engine::PlayerPrefs::Close();
    }

    void InstallLinks() {
        auto& l = GameLoader::gameLoginLinks;
        auto note = [this](std::string name) { return [this, name] { steps.push_back(name); }; };
        l.PreLoadUserRegister = note("PreLoadUserRegister");
        l.OnUserSignIn = [this](const std::string& id, const std::string&) { steps.push_back("SignIn " + id); };
        l.AttachSocketHandlers = note("Attach");
        l.DetachSocketHandlers = note("Detach");
        l.CloseSocket = note("CloseSocket");
        // done is called straight away, within the link. If it were dropped, whatever the loader
        // passed in to follow the connection would not run.
        l.ConnectSocket = [this](std::function<void()> done) {
            steps.push_back("Connect");
            done();
        };
        // An empty accountError means success and hands over account; any text there gives no
        // account and that text as the error.
        l.GetAccount = [this](auto done) {
            steps.push_back("GetAccount");
            if (accountError.empty()) {
                done(account, {});
            } else {
                done(std::nullopt, accountError);
            }
        };
        l.DoReportError = [this](const std::string& place, const std::string&, std::function<void()> done) {
            steps.push_back("Report " + place);
            done();
        };
        l.TrySdkLogin = note("TrySdkLogin");
        l.LoginScreenProgress = [this](LoginLoadingState s) { steps.push_back("Progress " + std::to_string(int(s))); };
        // Logined adds the state of the flag at this moment, so the recorded line shows whether
        // the step ran before or after IsLogined was set: LoadingOver or LoadingOver (logged in).
        l.LoginScreenLoadingOver = [this] { steps.push_back(std::string("LoadingOver") + Logined()); };
        l.InitGameData = note("InitGameData");
        l.LoadUserDataFromServer = note("LoadUserDataFromServer");
        l.StartGameData = note("StartGameData");
        l.InitSurvivalQuests = note("InitSurvivalQuests");
        l.FetchInboxMails = [this](int count) { steps.push_back("Mails " + std::to_string(count)); };
        l.GetFriendData = note("Friends");
        l.FetchFriendMessages = note("FriendMessages");
        l.HasPendingPurchases = [this] {
            steps.push_back(std::string("Pending?") + Logined());
            return true;
        };
        l.CheckBuyResults = note("CheckBuyResults");
        l.OnLoginSuccess = note("OnLoginSuccess");
        l.CheckBuyOrders = note("CheckBuyOrders");
        l.UpdateRedDot = note("UpdateRedDot");
        l.OpenUrl = [this](const std::string& url) { steps.push_back("Open " + url); };
    }
    const char* Logined() const { return loader->IsLogined ? " (logged in)" : ""; }

    // Lets the server's answers and the delayed steps arrive.
    void Frames(int count = 1, float seconds = 0.02f) { runtime.StepFrames(count, seconds); }
    // Enters the login at the point where authentication has succeeded, then steps three frames,
    // 0.06 seconds, for the server's answers to arrive.
    void Login(bool isRestoreGameData = false) {
        loader->AuthenticateSuccessAsync(isRestoreGameData);
        Frames(3);
    }

    // Declared first, so it exists before SetUp creates game objects and is destroyed after the
    // other members.
    engine::Runtime runtime;
    engine::LogCapture logs;
    // Shared with loader->client, so a test can register another handler here and change what the
    // loader is answered.
    std::shared_ptr<sdk::nakama::InProcessClient> server;
    GameLoader* loader = nullptr;
    sdk::nakama::Account account;
    std::string accountError;
    // Starts as an empty object, which is sent as {}; a default json value would be sent as null.
    nlohmann::json reply = nlohmann::json::object();
    std::vector<nlohmann::json> loginRequests;
    std::vector<nlohmann::json> uploads;
    std::vector<std::string> steps;
    std::vector<std::shared_ptr<MessageBoxUIModel>> dialogs;
};

}  // namespace login_test
