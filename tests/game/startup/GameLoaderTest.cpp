/*
 * Drives the loader frame by frame from its creation to the start of the game, with and without a
 * login screen, and through logins that throw. The tests read counters: factoryCalls for attempts
 * to get a server client, the recorded kit calls, and the dialogs raised. Much of the work happens
 * in later frames, so expectations usually follow a Frames or Seconds call, and those made before
 * one check what happens at once.
 */
#include "tests/game/startup/StartupFixture.h"

namespace startuptest {
namespace {

using Loader = StartupTest;

TEST_F(Loader, ReadyAtCreationLoginAtStartAndNoServerLoginBeforeTheStartState) {
    LoginUI::RequiresAgreement = true;
    int preInits = 0;
    // Counts the early SDK initialisation, which has to wait for the player's consent: 0 while the
    // agreement is shown, 1 straight after Agree.
    LoginUI::PreInitSDK = [&] {
        ++preInits;
        ByteDanceAD::DoTapInit();
    };
    GameLoader* loader = MakeLoader(true);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ready"}));
    ASSERT_TRUE(Screen(loader));
    EXPECT_EQ(Screen(loader)->Progress(), LoginLoadingState::None);

    Frames(3);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ready", "login"}));
    // The SDK answered; the screen waits for the agreement and nothing logs in.
    EXPECT_TRUE(Screen(loader)->IsAgreementShown());
    EXPECT_EQ(preInits, 0);
    EXPECT_EQ(tap->calls().Count("CurrentAccount"), 0);
    EXPECT_EQ(factoryCalls, 0);

    // Agreeing shows the start state; the player still presses start before the kit check runs.
    Screen(loader)->Agree();
    EXPECT_EQ(preInits, 1);
    Frames(2);
    EXPECT_EQ(tap->calls().Count("CurrentAccount"), 0);
    Screen(loader)->PressStart();
    Frames(5);
    EXPECT_EQ(tap->calls().Count("CurrentAccount"), 1);
    // No saved kit login: the kit's own login, whose success starts the loader's login with the screen
    // in its logging-in state.
    EXPECT_EQ(tap->calls().Count("Login"), 1);
    // The game login has begun behind it.
    EXPECT_GE(static_cast<int>(Screen(loader)->Progress()), static_cast<int>(LoginLoadingState::ConnectingServer));
    EXPECT_FALSE(Screen(loader)->IsStartEnabled());
    EXPECT_EQ(factoryCalls, 1);
}

TEST_F(Loader, WithoutALoginScreenTheSdkStartLogsInAtOnce) {
    GameLoader* loader = MakeLoader(false);
    EXPECT_FALSE(loader->loginUI);
    Frames(1);
    // No SDK login data yet: the kit's own login is started.
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_EQ(tap->calls().Count("Login"), 1);
}

TEST_F(Loader, InternationalBuildOrPendingCardStartsTheKitCheckWithoutTheStartButton) {
    for (bool international : {true, false}) {
        SCOPED_TRACE(international);
        LoginUI::IsInternational = international;
        GameLoader* loader = MakeLoader(true);
        // Either condition alone is enough: the first pass is international without a card, the
        // second has a card in a domestic build. The card is set before the first frame, in which
        // the loader starts.
        if (!international) loader->CardId = "shop";
        // The recorder keeps its calls through both passes, so the second is measured against a
        // baseline.
        const int before = tap->calls().Count("CurrentAccount");
        Frames(2);
        EXPECT_EQ(tap->calls().Count("CurrentAccount"), before + 1);
        engine::Object::Destroy(loader->gameObject());
        Frames(1);
    }
}

TEST_F(Loader, GameStartRemovesTheLoginScreenHalfASecondLaterAndMakesTheDelayedObjects) {
    for (bool withScreen : {true, false}) {
        SCOPED_TRACE(withScreen);
        GameLoader* loader = MakeLoader(withScreen);
        engine::GameObject* hub = engine::GameObject::CreateTemplate("Hub");
        loader->delayObjects = {hub};
        // GameStart clears loader->loginUI at once while the screen itself lives on, so a
        // reference of the test's own follows it: still there after 0.3 seconds, gone after 0.7.
        engine::Ref<LoginScreen> screen = loader->loginUI;
        const std::size_t before = analytics.events().size();
        UserData::IsNewUser = true;

        loader->GameStart();
        EXPECT_FALSE(loader->loginUI);
        EXPECT_NE(engine::GameObject::Find("Hub(Clone)"), nullptr);
        ASSERT_EQ(analytics.events().size(), before + 1);
        EXPECT_EQ(analytics.events().back().name, "start");
        EXPECT_EQ(analytics.events().back().params.at("newUser"), "True");
        if (withScreen) {
            EXPECT_EQ(static_cast<LoginUI*>(screen.Get())->Progress(), LoginLoadingState::EnteringGame);
            Seconds(0.3f);
            EXPECT_TRUE(screen) << "gone before half a second";
            Seconds(0.4f);
            EXPECT_FALSE(screen);
        }
        engine::Object::Destroy(loader->gameObject());
        // A clone left over would satisfy the Find of the next pass.
        engine::Object::Destroy(engine::GameObject::Find("Hub(Clone)"));
        Frames(1);
    }
}

TEST_F(Loader, AThrowingLoginIsRetriedWithGrowingWaitsUntilADialogTakesOver) {
    GameLoader::ServerAccessFactory = [this](const std::string&, const std::string&, int, const std::string&) -> GameLoader::ServerAccess {
        // Counted before the throw, so failed attempts show. As no client is ever handed out, each
        // retry asks the factory again.
        ++factoryCalls;
        throw std::runtime_error("no route to host");
    };
    GameLoader* loader = MakeLoader(false);
    Frames(1);
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "LoginGameAsync: no route to host"), 1);
    // Each retry waits 5, 10, 20, 40, then 60 seconds at most.
    std::vector<float> waits;
    float clock = 0, last = 0;
    // Polls in steps of a tenth of a second, so a wait is known only to about that step, which the
    // tolerance of 0.25 covers. The six waits add up to 195 seconds of stepped time.
    for (int calls = factoryCalls; waits.size() < 6; clock += 0.1f) {
        Frames(1, 0.1f);
        if (factoryCalls == calls) continue;
        calls = factoryCalls;
        waits.push_back(clock - last);
        last = clock;
    }
    waits.front() += 0.02f;
    const float expected[] = {5, 10, 20, 40, 60, 60};
    for (std::size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 0.25f) << i;
    // A dialog takes over: no retry waits behind it, and the next failure waits 5 seconds again.
    loader->TrySDKLoginAgain();
    EXPECT_FALSE(loader->IsLoginRetryPending());
    const int before = factoryCalls;
    // Twice the longest wait of 60 seconds, so a retry still queued would have fired.
    Seconds(120);
    EXPECT_EQ(factoryCalls, before);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(loader->NextLoginRetryDelay(), 5.f);
}

TEST_F(Loader, WithoutAServerClientTheStartUpStopsWithoutDialogOrRetry) {
    GameLoader::ServerAccessFactory = {};
    GameLoader* loader = MakeLoader(false);
    // Longer than the first retry wait of 5 seconds; a queued retry would have logged the message
    // a second time.
    Seconds(10);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "no game-server client is installed"), 1);
    EXPECT_FALSE(loader->IsLoginRetryPending());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(tap->calls().Count("Login"), 0);
}

}  // namespace
}  // namespace startuptest
