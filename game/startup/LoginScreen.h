#pragma once
// What the start-up asks of the login screen. The screen itself lives with the account screens; the
// loader knows it only through these calls, and a factory the client installs makes it.

#include <functional>

#include "engine/object/MonoBehaviour.h"
#include "game/player/LoginLoadingState.h"

class LoginScreen : public engine::MonoBehaviour {
public:
    // Back to progress None, the stored agreement read, the start button shown.
    virtual void Init() = 0;
    // Runs `action` once the privacy agreement is settled (at once when none is needed), after the
    // SDKs were pre-initialised.
    virtual void OnPrivateAgree(std::function<void()> action) = 0;
    // The start state: the start button, or the TapTap login check at once where the build asks it.
    virtual void OnReadyStart() = 0;
    // The logging-in state: loading shown, start button disabled.
    virtual void ToGameMenu() = 0;
    virtual void OnUpdateProgress(LoginLoadingState state) = 0;
    // The loading display has finished: enters the game.
    virtual void OnLoadingOver() = 0;
};
