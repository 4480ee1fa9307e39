#pragma once
// A runtime with a fitted canvas and the sound player, the statics and event buses reset, for the
// shared widgets each built from its layout under the canvas.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiObject.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/player/UserData.h"

namespace widgettest {

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        Reset();
        UserData::EnableVoice = true;
        engine::GameObject* root = engine::ui::CreateUiObject("Canvas");
        root->AddComponent<engine::ui::Canvas>();
        root->AddComponent<engine::ui::CanvasScaler>()->Fit();
        canvas = root->transform();
        audio = engine::GameObject::Create("AudioController")->AddComponent<AudioController>();
    }
    ~WidgetTest() override { Reset(); }
    static void Reset() {
        engine::ui::Input::ClearKeys();
        EventDispatcher::Cleanup();
        GameEventManager::Cleanup();
        StaticsRegistry::ResetAll();
    }

    // Frames of `dt` seconds of real time (scaled by the time scale for the game clock).
    void Frames(int count, float dt = 0.1f) { runtime.StepFrames(count, dt); }
    void Seconds(float seconds, float dt = 0.1f) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }
    engine::ui::UiDriver Driver() const { return engine::ui::UiDriver(canvas->gameObject()); }
    std::string Read(const char* path) const { return Driver().ReadText(path).value_or("<missing>"); }
    // Whether the sound player was asked for the path.
    bool SoundAsked(const std::string& path) const { return audio->AudioDictionary.contains(path); }

    engine::LogCapture logs;
    engine::Runtime runtime;
    engine::Transform* canvas = nullptr;
    AudioController* audio = nullptr;
};

}  // namespace widgettest
