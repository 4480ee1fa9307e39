/*
 * Keeps the hub's bottom tabs in step with the chosen panel, the unlocked modules and the red-dot
 * flags. Awake finds the widgets by name, binds the clicks and subscribes to two events, so it has
 * to run before Init sets the first state. A click on an unselected tab ends in SwitchMenu, which
 * only passes the request to GameMenu; the buttons themselves change in ChangeTab. Locks and
 * badges follow their own events and do not depend on which tab is chosen.
 */
#include "game/ui/hub/bars/MainUIBottomBarMenu.h"

#include <string>

#include "engine/ui/Button.h"
#include "game/battle/flow/GuideManager.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GuideObject.h"
#include "game/data/Texts.h"
#include "game/meta/FunctionOpenSystem.h"
#include "game/meta/RedDotSystem.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/bars/LayoutParts.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

using Tab = MainUIBottomMenuType;

// The strings are the middle part of widget names in the layout: "Shop" leads to BtnShopUnselected
// and BtnShopSelected. Renaming a widget or a string alone breaks the lookup.
constexpr std::pair<Tab, const char*> kTabs[] = {
    {Tab::ShopUI, "Shop"}, {Tab::EquipmentUI, "Equipment"}, {Tab::MainUI, "Main"}, {Tab::ChallengeUI, "Challenge"}, {Tab::TalentUI, "Talent"}};

void PlayButtonSound() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal, 1.0f, 1);
}

}  // namespace

// Static, so the top bar can give the same answer for a locked shop without holding a bottom bar.
void MainUIBottomBarMenu::ShowLockedTip(ModuleType module) {
    const auto row = FunctionOpenSystem::FunctionOpenInfoDic.find(module);
    if (row == FunctionOpenSystem::FunctionOpenInfoDic.end()) return;
    EventDispatcher::TriggerEvent(Texts::EventOnShowTipMessage, row->second->RealDesc());
}

void MainUIBottomBarMenu::Awake() {
    using layout_parts::Object;
    // The click handlers capture this reference instead of a plain pointer and test it on each
    // press, so a press that comes when the bar is gone does nothing.
    engine::Ref<MainUIBottomBarMenu> self(this);
    for (const auto& [tab, name] : kTabs) {
        unselectedBtns[tab] = Object(*this, std::string("Btn") + name + "Unselected");
        selectedBtns[tab] = Object(*this, std::string("Btn") + name + "Selected");
    }
    // The main tab is left out because it has no lock. The order matters: OnUpdateRedDot pairs its
    // flags with tabs_ by index alone.
    const struct {
        Tab tab;
        ModuleType module;
        const char* name;
    } lockable[] = {{Tab::ShopUI, ModuleType::Shop, "Shop"},
                    {Tab::EquipmentUI, ModuleType::Equipment, "Equipment"},
                    {Tab::ChallengeUI, ModuleType::Challenge, "Challenge"},
                    {Tab::TalentUI, ModuleType::Talent, "Talent"}};
    // For i = 1 this looks up ImgEquipmentIcon, ImgEquipmentLock, ImgEquipmentRedDotUnselected and
    // ImgEquipmentRedDotSelected.
    for (int i = 0; i < 4; ++i) {
        const std::string name = lockable[i].name;
        tabs_[i] = {lockable[i].tab, lockable[i].module, Object(*this, "Img" + name + "Icon"), Object(*this, "Img" + name + "Lock"),
                    Object(*this, "Img" + name + "RedDotUnselected"), Object(*this, "Img" + name + "RedDotSelected")};
    }
    // A widget that is missing, or has no Button, is skipped, so the remaining buttons still get
    // their handlers.
    const auto bind = [&](const engine::Ref<engine::GameObject>& object, void (MainUIBottomBarMenu::*click)()) {
        auto* button = object ? object.Get()->GetComponent<engine::ui::Button>() : nullptr;
        if (!button) return;
        button->onClick.AddListener([self, click] {
            if (MainUIBottomBarMenu* bar = self.Get()) (bar->*click)();
        });
    };
    bind(unselectedBtns[Tab::ShopUI], &MainUIBottomBarMenu::OnClickBtnShopUnselected);
    bind(unselectedBtns[Tab::EquipmentUI], &MainUIBottomBarMenu::OnClickBtnEquipmentUnselected);
    bind(unselectedBtns[Tab::MainUI], &MainUIBottomBarMenu::OnClickBtnMainUnselected);
    bind(unselectedBtns[Tab::ChallengeUI], &MainUIBottomBarMenu::OnClickBtnChallengeUnselected);
    bind(unselectedBtns[Tab::TalentUI], &MainUIBottomBarMenu::OnClickBtnTalentUnselected);
    // Pressing the tab that is already chosen plays the sound but requests no switch.
    for (const auto& [tab, name] : kTabs) bind(selectedBtns[tab], &MainUIBottomBarMenu::OnClickSelected);

    // These two subscriptions pass a plain this, unlike the clicks, so OnDestroy has to remove the
    // same event and method pairs.
    EventDispatcher::AddEventListener(Texts::EventUpdateMainModuleUnlocked, this, &MainUIBottomBarMenu::CheckModuleOpen);
    EventDispatcher::AddEventListener(Texts::EventUpdateRedDot, this, &MainUIBottomBarMenu::OnUpdateRedDot);
    // The guide gets the unselected buttons, the ones whose clicks send the matching guide events.
    // Main and challenge send none and are not entered here.
    auto& guides = GuideManager::Instance().GuideObjectDic;
    guides[GuideObject::TalentBtn] = unselectedBtns[Tab::TalentUI];
    guides[GuideObject::ShopBtn] = unselectedBtns[Tab::ShopUI];
    guides[GuideObject::EquipmentBtn] = unselectedBtns[Tab::EquipmentUI];
}

