#pragma once
// The persistent application root: created on first use and kept for the whole process.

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

    bool HasRegisteredNotificationChannels() const { return registeredChannels_; }

private:
    GameLauncher() = default;

    bool registeredChannels_ = false;
    static inline bool paused_ = false;
};
