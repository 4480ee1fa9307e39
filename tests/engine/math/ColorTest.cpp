/*
 * Checks colour conversions against known values: HSV to RGB and back, float channels to bytes and
 * back, and HTML hex strings parsed and written. Float colours may leave the 0 to 1 range under
 * arithmetic, and the limits apply when they become bytes.
 */
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Color32;
using engine::ColorUtility;

TEST(Color, HsvRoundTripsAndKnownHues) {
    struct Case {
        float h, s, v;
        Color rgb;
    } cases[] = {
        {0.0f, 1.0f, 1.0f, Color::red},
        {1.0f / 3.0f, 1.0f, 1.0f, Color::green},
        {2.0f / 3.0f, 1.0f, 1.0f, Color::blue},
        {0.5f, 1.0f, 1.0f, Color::cyan},
        {5.0f / 6.0f, 1.0f, 1.0f, Color::magenta},
        {0.0f, 0.0f, 0.5f, Color::gray},
        {0.0f, 0.0f, 0.0f, Color::black},
        {1.0f / 12.0f, 0.5f, 0.8f, {0.8f, 0.6f, 0.4f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb) << c.h;
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        // The round trip is compared as a colour, not as h and s, because gray has no definite hue
        // and black has no definite saturation either.
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c.rgb) << c.h;
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.0f, 2.0f, false), Color::white);  // clamped without HDR
}

TEST(Color, OperatorsLerpAndBytes) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
    EXPECT_EQ(Color::white * Color(0.5f, 0.25f, 1, 0.5f), Color(0.5f, 0.25f, 1, 0.5f));
    // Addition covers alpha and does not clamp, so two opaque colours sum to an alpha of 2.
    EXPECT_EQ(Color::red + Color::blue, Color(1, 0, 1, 2));

    // 0.5 * 255 is 127.5, which rounds up to 128.
    Color32 bytes = Color(1.0f, 0.5f, -1.0f, 2.0f);  // rounded, clamped
    EXPECT_EQ(bytes, Color32(255, 128, 0, 255));
    Color back = Color32(255, 0, 51, 255);
    EXPECT_EQ(back, Color(1.0f, 0.0f, 0.2f, 1.0f));
    // Byte interpolation drops the fraction, unlike the conversion above: halfway to 255 is 127.5
    // and gives 127.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {200, 100, 50, 255}, 0.5f), Color32(100, 50, 25, 127));
}

TEST(Color, HtmlStrings) {
    struct Case {
        const char* text;
        bool ok;
        Color32 color;
    } cases[] = {
        {"#FF8000", true, {255, 128, 0, 255}},
        {"#ff800080", true, {255, 128, 0, 128}},
        {"#00000000", true, {0, 0, 0, 0}},
        {"FF8000", false, {}},
        {"#FF800", false, {}},
        {"#GG8000", false, {}},
        {"#FF80001", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // Starts as white so that a failed parse which left the output untouched would be caught
        // by the colour check.
        Color parsed = Color::white;
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, parsed), c.ok) << c.text;
        EXPECT_EQ(Color32(parsed), c.color) << c.text;  // failures leave clear
    }
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1.0f, 0.5f, 0.0f)), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0.0f, 0.0f, 1.0f, 0.0f)), "0000FF00");
    Color round;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA(Color::yellow), round));
    // Compared as bytes because the string keeps only eight bits per channel.
    EXPECT_EQ(Color32(round), Color32(Color::yellow));
}

}  // namespace
