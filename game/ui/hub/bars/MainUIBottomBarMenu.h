#pragma once
// The bottom tab bar of the main menu: which of the five tabs is chosen, the locks of the tabs whose
// feature is not unlocked yet, the tab badges, and the switch of the main panels through the UI root.

#include <map>
#include <optional>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/data/GuideEvent.h"
#include "game/data/MainUIBottomMenuType.h"
#include "game/data/ModuleType.h"

class MainUIBottomBarMenu : public engine::MonoBehaviour {
public:
    // When the main menu starts: the main tab, the locks, the badges.
    void Init();
    // Has the UI root bring the tab's panel to the front (which calls ChangeTab).
    void SwitchMenu(MainUIBottomMenuType type);
    // Shows the selected button of `type` and the unselected buttons of the others.
    void ChangeTab(MainUIBottomMenuType type);
    // Icon or lock of the shop, equipment, challenge and talent tabs by whether their module is open.
    void CheckModuleOpen();
    // The tab badges from RedDotSystem's flags.
    void OnUpdateRedDot();
    // The tab shown as chosen.
    MainUIBottomMenuType CurrentTab = MainUIBottomMenuType::MainUI;

    // Clicks; each plays the button sound first.
    void OnClickBtnShopUnselected();
    void OnClickBtnEquipmentUnselected();
    void OnClickBtnMainUnselected();
    void OnClickBtnChallengeUnselected();
    void OnClickBtnTalentUnselected();
    void OnClickSelected();

    std::map<MainUIBottomMenuType, engine::Ref<engine::GameObject>> unselectedBtns, selectedBtns;

    // A locked feature's answer to a press: the toast of its unlock row's description (none without a row).
    static void ShowLockedTip(ModuleType module);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // A lockable tab's parts, in bar order (shop, equipment, challenge, talent).
    struct LockableTab {
        MainUIBottomMenuType tab;
        ModuleType module;
        engine::Ref<engine::GameObject> icon, lock, dotUnselected, dotSelected;
    };
    LockableTab tabs_[4];
    // The module open: guide event (when any), then the switch; else the module's unlock tip.
    void ClickLockable(ModuleType module, MainUIBottomMenuType tab, std::optional<GuideEvent> guideEvent);
};
