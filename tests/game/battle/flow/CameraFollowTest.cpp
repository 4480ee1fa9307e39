// The battle camera rig: its height by orientation, mode and distance multiplier, the dead bands that
// keep it from creeping, the faster first frame after the screen turns, pausing, and the field of
// view kept to the reference screen's width.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/battle/flow/BattleFlowFixture.h"
#include "game/battle/flow/Cam_Follow.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/player/UserData.h"

namespace {

using engine::Vector3;

// Steps the camera rig by hand, with chosen frame times, and reads its position back. The fixture
// builds a rig with a camera below it and a target at the origin, on a portrait screen, and the
// tests call Follow directly, so the outcome depends on the time step, the screen and a few static
// settings. A long step of one second takes the rig all the way, while steps of kDt show its
// speed. TearDown restores the screen and the static settings, which would otherwise reach the
// next test.
constexpr float kDt = 1.0f / 60.0f;

class CameraRigTest : public ::testing::Test {
protected:
    engine::Runtime& runtime = flowtest::ProcessRuntime();

    void SetUp() override {
        savedWidth = engine::Screen::width();
        savedHeight = engine::Screen::height();
        // The screen is set and the lens is in place before the rig is added, because adding the
        // rig is what fits the field of view to the screen.
        Portrait(true);
        rigObject = engine::GameObject::Create("CameraRig");
        engine::GameObject* lens = engine::GameObject::Create("Camera", rigObject->transform());
        camera = lens->AddComponent<engine::Camera>();
        rig = rigObject->AddComponent<Cam_Follow>();
        targetObject = engine::GameObject::Create("Hero");
        rig->target = targetObject->transform();
    }

    void TearDown() override {
        // Destroyed at once, so that the next test's rig does not meet this one.
        engine::Object::DestroyImmediate(rigObject.Get());
        engine::Object::DestroyImmediate(targetObject.Get());
        MenuContext::Owner.Reset();
        MenuContext::CurrentMapCategory = nullptr;
        UserData::IsAUTOAimInHopeless = true;
        engine::Screen::SetResolution(savedWidth, savedHeight);
    }

    static void Portrait(bool portrait) {
        portrait ? engine::Screen::SetResolution(1080, 1920) : engine::Screen::SetResolution(1920, 1080);
    }
    float Height() const { return rigObject->transform()->position().y; }
    // Steps until the rig settles (the dead bands stop it short of the aim).
    void Settle() {
        // 600 steps of 1/60 s are ten seconds.
        for (int i = 0; i < 600; ++i) rig->Follow(kDt);
    }

