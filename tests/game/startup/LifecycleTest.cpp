// The application root's pause flags and focus, the resume after a long background time, and the
// cloud save: coalesced, flushed on pause and quit, without the session tokens, retried after a loss.
#include <string>
#include <vector>

#include "engine/object/Time.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/player/UserData.h"
#include "game/startup/GameLauncher.h"
#include "tests/game/startup/LoginFixture.h"

namespace login_test {
namespace {

class Lifecycle : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        EventDispatcher::AddEventListener(Texts::EventOpenSuspendUI,
                                          EventHandler<>(this, [this] { ++suspendScreens; }));
    }
    // State and IsPauseHeldBack may hold lambdas that refer to locals of a finished test, so they
    // are dropped before the base takes the rest apart.
    void TearDown() override {
        MenuContext::Clear();
        GameLauncher::IsPauseHeldBack = nullptr;
        LoginFixture::TearDown();
    }
    // A logged-in player whose record is loaded, with nothing left to upload, and the login's own
    // upload of the saved record longer ago than the upload interval.
    void LoggedIn() {
        Login();
        UserData::IsDataLoaded = true;
        UserPrefsX::IsSaveData = false;
        // A frame is 0.02 seconds, so 50 make a second; with an interval of 5 this steps 260
        // frames, 5.2 seconds. Without the wait the first save of a test would be held back by the
        // login's upload.
        Frames(static_cast<int>(GameLoader::CloudSaveIntervalSeconds * 50) + 10);
        uploads.clear();
    }
    // The payload is JSON text inside the uploaded JSON, so it is parsed a second time. An index
    // beyond the uploads throws and fails the test.
    nlohmann::json Backup(std::size_t upload) {
        return nlohmann::json::parse(uploads.at(upload)["Payload"].get<std::string>());
    }
    int suspendScreens = 0;
};

// Game and video each hold their own pause, and lifting one leaves the scale at 0. Once the second
// is lifted time runs in both rounds, but with IsGameOver set the world stays suspended.
TEST_F(Lifecycle, TimeRunsOnlyWhenBothPausesAreLifted) {
    GameWorld* world = engine::GameObject::Create("World")->AddComponent<GameWorld>();
    for (bool gameOver : {false, true}) {
        SCOPED_TRACE(gameOver ? "after the battle" : "in the battle");
        world->IsGameOver = gameOver;
        GameLauncher::GamePause();
        GameLauncher::VideoPause();
        GameLauncher::GameResume();
        EXPECT_EQ(engine::Time::timeScale(), 0) << "the video still holds";
        EXPECT_TRUE(world->IsSuspended);
        GameLauncher::VideoResume();
        EXPECT_EQ(engine::Time::timeScale(), GameWorld::BattleTimeScale());
        EXPECT_EQ(world->IsSuspended, gameOver) << "a decided battle stays suspended";
    }
}

TEST_F(Lifecycle, RegainingFocusMidBattleOpensThePauseScreen) {
    GameWorld* world = engine::GameObject::Create("World")->AddComponent<GameWorld>();
    GameState state = GameState::Playing;
    bool heldBack = false;
    // Both lambdas read the locals by reference, so each case changes them without installing new
    // ones.
    MenuContext::State = [&] { return state; };
    GameLauncher::IsPauseHeldBack = [&] { return heldBack; };
    struct Case {
        GameState state;
        bool skillChoiceOpen;
        bool cutIn;
        int opens;
    };
    // Just the first row opens the screen: play is on, nothing holds the pause back and no cut-in
    // is acting. Each other row changes one of these and expects 0.
    const Case cases[] = {{GameState::Playing, false, false, 1},
                          {GameState::Playing, true, false, 0},
                          {GameState::Playing, false, true, 0},
                          {GameState::Ready, false, false, 0}};
    for (const Case& c : cases) {
        state = c.state;
        heldBack = c.skillChoiceOpen;
        world->IsActing = c.cutIn;
        suspendScreens = 0;
        runtime.SetFocused(false);
        runtime.SetFocused(true);
        EXPECT_EQ(suspendScreens, c.opens) << int(c.state) << c.skillChoiceOpen << c.cutIn;
    }
}

