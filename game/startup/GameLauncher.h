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

    bool HasRegisteredNotificationChannels() const { return registeredChannels_; }

private:
    GameLauncher() = default;

    bool registeredChannels_ = false;
};
