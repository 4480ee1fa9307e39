#pragma once
// The obtained-rewards, chest and bag screens, each a class with its `Init` until its own code comes: it shows and remembers what
// it was opened with (MenuScreen). The UI root opens them by their events.

#include <functional>
#include <memory>
#include <vector>

#include "game/data/RewardInfo.h"
#include "game/data/ScreenArguments.h"
#include "game/ui/hub/root/MenuScreen.h"

class ObtainUI : public MenuScreen<std::vector<RewardInfo>, std::function<void()>> {};
class OpenChestUI : public MenuScreen<std::vector<RewardInfo>, ChestStyle> {};
class BagPopUpUI : public MenuScreen<> {};
class ShowEquipmentPopUp : public MenuScreen<RewardInfo> {};
class ShowDetailsPopUp : public MenuScreen<int, std::vector<std::shared_ptr<ChestRewardInfo>>> {};
