/*
 * Pins down how stored control settings turn a finger drag into camera angles. Defaults depend on
 * the screen width, preferences hold the product of a default and a scale, and the drag functions
 * read those preferences back. The settings object, the preferences and StaticDatas::links are
 * shared by the whole process, so the fixture resets them around each test.
 */
#include "game/core/SettingUtils.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "game/core/Singleton.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserPrefsX.h"

namespace {

using engine::Vector2;

class SettingUtilsTest : public ::testing::Test {
protected:
    SettingUtils& settings = Singleton<SettingUtils>::getInstance();
    // Copied before the test body runs, so TearDown can put back the links that a test replaces
    // with its own lambdas.
    StaticDatas::Links savedLinks = StaticDatas::links;

    // The defaults are made from the screen width on first use.
    void SetUp() override {
        // The width must be set before any default is read: the expected rates, such as 0.05 for
        // yaw, hold for 1500.
        engine::Screen::SetResolution(1500, 800);
        UserPrefsX::DeleteAll();
        settings.IsScoping = false;
    }
    void TearDown() override {
        UserPrefsX::DeleteAll();
        settings.IsScoping = false;
        StaticDatas::links = savedLinks;
    }
};

// A scale of 2 on the 0.05 default is stored as 0.1, and reading the scale divides it out again.
// An unknown key has a default of 1, so its scale and stored value are equal.
TEST_F(SettingUtilsTest, DefaultsComeFromTheScreenWidthAndStoredValuesAreMultiplesOfThem) {
    EXPECT_FLOAT_EQ(SettingUtils::GetDefaultPrefsValue("YawAngleRate"), 0.05f);
    EXPECT_FLOAT_EQ(SettingUtils::GetDefaultPrefsValue("PitchAngleRateScoping"), 0.025f);
    EXPECT_FLOAT_EQ(SettingUtils::GetDefaultPrefsValue("PitchAngleLimit"), 90.0f);
    EXPECT_FLOAT_EQ(SettingUtils::GetPlayerPrefsScale("YawAngleRate"), 1.0f);
    EXPECT_FLOAT_EQ(SettingUtils::GetPlayerPrefsScale("YawAngleRateScoping"), 1.0f);

    SettingUtils::SetPlayerPrefsValue("YawAngleRate", 2.0f);
    EXPECT_FLOAT_EQ(UserPrefsX::GetFloat("YawAngleRate"), 0.1f);
    EXPECT_FLOAT_EQ(SettingUtils::GetPlayerPrefsValue("YawAngleRate"), 0.1f);
    EXPECT_FLOAT_EQ(SettingUtils::GetPlayerPrefsScale("YawAngleRate"), 2.0f);

    EXPECT_FLOAT_EQ(SettingUtils::GetDefaultPrefsValue("NoSuchKey"), 1.0f);
    SettingUtils::SetPlayerPrefsValue("NoSuchKey", 3.5f);
    EXPECT_FLOAT_EQ(UserPrefsX::GetFloat("NoSuchKey"), 3.5f);
}

// The axes cross over: vertical movement gives pitch in x, horizontal movement gives yaw in y.
// While scoping, the separate scoping rates apply, so the doubled PitchAngleRate no longer
// matters.
TEST_F(SettingUtilsTest, DragToAngleUsesTheStoredRatesTheTouchFactorAndTheScope) {
    SettingUtils::SetPlayerPrefsValue("PitchAngleRate", 2.0f);  // 0.1
    Vector2 angle = settings.Delta2Angle({10.0f, 20.0f});
    EXPECT_FLOAT_EQ(angle.x, 20.0f * 0.1f);   // pitch from y
    EXPECT_FLOAT_EQ(angle.y, 10.0f * 0.05f);  // yaw from x

    settings.IsScoping = true;
    angle = settings.Delta2Angle({10.0f, 20.0f});
    EXPECT_FLOAT_EQ(angle.x, 20.0f * 0.025f);
    EXPECT_FLOAT_EQ(angle.y, 10.0f * 0.025f);

    StaticDatas::links.ChangedTouchFactor = [] { return true; };
    // The factor is a percentage: 20 * 0.025 * 50 / 100 gives 0.25.
    StaticDatas::links.TouchMoveFactor = [] { return 50; };
    angle = settings.Delta2Angle({10.0f, 20.0f});
    EXPECT_FLOAT_EQ(angle.x, 20.0f * 0.025f * 0.5f);

    // The yaw rate comes before the pitch rate: x = 4 * 10 and y = 3 * 2.
    angle = SettingUtils::DoDelta2Angle({3.0f, 4.0f}, 2.0f, 10.0f);
    EXPECT_FLOAT_EQ(angle.x, 40.0f);
    EXPECT_FLOAT_EQ(angle.y, 6.0f);
}

// A component is dropped when its size relative to the other is at or below the limit. For {1, 20}
// the ratio is 0.05 against 0.1, so x goes; {10, 5} has ratios of 2 and 0.5 and stays whole. Zero
// components must pass through without spoiling the result.
TEST_F(SettingUtilsTest, NearlyStraightDragsLoseTheirSmallComponent) {
    struct Case {
        Vector2 in;
        Vector2 out;
    };
    const Case cases[] = {
        {{1.0f, 20.0f}, {0.0f, 20.0f}},
        {{20.0f, 1.0f}, {20.0f, 0.0f}},
        {{-2.0f, 20.0f}, {0.0f, 20.0f}},  // exactly at the limit
        {{10.0f, 5.0f}, {10.0f, 5.0f}},
        {{0.0f, 0.01f}, {0.0f, 0.01f}},
        {{0.01f, 0.0f}, {0.01f, 0.0f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Vector2 out = SettingUtils::DoGetDragDelta(c.in, 0.1f, 0.1f);
        EXPECT_EQ(out.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_EQ(out.y, c.out.y) << c.in.x << "," << c.in.y;
    }
    // With limits of 1 a diagonal drag loses its x and keeps its y.
    const Vector2 diagonal = SettingUtils::DoGetDragDelta({5.0f, 5.0f}, 1.0f, 1.0f);
    EXPECT_EQ(diagonal.x, 0.0f);
    EXPECT_EQ(diagonal.y, 5.0f);
    // The stored limits apply to GetDragDelta.
    UserPrefsX::SetFloat("IgnoreDeltaXOnDrag", 0.5f);
    // 4 / 10 is 0.4, below the stored limit of 0.5.
    EXPECT_EQ(SettingUtils::GetDragDelta({4.0f, 10.0f}).x, 0.0f);
}

// The default limit of 90 spans both directions, which leaves 45 up and 45 down. Scaled by 0.5 it
// becomes 45, so 60 is cut to 22.5.
TEST_F(SettingUtilsTest, PitchIsHeldWithinHalfTheLimit) {
    EXPECT_FLOAT_EQ(SettingUtils::GetDragLimitAngle(60.0f), 45.0f);
    EXPECT_FLOAT_EQ(SettingUtils::GetDragLimitAngle(-60.0f), -45.0f);
    EXPECT_FLOAT_EQ(SettingUtils::GetDragLimitAngle(30.0f), 30.0f);
    SettingUtils::SetPlayerPrefsValue("PitchAngleLimit", 0.5f);  // 45
    EXPECT_FLOAT_EQ(SettingUtils::GetDragLimitAngle(60.0f), 22.5f);
}

}  // namespace
