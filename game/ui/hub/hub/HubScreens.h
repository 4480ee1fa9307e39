#pragma once
// The main hub, its bars, the map selection and the unlock, level-up and energy pop-ups, each a class with its `Init` until its own code comes: it shows and remembers what
// it was opened with (MenuScreen). The UI root opens them by their events.

#include <vector>

#include "game/data/MainUIBottomMenuType.h"
#include "game/ui/hub/root/MenuScreen.h"
// The bars and the energy pop-up (bars/, energy/).
#include "game/ui/hub/bars/MainUIBottomBarMenu.h"
#include "game/ui/hub/bars/MainUITopBar.h"
#include "game/ui/hub/energy/EnergyPopUpUI.h"

// The main hub (hub/MainUI.h).
#include "game/ui/hub/hub/MainUI.h"
// The chapter chooser and the chapter chests (map/).
#include "game/ui/hub/map/ChapterChestUI.h"
#include "game/ui/hub/map/SelectMapUI.h"
class FunctionPreviewUI : public MenuScreen<> {};
class UnlockModulesUI : public MenuScreen<std::vector<int>> {};
class UnlockSkillsUI : public MenuScreen<> {};
class LevelUpUI : public MenuScreen<> {};