void MainUIBottomBarMenu::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventUpdateMainModuleUnlocked, this, &MainUIBottomBarMenu::CheckModuleOpen);
    EventDispatcher::RemoveEventListener(Texts::EventUpdateRedDot, this, &MainUIBottomBarMenu::OnUpdateRedDot);
}

void MainUIBottomBarMenu::Init() {
    SwitchMenu(Tab::MainUI);
    CheckModuleOpen();
    OnUpdateRedDot();
}

// Without a GameMenu the request is dropped and CurrentTab keeps its value, because only ChangeTab
// writes it.
void MainUIBottomBarMenu::SwitchMenu(MainUIBottomMenuType type) {
    if (GameMenu* menu = GameMenu::Instance.Get()) menu->SwitchBottomMenu(type, 0);
}

void MainUIBottomBarMenu::ChangeTab(MainUIBottomMenuType type) {
    CurrentTab = type;
    // With TalentUI chosen, the talent tab shows its selected button and the other four show their
    // unselected ones. Running through both maps in full means the previous tab needs no separate
    // reset.
    for (auto& [tab, button] : unselectedBtns) layout_parts::SetShown(button, tab != type);
    for (auto& [tab, button] : selectedBtns) layout_parts::SetShown(button, tab == type);
}

void MainUIBottomBarMenu::CheckModuleOpen() {
    // Icon and lock get opposite states from one check, so a tab does not show both. This also
    // runs when the unlock event arrives, which replaces a lock without reopening the menu.
    for (const LockableTab& tab : tabs_) {
        const bool open = GameHelper::CheckModuleOpen(tab.module);
        layout_parts::SetShown(tab.icon, open);
        layout_parts::SetShown(tab.lock, !open);
    }
}

// The flags are listed in the order of tabs_: shop, equipment, challenge, talent. The equipment
// badge also lights for HasActorRedDot.
void MainUIBottomBarMenu::OnUpdateRedDot() {
    const bool dots[] = {RedDotSystem::HasShopRedDot, RedDotSystem::HasEquipmentRedDot || RedDotSystem::HasActorRedDot,
                         RedDotSystem::HasChallengeRedDot, RedDotSystem::HasTalentRedDot};
    // Both variants of a badge get the same state, so ChangeTab has no badges to update.
    for (int i = 0; i < 4; ++i) {
        layout_parts::SetShown(tabs_[i].dotUnselected, dots[i]);
        layout_parts::SetShown(tabs_[i].dotSelected, dots[i]);
    }
}

void MainUIBottomBarMenu::ClickLockable(ModuleType module, MainUIBottomMenuType tab, std::optional<GuideEvent> guideEvent) {
    PlayButtonSound();
    // The module is checked again at the press, so the result does not depend on whether the lock
    // picture is up to date.
    if (!GameHelper::CheckModuleOpen(module)) {
        ShowLockedTip(module);
        return;
    }
    // Sent only once the module is known to be open, and before the panel switch; a press on a
    // locked tab does not advance the guide.
    if (guideEvent) GuideManager::Instance().OnGuideEvent(*guideEvent);
    SwitchMenu(tab);
}

void MainUIBottomBarMenu::OnClickBtnShopUnselected() { ClickLockable(ModuleType::Shop, Tab::ShopUI, GuideEvent::OnClickShopBtn); }
void MainUIBottomBarMenu::OnClickBtnEquipmentUnselected() {
    ClickLockable(ModuleType::Equipment, Tab::EquipmentUI, GuideEvent::OnClickEquipmentBtn);
}
void MainUIBottomBarMenu::OnClickBtnChallengeUnselected() { ClickLockable(ModuleType::Challenge, Tab::ChallengeUI, std::nullopt); }
void MainUIBottomBarMenu::OnClickBtnTalentUnselected() { ClickLockable(ModuleType::Talent, Tab::TalentUI, GuideEvent::OnClickTalentBtn); }

void MainUIBottomBarMenu::OnClickBtnMainUnselected() {
    PlayButtonSound();
    SwitchMenu(Tab::MainUI);
    // The refresh follows the switch request, and only this tab asks for one.
    if (GameMenu* menu = GameMenu::Instance.Get()) menu->OnRefreshMainMenu(false);
}

void MainUIBottomBarMenu::OnClickSelected() { PlayButtonSound(); }
