/*
 * Drives the touch joystick with simulated pointer events, and the cross hair with the battle's
 * fire and aim events, inside a battle that is already running. A drag sets the knob and the
 * joystick's own direction at once; the next frame carries the direction and the hold-fire flag to
 * the world, which is where the tests read them. Release clears the world's values without waiting
 * for a frame. The cross hair widens on each fire event and shrinks as frames pass, so the order
 * of events and frames decides its size.
 */
#include "HudFixture.h"

#include <cmath>

#include "game/battle/hud/CrossHairHandler.h"
#include "game/battle/hud/TouchJoystickParent.h"

namespace hudtest {
namespace {

using engine::Vector2;
using engine::Vector3;

// The panel lies on a screen-overlay canvas 1080 x 1920; the joystick's knob is 100 wide, so its
// circle has a radius of 120.
class ControlsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        ASSERT_TRUE(Play(SampleMap()));
        joystick = panel->TouchJoystickParent.Get();
        ASSERT_TRUE(joystick);
    }
    TouchJoystickParent* joystick = nullptr;
};

TEST_F(ControlsTest, ADragPastTheCircleLeavesTheKnobOnItPointingWhereTheFingerWent) {
    ASSERT_FLOAT_EQ(joystick->_mRadius, 120);
    const Vector2 press(300, 400);
    // The first three go past the circle, (170, 170) by its length of about 240, and must stop at
    // 120. (30, 40) is 50 long and stays where the finger is.
    const Vector2 drags[] = {{240, 0}, {0, -240}, {170, 170}, {30, 40}};
    for (const Vector2 d : drags) {
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y);
        auto driver = Driver();
        ASSERT_TRUE(driver.PointerDown("TouchJoystickParent", press));
        // The base jumped under the finger.
        EXPECT_EQ(joystick->TouchJoystick->transform()->position(), Vector3(press.x, press.y, 0));
        ASSERT_TRUE(driver.Drag("TouchJoystickParent", press + d));
        const Vector3 knob = joystick->thumb->transform()->localPosition();
        const float expected = std::min(d.magnitude(), 120.0f);
        EXPECT_NEAR(knob.magnitude(), expected, 1e-3f);
        // Screen y becomes world z and the length is dropped: (30, 40) gives (0.6, 0, 0.8), the
        // same full-strength direction a long drag would give.
        const Vector3 direction = Vector3(d.x, 0, d.y).normalized();
        EXPECT_NEAR(Vector3::Distance(joystick->actorDir, direction), 0, 1e-5f);
        Frames(1);
        EXPECT_NEAR(Vector3::Distance(world->TouchJoystickDir, direction), 0, 1e-5f);
        ASSERT_TRUE(driver.PointerUp("TouchJoystickParent", press + d));
    }
}

TEST_F(ControlsTest, AStillPressHoldsFireWithoutSteeringAndReleaseClearsBoth) {
    auto driver = Driver();
    ASSERT_TRUE(driver.PointerDown("TouchJoystickParent", {500, 300}));
    EXPECT_FLOAT_EQ(joystick->CanvasGroup->alpha, 0.6f);
    Frames(1);
    EXPECT_TRUE(world->IsHoldFiring);
    EXPECT_EQ(world->TouchJoystickDir, Vector3::zero);
    ASSERT_TRUE(driver.Drag("TouchJoystickParent", {560, 300}));
    Frames(1);
    EXPECT_EQ(world->TouchJoystickDir, Vector3(1, 0, 0));
    ASSERT_TRUE(driver.PointerUp("TouchJoystickParent", {560, 300}));
    EXPECT_FALSE(world->IsHoldFiring);
    EXPECT_EQ(world->TouchJoystickDir, Vector3::zero);
    // One more frame shows that the per-frame copy does not write the old direction or the fire
    // flag back.
    Frames(1);
    EXPECT_FALSE(world->IsHoldFiring);
    EXPECT_EQ(world->TouchJoystickDir, Vector3::zero);
    EXPECT_EQ(joystick->thumb->transform()->localPosition(), Vector3::zero);
    EXPECT_FLOAT_EQ(joystick->CanvasGroup->alpha, 0.2f);
    // The spawner's recentre lets go of a finger that is still down.
    ASSERT_TRUE(driver.PointerDown("TouchJoystickParent", {500, 300}));
    EventDispatcher::TriggerEvent(Texts::EventTouchJoystickRecenter);
    Frames(1);
    EXPECT_FALSE(world->IsHoldFiring);
}

TEST_F(ControlsTest, TheCrossHairWidensToItsMaximumOnlyAndShrinksBackToExactlyOne) {
    auto* hair = Driver().Get<CrossHairHandler>("CrossHair");
    ASSERT_TRUE(hair);
    hair->EnlargeSpeed = 2;
    hair->ShrinkSpeed = 1;
    hair->MaxScale = 1.5f;
    // Sets the frame time the fire events work with. Each adds 2 x 0.1 = 0.2, so the scale goes
    // 1.2, 1.4, and then 1.5 where 1.6 would pass the maximum. No frame runs in between, so
    // nothing shrinks.
    Frames(1, 0.1f);
    engine::Transform* bar = hair->ChangePositionTransforms[0]->transform();
    const Vector3 rest = bar->localPosition();
    for (float expected : {1.2f, 1.4f, 1.5f, 1.5f}) {
        EventDispatcher::TriggerEvent(Texts::EventDoFire);
        EXPECT_NEAR(hair->currentScale, expected, 1e-5f);
    }
    EXPECT_NEAR(hair->ChangeScaleTransforms[0]->localScale().x, 1.5f, 1e-5f);
    // Pushed out along its up by half its height.
    EXPECT_NEAR(Vector3::Distance(bar->localPosition(), rest + bar->up() * 10.0f), 0, 1e-4f);
    // Shrinking takes off 1 x 0.1 a frame, so five frames undo the 0.5. The two spare ones show
    // that it stops at 1 and does not go below.
    Frames(7, 0.1f);
    EXPECT_EQ(hair->currentScale, 1.0f);
    EXPECT_NEAR(Vector3::Distance(bar->localPosition(), rest), 0, 1e-5f);
    // The cast gives the event its GameObject pointer argument type; a bare nullptr would have a
    // type of its own.
    EventDispatcher::TriggerEvent(Texts::EventOnEnterAim, static_cast<engine::GameObject*>(nullptr));
    EXPECT_EQ(hair->ImgsOnAim[0]->color, engine::Color::red);
    EventDispatcher::TriggerEvent(Texts::EventOnExitAim);
    EXPECT_EQ(hair->ImgsOnAim[0]->color, engine::Color::white);
}

}  // namespace
}  // namespace hudtest
