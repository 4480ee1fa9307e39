// The tutorial's first steps through the screens that raise its events: the progress loaded at
// start-up, the menu's refresh, the battle panel starting the first battle and the joystick's first drag.

#include "HudFixture.h"
#include "game/battle/flow/GuideManager.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

namespace hudtest {
namespace {

using S = GuideState;

class GuideFlowTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The panel's own route to the guide, which the battle fixture records instead.
        SurvivalHUDPanel::RaiseGuideEvent = [](GuideEvent e) { GuideManager::Instance().OnGuideEvent(e); };
    }
    void TearDown() override {
        HudTest::TearDown();
        // The progress this test saved must not reach the next test's start-up.
        UserPrefsX::DeleteAll();
    }
    S State(int id) { return UserData::FindGuideInfo(id)->GuideState; }
};

TEST_F(GuideFlowTest, TheFirstBattleWaitsPausedForTheFirstJoystickDrag) {
    // Loaded at start-up on a fresh install; the menu's first refresh has shown the play step.
    ASSERT_NE(UserData::FindGuideInfo(101), nullptr);
    EXPECT_EQ(State(101), S::Guiding);
    EXPECT_EQ(State(112), S::Active) << "one refresh starts one step";
    // The main screen's play button sends the map start.
    GuideManager::Instance().OnGuideEvent(GuideEvent::StartPlay);
    EXPECT_EQ(State(102), S::Active);
    ASSERT_TRUE(Play(SampleMap()));
    EXPECT_EQ(State(102), S::Guiding);
    EXPECT_TRUE(GameLauncher::IsPaused());
    Frames(1);  // the menu copies the guiding flag the joystick reads
    auto driver = Driver();
    ASSERT_TRUE(driver.PointerDown("TouchJoystickParent", {300, 400}));
    ASSERT_TRUE(driver.Drag("TouchJoystickParent", {360, 400}));
    EXPECT_EQ(State(102), S::Finished);
    EXPECT_FALSE(GameLauncher::IsPaused());
    ASSERT_TRUE(driver.PointerUp("TouchJoystickParent", {360, 400}));
    // Back on the main menu, the patrol step comes next.
    menu->DoBackToMain();
    Frames(6, 0.1f);  // the menu is rebuilt half a second later
    EXPECT_EQ(State(112), S::Guiding);
}

}  // namespace
}  // namespace hudtest