TEST_F(Lifecycle, TheResumeNeedsALoggedInPlayerAndSixHundredSecondsAway) {
    struct Case {
        bool loggedIn;
        int secondsAway;
        int resumes;
    };
    // 599 and 600 seconds stand on either side of the limit; the hour away without a login shows
    // that time alone is not enough.
    const Case cases[] = {{true, 599, 0}, {true, 600, 1}, {false, 3600, 0}};
    LoggedIn();
    int resumes = 0;
    // Takes the place of the fixture's handler for the same name, to count the calls.
    server->Register("user_resume", [&](const std::string&) {
        ++resumes;
        return std::string("{}");
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.secondsAway) + (c.loggedIn ? " logged in" : ""));
        resumes = 0;
        loader->IsLogined = c.loggedIn;
        const DateTime now = UserData::Now();
        UserData::SetNow(now);  // the clock counts whole milliseconds from here
        runtime.SetPaused(true);
        // The absence is made by moving the clock between pause and resume, with no frame stepped.
        UserData::SetNow(now + std::chrono::seconds(c.secondsAway));
        runtime.SetPaused(false);
        Frames(2);
        EXPECT_EQ(resumes, c.resumes);
    }
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "UpdateRedDot") << "the resume's loading ran";
}

TEST_F(Lifecycle, ManySavesMakeOneUploadEveryFiveSecondsAndOneOnPauseAndQuit) {
    LoggedIn();
    for (int frame = 0; frame < 50; ++frame) {  // one second of saves, every frame
        UserPrefsX::SetInt("coins", frame);
        UserPrefsX::Save();
        Frames();
    }
    // The interval had already passed, so the first save goes up at once and the later ones wait.
    // The second upload then carries coins 49, the last value of the loop.
    EXPECT_EQ(uploads.size(), 1u);
    Frames(250);  // five seconds more
    EXPECT_EQ(uploads.size(), 2u);
    EXPECT_EQ(Backup(1)["coins"], 49) << "the last state goes up";
    Frames(500);
    EXPECT_EQ(uploads.size(), 2u) << "nothing to save, nothing sent";

    UserPrefsX::SetInt("coins", 50);
    UserPrefsX::Save();
    runtime.SetPaused(true);
    Frames();
    EXPECT_EQ(uploads.size(), 3u) << "going to the background uploads at once";
    runtime.SetPaused(false);
    // The test has saved nothing since the pause's upload, yet quitting is expected to send once
    // more.
    runtime.Quit();
    Frames();
    EXPECT_EQ(uploads.size(), 4u);
}

TEST_F(Lifecycle, TheBackupHoldsNoSessionTokensAndCarriesItsSaveTime) {
    LoggedIn();
    UserPrefsX::SetString("nakama.authToken", "secret-a");
    UserPrefsX::SetString("nakama.refreshToken", "secret-r");
    UserPrefsX::SetString("name", "kept");
    UserPrefsX::Save();
    Frames(2);
    ASSERT_EQ(uploads.size(), 1u);
    const std::string text = uploads[0]["Payload"].get<std::string>();
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_EQ(Backup(0)["name"], "kept");
    EXPECT_EQ(Backup(0)["lastSaveTime"], uploads[0]["Timestamp"]);
    EXPECT_EQ(engine::PlayerPrefs::GetString("lastSaveTime"), uploads[0]["Timestamp"]);
    EXPECT_TRUE(UserPrefsX::UserStore().contains("nakama.authToken")) << "the store itself keeps them";
}

TEST_F(Lifecycle, AnUploadLostWithTheServerIsSentAgain) {
    LoggedIn();
    // The payload is recorded before the throw, so a failed attempt counts too. The return type is
    // written out because a body that just throws would be deduced as void.
    server->Register("write_to_cloud", [this](const std::string& payload) -> std::string {
        uploads.push_back(nlohmann::json::parse(payload));
        throw sdk::nakama::ApiResponseError{0, 14, "connection reset"};
    });
    UserPrefsX::SetInt("coins", 7);
    UserPrefsX::Save();
    Frames(2);
    ASSERT_EQ(uploads.size(), 1u);
    server->Register("write_to_cloud", [this](const std::string& payload) {
        uploads.push_back(nlohmann::json::parse(payload));
        return std::string(R"({"IsSuccess":true})");
    });
    Frames(300);
    ASSERT_EQ(uploads.size(), 2u) << "the next check tries again";
    auto first = Backup(0), second = Backup(1);
    // The save time may differ between the two attempts, so it is taken out before the rest is
    // compared.
    first.erase("lastSaveTime");
    second.erase("lastSaveTime");
    EXPECT_EQ(second, first);
    Frames(300);
    EXPECT_EQ(uploads.size(), 2u);
}

TEST_F(Lifecycle, NothingIsUploadedWhileTheDataAreBeingDeleted) {
    LoggedIn();
    UserPrefsX::Save();
    // The save is already pending when the flag goes up, so the flag has to stop the timed check,
    // the loss of focus and the quit.
    UserPrefsX::IsDeleteUserData = true;
    Frames(300);
    runtime.SetFocused(false);
    runtime.Quit();
    Frames();
    EXPECT_TRUE(uploads.empty());
}

}  // namespace
}  // namespace login_test
