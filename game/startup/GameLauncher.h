#pragma once
// The persistent application root: created on first use and kept for the whole process.

#include <functional>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

class GameLauncher {
public:
    static GameLauncher& Instance();

    // After the saved game configuration has been applied: once the ad SDK is pre-initialised,
    // registers the notification channels and preloads the advertisements. Nothing in the test build.
    void OnUpdateConfig();
    // Registers the two local notification channels once, when local notifications are on.
    void PreregisterNotificaton();
    void PreloadAds();

    // The game's pause (and a playing video advertisement): the engine stands still and the battle is
    // suspended. Resuming gives the battle its time scale back and lifts the suspension unless the
    // battle's outcome is decided.
    static void GamePause();
    static void GameResume();
    static bool IsPaused() { return paused_; }

    // Back from the background in a running battle, the pause screen opens, unless a cut-in plays or
    // a screen that keeps it shut is open (IsPauseHeldBack).
    void OnApplicationFocus(bool focused);
    // The menu's screens that pause on their own (skill choice, auto-battle settings); installed by the
    // menu while it lives.
    static inline std::function<bool()> IsPauseHeldBack;

    bool HasRegisteredNotificationChannels() const { return registeredChannels_; }

    // ---- Start-up (GameLoader.cpp) ----
    // The loader woke: makes the initial objects, once per process.
    void Awake(const std::vector<engine::Ref<engine::GameObject>>& initObjects);
    // The loader started: once per process, the "login" event and the notification channels.
    void Start();
    // Whether Awake and Start have run in this process.
    static bool awoken_;
    static bool started_;

private:
    GameLauncher() = default;

    bool registeredChannels_ = false;
    static inline bool paused_ = false;
};
