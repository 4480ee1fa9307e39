/*
 * Tests two small panels by pressing their buttons and reading the user data, the panel's
 * visibility and the outside effects. The rating tests go through CheckRateShown, which both
 * decides whether to offer and shows the panel, and they move from day to day by clearing one
 * mark. The consent test has no fixture, so it makes its own runtime and cleans the shared state
 * itself.
 */
#include "engine/platform/Application.h"
#include "game/data/StaticDatas.h"
#include "game/ui/hub/CommentPanel.h"
#include "game/ui/hub/GDPRMenu.h"
#include "game/ui/hub/root/GameMenu.h"
#include "tests/game/startup/StartupFixture.h"

namespace startuptest {
namespace {

// The main menu with its rate panel, rating switched on; each "day" clears the shown-today mark as
// the day roll-over does.
class RatePanel : public StartupTest {
protected:
    RatePanel() {
        // Set after the base constructor has reset the shared statics, and before the menu exists.
        StaticDatas::OpenRate = true;
        menu = engine::GameObject::Create("Menu")->AddComponent<GameMenu>();
        menu->CommentPanel = engine::Ref<CommentPanel>(CommentPanel::CreateLayout(menu->transform()));
        Frames(1);
    }
    bool Shown() const { return menu->CommentPanel->gameObject()->activeSelf(); }
    void NextDay() { UserData::IsRateShownToday = false; }

    GameMenu* menu = nullptr;
};

TEST_F(RatePanel, TheLastAllowedShowingEndsTheOffersEvenAfterNo) {
    // The steps below count on a limit of 2: the first showing brings the count to 1 and leaves
    // the offers open, the second ends them as it opens, before a button is pressed.
    ASSERT_EQ(StaticDatas::RateMaxTimes, 2);
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(menu->CheckRateShown());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(UserData::NewRatePanelShowTimes, 1);
    EXPECT_FALSE(UserData::IsNewRateShown);
    menu->CommentPanel->BtnNo->Press();
    EXPECT_FALSE(Shown());
    // Once a day at most.
    EXPECT_FALSE(menu->CheckRateShown());

    NextDay();
    ASSERT_TRUE(menu->CheckRateShown());
    EXPECT_TRUE(UserData::IsNewRateShown);
    menu->CommentPanel->BtnNo->Press();
    NextDay();
    EXPECT_FALSE(menu->CheckRateShown());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(activity->calls().Count("StartViewIntent"), 0);
}

TEST_F(RatePanel, YesOpensTheStorePageAndNeverOffersAgain) {
    ASSERT_TRUE(menu->CheckRateShown());
    menu->CommentPanel->BtnYes->Press();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(UserData::IsNewRateShown);
    ASSERT_EQ(activity->calls().Count("StartViewIntent"), 1);
    EXPECT_EQ(activity->calls().Last("StartViewIntent").args,
              std::vector<std::string>{"market://details?id=" + engine::Application::identifier()});
    // With the day mark cleared, the refusal has to come from the Yes.
    NextDay();
    EXPECT_FALSE(menu->CheckRateShown());

    // Rating switched off by the configuration: never offered.
    StaticsRegistry::Reset("UserData");
    // The user data was just reset, so the earlier Yes can't be what refuses here.
    StaticDatas::OpenRate = false;
    EXPECT_FALSE(menu->CheckRateShown());
}

TEST(ConsentPanel, StartRecordsTheConsentAndCloseQuits) {
    engine::Runtime runtime;
    StaticsRegistry::ResetAll();
    UserPrefsX::DeleteAll();
    UserData::LoadUserData();
    GDPRMenu* menu = GDPRMenu::CreateLayout(engine::GameObject::Create("Canvas")->transform());
    runtime.StepFrames(1, 0.02f);
    // The links answer and change nothing.
    EXPECT_TRUE(menu->TextLink->ClickLink("PP"));
    EXPECT_TRUE(menu->TextLink->ClickLink("UA"));
    EXPECT_FALSE(menu->TextLink->ClickLink("XX"));
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_FALSE(UserData::IsGDPRAgreed);

    // Counted from here, so that saves made before the press don't matter.
    const int saves = UserData::SaveCount;
    menu->BtnStart->Press();
    EXPECT_TRUE(UserData::IsGDPRAgreed);
    EXPECT_EQ(UserData::SaveCount, saves + 1);
    EXPECT_TRUE(UserPrefsX::GetInt(Texts::IsGDPRAgreed) != 0);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_FALSE(runtime.quitRequested());

    // Start has hidden the panel, so it is shown again to try the other button.
    menu->gameObject()->SetActive(true);
    menu->BtnClose->Press();
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_TRUE(runtime.quitRequested());
    // State left behind here would reach the next test in the same process.
    StaticsRegistry::ResetAll();
    UserPrefsX::DeleteAll();
}

}  // namespace
}  // namespace startuptest
