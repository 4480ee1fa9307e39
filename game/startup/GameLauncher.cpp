#include "game/startup/GameLauncher.h"

#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/startup/ByteDanceAD.h"

GameLauncher& GameLauncher::Instance() {
    static GameLauncher instance;
    return instance;
}

void GameLauncher::OnUpdateConfig() {
    if (GameDataManager::SuperGame) return;
    ByteDanceAD* ad = ByteDanceAD::self.Get();
    if (!ad || !ad->IsPreSdkInited) return;
    PreregisterNotificaton();
    if (ad->IsAdInited) PreloadAds();
}

void GameLauncher::PreregisterNotificaton() {
    if (registeredChannels_ || !StaticDatas::IsLocalPush) return;
    registeredChannels_ = true;
}

// The ad SDK's own preload is not part of this build yet.
void GameLauncher::PreloadAds() {}
