#include "game/ui/hub/root/UIRootPlacement.h"

#include <string>

#include "engine/base/Debug.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/UiObject.h"
#include "game/battle/hud/BlessingBuffUI.h"
#include "game/data/Texts.h"
#include "game/startup/GameLoader.h"
#include "game/ui/account/AccountScreens.h"
#include "game/ui/account/VerifyMessageBox.h"
#include "game/ui/defense/DefenseScreens.h"
#include "game/ui/equipment/EquipmentScreens.h"
#include "game/ui/events/EventScreens.h"
#include "game/ui/hub/bars/CoinUpdater.h"
#include "game/ui/hub/components/SmallComponents.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "game/ui/hub/missions/MissionScreens.h"
#include "game/ui/hub/MessageBoxUI.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/widgets/EasyDiamondMove.h"
#include "game/ui/hub/widgets/MessageBox.h"
#include "game/ui/hub/widgets/SmallInfoBoxController.h"
#include "game/ui/hub/widgets/TipMessageController.h"
#include "game/ui/hub/widgets/WidgetScreens.h"
#include "game/ui/shop/ShopScreens.h"

namespace {

engine::GameObject* BuildLayout(const char* name, engine::Transform* under) {
    engine::ui::LayoutResult built = engine::ui::LayoutBuilder::BuildScreen(name, under);
    if (!built) {
        engine::Debug::LogError("PlaceUIRoot: " + built.error);
        return nullptr;
    }
    return built.root;
}

template <class Screen>
void PlaceScreen(const char* name, engine::Ref<engine::GameObject>& placed, engine::Transform* under) {
    engine::GameObject* object = nullptr;
    if constexpr (requires { Screen::CreateLayout(under); }) {
        // Screens that still build their widgets in code.
        Screen* screen = Screen::CreateLayout(under);
        object = screen ? screen->gameObject() : nullptr;
    } else {
        object = BuildLayout(name, under);
        if (object) object->AddComponent<Screen>();
    }
    if (!object) return;
    object->SetActive(false);
    placed = engine::Ref<engine::GameObject>(object);
}

}  // namespace

GameMenu* PlaceUIRoot(engine::Transform* parent) {
    CoinUpdater::RegisterLayoutComponent();
    NotifyTipsHandler::RegisterLayoutComponent();
    // The hub's small components, before any layout that attaches them is built.
    RegisterHubComponents();
    engine::GameObject* root = engine::ui::CreateUiObject("GameMenu", parent);
    // Inactive while it is put together: the menu wakes once every screen stands.
    root->SetActive(false);
    root->AddComponent<engine::ui::Canvas>();
    // Fitted first: the screens are placed against the canvas's size.
    root->AddComponent<engine::ui::CanvasScaler>()->Fit();
    GameMenu* menu = root->AddComponent<GameMenu>();
    engine::Transform* under = root->transform();
#define SC_MENU_SCREEN(Property, Type) PlaceScreen<::Type>(#Property, menu->Property##Object, under);
#include "game/ui/hub/root/GameMenu.Screens.inc"
#undef SC_MENU_SCREEN
    // The tab pages and the two bars are drawn under every other screen.
    for (engine::Ref<engine::GameObject>* below : {&menu->MainUIBottomBarMenuObject, &menu->MainUITopBarObject, &menu->TalentUIObject,
                                                   &menu->ChallengeUIObject, &menu->MainUIObject, &menu->EquipmentUIObject,
                                                   &menu->ShopUIObject}) {
        if (engine::GameObject* object = below->Get()) object->transform()->SetAsFirstSibling();
    }
    for (auto [name, mask] : {std::pair{"LoadingMask", &menu->LoadingMask}, std::pair{"BlackLoadingMask", &menu->BlackLoadingMask}}) {
        if (engine::GameObject* object = BuildLayout(name, under)) {
            object->SetActive(false);
            *mask = engine::Ref<engine::GameObject>(object);
        }
    }
    if (engine::GameObject* effects = BuildLayout("ClickEffectParent", under)) {
        menu->ClickEffectParent = engine::Ref<engine::GameObject>(effects);
    }
    menu->ClickEffectTemplate = engine::Ref<engine::GameObject>(engine::Resources::LoadTemplate(Texts::ClickEffectPath));
    // The dialog last, over every screen; it stays live to hear its event.
    if (engine::GameObject* dialog = BuildLayout("VerifyMessageBox", under)) dialog->AddComponent<VerifyMessageBox>();
    // The shared widgets (widgets/): the two dialogs, the toasts, the info box and the flights, each
    // live to hear its event.
    menu->MessageBoxUI = engine::Ref<::MessageBoxUI>(MessageBoxUI::CreateLayout(under));
    MessageBox::CreateLayout(under);
    SmallInfoBoxController::CreateLayout(under);
    ShowItemInfo::CreateLayout(under);
    TipMessageController::CreateLayout(under);
    EasyDiamondMove::CreateLayout(under);
    root->SetActive(true);
    return menu;
}

void InstallUIRootPlacement() {
    GameLoader::PlaceUIRoot = [] {
        if (!GameMenu::Instance) PlaceUIRoot();
    };
}
