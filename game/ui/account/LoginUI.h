#pragma once
// The login screen, so far what the start-up needs of it headless: the progress state, the privacy
// agreement, the start button and the hand-over to the loader.

#include <functional>

#include "game/startup/LoginScreen.h"

class LoginUI : public LoginScreen {
public:
    // Whether this build asks for the privacy agreement (the home-market build), and whether only at
    // the first login.
    static inline bool RequiresAgreement = false;
    static inline bool AgreementOnFirstLoginOnly = false;
    // The international build starts the TapTap login check without waiting for the start button.
    static inline bool IsInternational = false;
    // The SDKs' pre-initialisation, run once before the first action; the ad facade installs it.
    static inline std::function<void()> PreInitSDK;

    void Init() override;
    void OnPrivateAgree(std::function<void()> action) override;
    void OnReadyStart() override;
    void ToGameMenu() override;
    void OnUpdateProgress(LoginLoadingState state) override;
    void OnLoadingOver() override;

    // The player's answers.
    void Agree();
    void PressStart();

    LoginLoadingState Progress() const { return progress; }
    bool IsStartShown() const { return isStartButtonShown; }
    bool IsStartEnabled() const { return isStartButtonEnabled; }
    bool IsAgreementShown() const { return static_cast<bool>(pendingAction_); }

    // What the screen shows.
    LoginLoadingState progress = LoginLoadingState::None;
    bool isLoadingShown = false;
    bool isStartButtonShown = false;
    bool isStartButtonEnabled = false;

protected:
    // While it lives it is the game login's login screen.
    void Awake() override;
    void OnDestroy() override;

private:
    void RunAgreed(std::function<void()> action);

    bool agreed_ = false;
    std::function<void()> pendingAction_;
    static inline bool sdksPreInited_ = false;
};
