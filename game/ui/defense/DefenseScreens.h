#pragma once
// The defense mode's screens, each a class with its `Init` until its own code comes: it shows and remembers what
// it was opened with (MenuScreen). The UI root opens them by their events.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/ScreenArguments.h"
#include "game/ui/hub/root/MenuScreen.h"

class BuildingChoiceUI : public MenuScreen<std::vector<std::shared_ptr<ChoiceData>>, std::function<void(std::shared_ptr<ChoiceData>)>, std::string> {};
class DefendBeamRewardUI : public MenuScreen<int> {};
class DefendChooseEquipUI : public MenuScreen<std::shared_ptr<PlayerRoleData>, std::shared_ptr<OnDefenseSelectDelegate>> {};
class DefendChooseRoleUI : public MenuScreen<std::shared_ptr<PlayerRoleData>, std::shared_ptr<OnDefenseSelectDelegate>> {};
class DefendChooseWeaponUI : public MenuScreen<std::shared_ptr<PlayerRoleData>, std::shared_ptr<OnDefenseSelectDelegate>> {};
class DefendModeUI : public MenuScreen<> {};
class DefenseResultUI : public MenuScreen<bool> {};
