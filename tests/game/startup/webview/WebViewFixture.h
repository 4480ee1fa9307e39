#pragma once
// A runtime on a 1080 x 1920 screen whose popups take stand-in web views from one page script, and
// what the test reads back: each popup's view, the logs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/render/Screen.h"
#include "game/startup/webview/WebViewPopup.h"
#include "game/startup/webview/WebViewPopupManager.h"
#include "sdk/webview/ScriptedWebViews.h"

namespace webviewtest {

using namespace UI::WebViewPopup;

class WebViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1080, 1920);
        WebViewPopup::makeWebView = [this] { return views.Make(); };
    }
    void TearDown() override { WebViewPopup::makeWebView = nullptr; }

    // Frames of 0.1 s: a fade of 0.3 s is over after three.
    void Frames(int n) { runtime.StepFrames(n, 0.1f); }
    WebViewPopupManager* Manager() {
        WebViewPopupManager* manager = WebViewPopupManager::Instance();
        Frames(1);  // started: it has looked for its player information provider
        return manager;
    }
    static sdk::webview::ScriptedWebView& ViewOf(WebViewPopup* popup) {
        return *std::static_pointer_cast<sdk::webview::ScriptedWebView>(popup->webViewObject);
    }
    // The messages logged at `level`, in order.
    std::vector<std::string> Logged(engine::LogLevel level) const {
        std::vector<std::string> lines;
        for (const auto& entry : logs.Entries()) {
            if (entry.level == level) lines.push_back(entry.message);
        }
        return lines;
    }

    engine::LogCapture logs;
    engine::Runtime runtime;
    sdk::webview::ScriptedWebViews views;
};

}  // namespace webviewtest
