#pragma once
// The account, social, ranking and mode-entry screens, each a class with its `Init` until its own code comes: it shows and remembers what
// it was opened with (MenuScreen). The UI root opens them by their events.

#include <memory>

#include "game/battle/spawn/BigMapInfo.h"
#include "game/data/PropInfo.h"
#include "game/data/ScreenArguments.h"
#include "game/ui/hub/root/MenuScreen.h"

class AddFriendPopUpUI : public MenuScreen<> {};
class BossRankingUI : public MenuScreen<RankingType> {};
class ChallengePopUpUI : public MenuScreen<std::shared_ptr<BigMapInfo>, int> {};
class ChallengeUI : public MenuScreen<> {
public:
    // Its tab page went behind another.
    void OnHide() { ++HideCount; }
    int HideCount = 0;
};
class CustomerServiceUI : public MenuScreen<> {};
class ExpeditionRefreshUI : public MenuScreen<> {};
class ExpeditionShopUI : public MenuScreen<> {};
class ExpeditionUI : public MenuScreen<> {};
class FriendPopUpUI : public MenuScreen<> {};
class HopelessPopUpUI : public MenuScreen<std::shared_ptr<BigMapInfo>> {};
class HopelessUI : public MenuScreen<> {};
class LuckyTrainUI : public MenuScreen<PropInfo> {};
class MailUI : public MenuScreen<> {};
class MainRankingUI : public MenuScreen<> {};
class PatrolPopUpUI : public MenuScreen<> {};
class PatrolUI : public MenuScreen<> {};
class PlayerInfoUI : public MenuScreen<> {};
class RenamePopUpUI : public MenuScreen<> {};
class SecretRealmUI : public MenuScreen<> {};
class SettingUI : public MenuScreen<> {};
class WorldBossUI : public MenuScreen<> {};
