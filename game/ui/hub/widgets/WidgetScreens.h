#pragma once
// The bag and chest-preview screens, each a class with its `Init` until its own code comes: it shows and remembers what
// it was opened with (MenuScreen). The UI root opens them by their events.

#include <functional>
#include <memory>
#include <vector>

#include "game/data/RewardInfo.h"
#include "game/data/ScreenArguments.h"
#include "game/ui/hub/root/MenuScreen.h"
// The obtained-rewards and chest-opening screens, in files of their own.
#include "game/ui/hub/widgets/ObtainUI.h"
#include "game/ui/hub/widgets/OpenChestUI.h"

class BagPopUpUI : public MenuScreen<> {};
class ShowEquipmentPopUp : public MenuScreen<RewardInfo> {};
class ShowDetailsPopUp : public MenuScreen<int, std::vector<std::shared_ptr<ChestRewardInfo>>> {};