    int savedWidth = 0;
    int savedHeight = 0;
    engine::Ref<engine::GameObject> rigObject;
    engine::Ref<engine::GameObject> targetObject;
    engine::Camera* camera = nullptr;
    Cam_Follow* rig = nullptr;
};

TEST_F(CameraRigTest, TheDistanceMultiplierScalesTheHeight) {
    // The standard portrait height is 15, so 1.5 gives 22.5; a multiplier of zero or less counts
    // as 1.
    struct Case {
        float mul;
        float height;
    } cases[] = {{1.5f, 22.5f}, {0, 15}, {-2, 15}, {1, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mul);
        rig->CameraDistanceMul = c.mul;
        rig->lastPortrait = false;  // the turn's frame aims at the wanted height itself
        // Every case climbs from the ground again, so a height left by the case before cannot pass
        // for the right one.
        rigObject->transform()->SetPosition(Vector3::zero);
        rig->Follow(1.0f);  // clamp01(5 x 10 x 1) = 1: all the way
        EXPECT_FLOAT_EQ(Height(), c.height);
        EXPECT_FLOAT_EQ(GameWorld::CameraDistanceMul(), c.mul > 0 ? c.mul : 1);
    }
}

TEST_F(CameraRigTest, TheFirstPortraitFrameMovesFiveTimesAsFastThenTheDampingsHold) {
    // Portrait differs from the stored false: straight at 15, at 5 x 10 per second.
    rig->Follow(kDt);
    // 50 / 60 of the way to 15 in one frame, which is 12.5.
    EXPECT_NEAR(Height(), 15 * (50 * kDt), 1e-4f);
    EXPECT_TRUE(rig->lastPortrait);
    // The next frame the height damping (1 per second) and the follow speed (10) apply.
    const float before = Height();
    rig->Follow(kDt);
    // From 12.5 the damped aim is 12.5 + 2.5 / 60, about 12.542, and the rig covers a sixth of the
    // way to it, ending near 12.507.
    const float damped = before + (15 - before) * kDt;
    EXPECT_NEAR(Height(), before + (damped - before) * (10 * kDt), 1e-4f);
    // Turning the phone does it once again, now to the landscape height 12.
    Settle();
    Portrait(false);
    // Read rather than taken as 15, since the dead band lets the rig rest a little short of its
    // aim.
    const float atTurn = Height();
    rig->Follow(kDt);
    EXPECT_NEAR(Height(), atTurn + (12 - atTurn) * (50 * kDt), 1e-4f);
}

TEST_F(CameraRigTest, ErrorsWithinTheDeadBandsLeaveTheRigWhereItIs) {
    // The first frame counts as a turn and is a full second long, so the rig lands on 15 exactly
    // and the errors below are just the target's offsets.
    rig->Follow(1.0f);
    ASSERT_FLOAT_EQ(Height(), 15);
    const Vector3 settled = rigObject->transform()->position();
    struct Case {
        const char* label;
        Vector3 target;
        bool heightMoves;
        bool sideMoves;
    } cases[] = {
        {"0.4 up: below the 0.5 band", {0, 0.4f, 0}, false, false},
        {"0.9 aside: below the 1 band", {0.9f, 0, 0}, false, false},
        {"0.6 up", {0, 0.6f, 0}, true, false},
        {"1.5 aside", {1.5f, 0, 0}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Put back for each case, so that the offsets do not add up.
        rigObject->transform()->SetPosition(settled);
        targetObject->transform()->SetPosition(c.target);
        rig->Follow(kDt);
        const Vector3 now = rigObject->transform()->position();
        EXPECT_EQ(now.y != settled.y, c.heightMoves);
        EXPECT_EQ(now.x != settled.x, c.sideMoves);
    }
}

TEST_F(CameraRigTest, ByHandInAHopelessBattleTheHopelessTableIsUsed) {
    // 30 cannot be mistaken for the standard 15, so the height alone tells which table was used.
    rig->HopelessAimSettings[0].height = 30;
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    // The hopeless table needs all three at once: a menu, a hopeless map and automatic aim
    // switched off. Each later case takes one of them away.
    struct Case {
        bool menuPresent;
        MapCategory category;
        bool autoAim;
        float height;
    } cases[] = {
        {true, MapCategory::Hopeless, false, 30},
        {true, MapCategory::Hopeless, true, 15},
        {true, MapCategory::Main, false, 15},
        {false, MapCategory::Hopeless, false, 15},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: the hundreds for the menu, then
        // the category times ten, then the aim.
        SCOPED_TRACE(static_cast<int>(c.category) * 10 + c.autoAim + 100 * c.menuPresent);
        MenuContext::Owner = c.menuPresent ? menu : nullptr;
        // Captured by value, because the stored function outlives this turn of the loop.
        const MapCategory category = c.category;
        MenuContext::CurrentMapCategory = [category] { return category; };
        UserData::IsAUTOAimInHopeless = c.autoAim;
        rig->lastPortrait = false;
        rig->Follow(1.0f);
        EXPECT_FLOAT_EQ(Height(), c.height);
    }
    engine::Object::DestroyImmediate(menu);
}

TEST_F(CameraRigTest, PauseTwiceResumesAndANewRigTakesOver) {
    rig->Pause();
    rig->Follow(1.0f);
    EXPECT_FLOAT_EQ(Height(), 0) << "paused";
    // Pause is a switch: a second call sets the rig going again, whereas Resume further down ends
    // a pause outright.
    rig->Pause();
    rig->Follow(1.0f);
    EXPECT_FLOAT_EQ(Height(), 15);
    rig->Pause();
    rig->Resume();
    EXPECT_FALSE(rig->b_Pause);
    rig->target.Reset();
    rig->Follow(1.0f);  // nothing to follow: nothing moves
    EXPECT_FLOAT_EQ(Height(), 15);

    EXPECT_EQ(Cam_Follow::Instance(), rig);
    engine::GameObject* second = engine::GameObject::Create("SecondRig");
    Cam_Follow* newer = second->AddComponent<Cam_Follow>();
    EXPECT_EQ(Cam_Follow::Instance(), newer);
    engine::Object::DestroyImmediate(second);
    // The first rig still exists but is not put back as the instance; with none, the multiplier
    // reads as 1.
    EXPECT_EQ(Cam_Follow::Instance(), nullptr);
    EXPECT_FLOAT_EQ(GameWorld::CameraDistanceMul(), 1) << "no rig, no multiplier";
}

TEST_F(CameraRigTest, TheFieldOfViewKeepsTheReferenceWidth) {
    // The third case is worked out from half angles: 1080 / 2400 is 0.45 against the reference
    // 0.5625, so tan(30°) grows by 0.5625 / 0.45 = 1.25 and the full angle comes to about 71.6
    // degrees.
    struct Case {
        int width, height;
        float fov;
    } cases[] = {
        {1080, 1920, 60},  // the portrait reference itself
        {1920, 1080, 60},  // the landscape reference
        // Narrower than 9 : 16: taller view for the same width.
        {1080, 2400, static_cast<float>(2 * std::atan(0.5625 * std::tan(0.5235987756) / 0.45) * 57.29577951)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        engine::Screen::SetResolution(c.width, c.height);
        engine::GameObject* other = engine::GameObject::Create("Rig");
        engine::Camera* lens = engine::GameObject::Create("Camera", other->transform())->AddComponent<engine::Camera>();
        // Has to be set before the rig is added, since the rig takes the lens's angle from here
        // and widens it then.
        lens->fieldOfView = 60;
        other->AddComponent<Cam_Follow>();
        EXPECT_NEAR(lens->fieldOfView, c.fov, 1e-3f);
        engine::Object::DestroyImmediate(other);
    }
}

}  // namespace
