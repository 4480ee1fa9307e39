#pragma once
// The login screen, as far as the game login reaches it: the loading display with its progress, the
// start button, and the hand-over to the game when loading is over. While it lives it is the loader's
// login screen.

#include "engine/object/MonoBehaviour.h"
#include "game/player/LoginTypes.h"

class LoginUI : public engine::MonoBehaviour {
public:
    static constexpr const char* Path = "UIAssets/UIPrefabs/LoginUI";

    LoginLoadingState progress = LoginLoadingState::None;
    bool isLoadingShown = false;
    bool isStartButtonShown = false;
    bool isStartButtonEnabled = false;

    // Back to the start: progress None, the start button shown.
    void Init();
    void OnUpdateProgress(LoginLoadingState state);
    // The player pressed start: the loading display at Loginning, the start button disabled.
    void ToGameMenu();
    // Hides the loading display and enters the game.
    void OnLoadingOver();

protected:
    void Awake() override;
    void OnDestroy() override;
};
