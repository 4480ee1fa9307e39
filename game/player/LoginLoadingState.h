#pragma once
// The steps the login screen's progress display shows.

enum class LoginLoadingState {
    None = 0,
    LoadingAssets = 1,
    ConnectingServer = 2,
    Loginning = 3,
    CheckingData = 4,
    UpdatingData = 5,
    EnteringGame = 6,
};
