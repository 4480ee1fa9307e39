#include "game/ui/account/LoginUI.h"

#include "engine/object/Ref.h"
#include "game/startup/GameLoader.h"

void LoginUI::Init() {
    progress = LoginLoadingState::None;
    isLoadingShown = false;
    isStartButtonShown = true;
    isStartButtonEnabled = true;
}

void LoginUI::OnUpdateProgress(LoginLoadingState state) {
    progress = state;
    isLoadingShown = true;
}

void LoginUI::ToGameMenu() {
    OnUpdateProgress(LoginLoadingState::Loginning);
    isStartButtonEnabled = false;
}

void LoginUI::OnLoadingOver() {
    isLoadingShown = false;
    if (GameLoader::gameLoginLinks.GameStart) GameLoader::gameLoginLinks.GameStart();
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

// Once it is gone the loader has no login screen.
void LoginUI::OnDestroy() {
    auto& links = GameLoader::gameLoginLinks;
    links.LoginScreenProgress = nullptr;
    links.LoginScreenLoadingOver = nullptr;
    links.LoginScreenInit = nullptr;
}
