#pragma once
// The main hub, its bars, the map selection and the unlock, level-up and energy pop-ups, each a class with its `Init` until its own code comes: it shows and remembers what
// it was opened with (MenuScreen). The UI root opens them by their events.

#include <vector>

#include "game/data/MainUIBottomMenuType.h"
#include "game/ui/hub/root/MenuScreen.h"

class MainUI : public MenuScreen<> {
public:
    // Its tab page went behind another.
    void OnHide() { ++HideCount; }
    int HideCount = 0;
};
class MainUITopBar : public MenuScreen<> {};
class MainUIBottomBarMenu : public MenuScreen<> {
public:
    // Lights the tab of the page in front.
    void ChangeTab(MainUIBottomMenuType type) { CurrentTab = type; }
    MainUIBottomMenuType CurrentTab = MainUIBottomMenuType::MainUI;
};
class SelectMapUI : public MenuScreen<> {};
class ChapterChestUI : public MenuScreen<> {};
class FunctionPreviewUI : public MenuScreen<> {};
class UnlockModulesUI : public MenuScreen<std::vector<int>> {};
class UnlockSkillsUI : public MenuScreen<> {};
class LevelUpUI : public MenuScreen<> {};
class EnergyPopUpUI : public MenuScreen<> {};
