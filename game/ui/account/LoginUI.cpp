/*
 * Keeps the login screen's state and connects it to the game login. Awake puts callbacks into
 * GameLoader::gameLoginLinks, through which the login reports progress, the end of loading and a
 * fresh start; OnDestroy takes them out. Actions that need the privacy agreement go through
 * OnPrivateAgree, which runs them at once or holds them until Agree.
 */
#include "game/ui/account/LoginUI.h"

#include <utility>

#include "game/player/UserPrefsX.h"
#include "game/startup/ByteDanceAD.h"
#include "game/startup/GameLoader.h"

namespace {
constexpr const char* kAgreedKey = "PrivacyAgreed";
}  // namespace

void LoginUI::Init() {
    progress = LoginLoadingState::None;
    isLoadingShown = false;
    agreed_ = UserPrefsX::GetInt(kAgreedKey, 0, true) == 1;
    isStartButtonShown = true;
    isStartButtonEnabled = true;
}

void LoginUI::OnPrivateAgree(std::function<void()> action) {
    const bool firstLogin = !UserPrefsX::HasKey("nakama.authToken");
    // With both settings on, a player with a stored token is not asked, even if no agreement was
    // saved.
    const bool needed = RequiresAgreement && (!AgreementOnFirstLoginOnly || firstLogin);
    if (needed && !agreed_) {
        // There is one slot: a later action replaces a waiting one. A filled slot is also what
        // IsAgreementShown reports.
        pendingAction_ = std::move(action);
        return;
    }
    RunAgreed(std::move(action));
}

void LoginUI::Agree() {
    agreed_ = true;
    UserPrefsX::SetInt(kAgreedKey, 1, true);
    // The slot is emptied before the action runs, so the action can itself call OnPrivateAgree.
    if (pendingAction_) RunAgreed(std::exchange(pendingAction_, {}));
}

void LoginUI::RunAgreed(std::function<void()> action) {
    // The flag is static and is spent even when PreInitSDK is empty, so the hook must be installed
    // before the first agreed action.
    if (!std::exchange(sdksPreInited_, true) && PreInitSDK) PreInitSDK();
    if (action) action();
}

void LoginUI::OnReadyStart() {
    isStartButtonShown = true;
    isStartButtonEnabled = true;
    const GameLoader* loader = GameLoader::Instance();
    if (IsInternational || (loader && !loader->CardId.empty())) ByteDanceAD::CheckLoginTokenAsync("TAP");
}

void LoginUI::PressStart() {
    if (!isStartButtonEnabled) return;
    ByteDanceAD::CheckLoginTokenAsync("TAP");
}

void LoginUI::ToGameMenu() {
    OnUpdateProgress(LoginLoadingState::Loginning);
    // From here PressStart does nothing until Init or OnReadyStart enables the button again.
    isStartButtonEnabled = false;
}

void LoginUI::OnUpdateProgress(LoginLoadingState state) {
    progress = state;
    isLoadingShown = true;
}

void LoginUI::OnLoadingOver() {
    isLoadingShown = false;
    // An installed GameStart link takes the place of the loader's own start.
    if (GameLoader::gameLoginLinks.GameStart) {
        GameLoader::gameLoginLinks.GameStart();
    } else if (GameLoader* loader = GameLoader::Instance()) {
        loader->GameStart();
    }
}

void LoginUI::Awake() {
    engine::Ref<LoginUI> self(this);
    auto& links = GameLoader::gameLoginLinks;
    links.LoginScreenProgress = [self](LoginLoadingState state) {
        if (LoginUI* ui = self.Get()) ui->OnUpdateProgress(state);
    };
    links.LoginScreenLoadingOver = [self] {
        if (LoginUI* ui = self.Get()) ui->OnLoadingOver();
    };
    links.LoginScreenInit = [self] {
        if (LoginUI* ui = self.Get()) ui->Init();
    };
}

// Once it is gone the game login has no login screen.
void LoginUI::OnDestroy() {
    auto& links = GameLoader::gameLoginLinks;
    links.LoginScreenProgress = nullptr;
    links.LoginScreenLoadingOver = nullptr;
    links.LoginScreenInit = nullptr;
}
