// The web view popups of the demonstration panel as the window back end draws them offscreen: each
// stand-in page stands where its popup's margins put it, and goes when the popup closes.
// SC_WEBVIEW_PICTURES=DIR also writes the pictures there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/Input.h"
#include "engine/window/WindowBackEnd.h"
#include "game/startup/webview/WebViewPopupExample.h"
#include "game/startup/webview/WebViewPopupManager.h"

namespace {

using engine::ui::Input;
using engine::ui::KeyCode;
using engine::window::PixelRect;

class WebViewPictures : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1080, 1920);
        Input::ClearKeys();
        engine::window::BackEndOptions options;
        options.ground = engine::Color::black;
        std::string error;
        backEnd = engine::window::WindowBackEnd::Open(options, error);
        ASSERT_TRUE(backEnd) << error;
        engine::GameObject::Create("Demo")->AddComponent<UI::WebViewPopup::WebViewPopupExample>();
        runtime.Step(0.1f);
    }
    void TearDown() override { Input::ClearKeys(); }
    void Press(KeyCode key) {
        Input::PressKey(key);
        runtime.StepFrames(4, 0.1f);
        backEnd->DrawFrame();
    }
    // The share of the rectangle's pixels that are not the black ground.
    double Lit(PixelRect area) const {
        const auto& picture = backEnd->picture();
        int lit = 0;
        for (int y = area.y; y < area.yMax(); ++y) {
            for (int x = area.x; x < area.xMax(); ++x) lit += (picture.PixelAt(x, y) & 0xFFFFFF) != 0;
        }
        return static_cast<double>(lit) / (area.width * area.height);
    }
    void Keep(const std::string& name) const {
        const char* folder = std::getenv("SC_WEBVIEW_PICTURES");
        if (!folder) return;
        std::string error;
        EXPECT_TRUE(backEnd->SavePng(std::filesystem::path(folder) / name, error)) << error;
    }

    engine::LogCapture logs;
    engine::Runtime runtime;
    std::unique_ptr<engine::window::WindowBackEnd> backEnd;
};

TEST_F(WebViewPictures, EachPageStandsWhereItsMarginsPutIt) {
    Press(KeyCode::Alpha1);
    Keep("webview-announcement.png");
    // 800 x 600 in the middle of 1080 x 1920: from (140, 660) to (940, 1260).
    EXPECT_GT(Lit({150, 670, 780, 580}), 0.9);
    EXPECT_EQ(Lit({0, 0, 130, 650}), 0.0);
    EXPECT_EQ(Lit({950, 1270, 130, 650}), 0.0);

    Press(KeyCode::Alpha3);
    Keep("webview-announcement-and-custom.png");
    // 900 x 700 over it: from (90, 610) to (990, 1310).
    EXPECT_GT(Lit({95, 615, 890, 690}), 0.9);

    Press(KeyCode::Escape);
    Keep("webview-closed.png");
    EXPECT_EQ(Lit({0, 0, 1080, 1920}), 0.0);
}

}  // namespace
