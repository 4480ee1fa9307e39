#include "game/ui/account/LoginUI.h"

#include <utility>

#include "game/player/UserPrefsX.h"
#include "game/startup/ByteDanceAD.h"
#include "game/startup/GameLoader.h"

namespace {
constexpr const char* kAgreedKey = "PrivacyAgreed";
}  // namespace

void LoginUI::Init() {
    progress_ = LoginLoadingState::None;
    agreed_ = UserPrefsX::GetInt(kAgreedKey, 0, true) == 1;
    startShown_ = true;
    startEnabled_ = true;
}

void LoginUI::OnPrivateAgree(std::function<void()> action) {
    const bool firstLogin = !UserPrefsX::HasKey("nakama.authToken");
    const bool needed = RequiresAgreement && (!AgreementOnFirstLoginOnly || firstLogin);
    if (needed && !agreed_) {
        pendingAction_ = std::move(action);
        return;
    }
    RunAgreed(std::move(action));
}

void LoginUI::Agree() {
    agreed_ = true;
    UserPrefsX::SetInt(kAgreedKey, 1, true);
    if (pendingAction_) RunAgreed(std::exchange(pendingAction_, {}));
}

void LoginUI::RunAgreed(std::function<void()> action) {
    if (!std::exchange(sdksPreInited_, true) && PreInitSDK) PreInitSDK();
    if (action) action();
}

void LoginUI::OnReadyStart() {
    startShown_ = true;
    startEnabled_ = true;
    const GameLoader* loader = GameLoader::Instance();
    if (IsInternational || (loader && !loader->CardId.empty())) ByteDanceAD::CheckLoginTokenAsync("TAP");
}

void LoginUI::PressStart() {
    if (!startEnabled_) return;
    ByteDanceAD::CheckLoginTokenAsync("TAP");
}

void LoginUI::ToGameMenu() {
    progress_ = LoginLoadingState::Loginning;
    startEnabled_ = false;
}

void LoginUI::OnUpdateProgress(LoginLoadingState state) { progress_ = state; }

void LoginUI::OnLoadingOver() {
    if (GameLoader* loader = GameLoader::Instance()) loader->GameStart();
}
