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

// The bag, the chest contents and preview pop-ups and the reward list box (widgets/, files of their own).
#include "game/ui/hub/widgets/BagPopUpUI.h"
#include "game/ui/hub/widgets/GroupRewardInfo.h"
#include "game/ui/hub/widgets/ShowDetailsPopUp.h"
#include "game/ui/hub/widgets/ShowEquipmentPopUp.h"
#include "game/ui/hub/widgets/ShowItemInfo.h"
