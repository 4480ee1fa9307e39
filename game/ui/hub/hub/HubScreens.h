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
// The unlock, preview and level-up pop-ups and the login tips banner (hub/, files of their own).
#include "game/ui/hub/hub/FunctionPreviewUI.h"
#include "game/ui/hub/hub/LevelUpUI.h"
#include "game/ui/hub/hub/NotifyTipsHandler.h"
#include "game/ui/hub/hub/UnlockModulesUI.h"
#include "game/ui/hub/hub/UnlockSkillsUI.h"
