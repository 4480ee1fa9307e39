/*
 * Checks three debug aids, the frame-rate text, the debug console and the safe-area marker, for
 * not writing too often or existing twice. Each test declares its own engine runtime before it
 * creates objects, and steps it where the result depends on time or on a destroyed object going
 * away.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Runtime.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/StaticDatas.h"
#include "game/startup/FPSDisplay.h"
#include "game/startup/GameLoader.h"
#include "game/startup/SafeAreaDebug.h"

namespace {

TEST(DebugOverlays, AtSixtyFramesTheTextSettlesAndChangesAtMostTwiceASecond) {
    engine::Runtime runtime;
    engine::GameObject* object = engine::GameObject::Create("FPS");
    auto* text = object->AddComponent<engine::ui::Text>();
    auto* display = object->AddComponent<FPSDisplay>();
    display->TextFPS = text;
    std::string last;
    int changes = 0;
    const int frames = 600;  // ten seconds
    for (int frame = 0; frame < frames; ++frame) {
        runtime.Step(1.0f / 60.0f);
        if (text->text != last) {
            ++changes;
            last = text->text;
        }
    }
    // 1000 / 60 is 16.67 ms, shown as 16.7. Two changes a second over ten seconds allow 20, and
    // the first text counts as one of them.
    EXPECT_EQ(text->text, "16.7 ms (60 fps)");
    EXPECT_LE(changes, 20);
    EXPECT_GE(changes, 2) << "it keeps writing";
}

TEST(DebugOverlays, TheConsoleFollowsItsSwitchAndIsNeverDoubled) {
    engine::Runtime runtime;
    // Static state such as the console switch outlives a test, so it is reset at both ends.
    StaticsRegistry::ResetAll();
    auto* loader = engine::GameObject::Create("Loader")->AddComponent<GameLoader>();
    engine::GameObject* console = engine::GameObject::Create("Console");
    loader->debugConsolePrefab = console;
    StaticDatas::OpenDebugConsole = false;
    GameLoader::UpdateDebugConsole();  // off with none alive: nothing
    EXPECT_FALSE(loader->debugConsole);
    StaticDatas::OpenDebugConsole = true;
    GameLoader::UpdateDebugConsole();
    const engine::GameObject* first = loader->debugConsole.Get();
    GameLoader::UpdateDebugConsole();
    EXPECT_EQ(loader->debugConsole.Get(), first) << "switched on twice: one console";
    StaticDatas::OpenDebugConsole = false;
    GameLoader::UpdateDebugConsole();
    EXPECT_FALSE(loader->debugConsole);
    StaticsRegistry::ResetAll();
}

TEST(DebugOverlays, TheSafeAreaMarkerIsOne) {
    engine::Runtime runtime;
    SafeAreaDebug* marker = SafeAreaDebug::Instance();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(SafeAreaDebug::Instance(), marker);
    EXPECT_EQ(std::string(marker->gameObject()->name), "SafeAreaDebug");
    // The reference turns false once its object is destroyed, while the raw pointer would dangle.
    // Destroy takes effect during the next step, hence the step before the check. The new marker
    // is tested for being alive, not for another address, since memory may be reused.
    engine::Ref<SafeAreaDebug> old(marker);
    engine::Object::Destroy(marker->gameObject());
    runtime.Step(0.1f);
    ASSERT_FALSE(old);
    SafeAreaDebug* again = SafeAreaDebug::Instance();
    ASSERT_NE(again, nullptr) << "a destroyed marker is made anew";
    EXPECT_TRUE(engine::IsAlive(again));
}

}  // namespace
