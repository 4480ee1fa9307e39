#include "apps/client/HubDriver.h"

#include <algorithm>
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/ui/hub/root/GameMenu.h"

namespace client {
namespace {

// The pop-ups the menu may show on its own, how each is answered (its buttons, pressed one a frame in
// this order while shown), and the event that tells the menu it closed when the screen is put away by
// hand because none of them answered.
struct PopupAnswer {
    const char* name;
    engine::Ref<engine::GameObject> GameMenu::*object;
    std::vector<const char*> buttons;
    const char* closeEvent;
    // A first answer of its own before the buttons (the sign-in's claim of the day), or none.
    const char* (*claim)(engine::GameObject* screen) = nullptr;
};

bool Shown(const engine::GameObject* object);

// The day's sign-in cell, the one lit as claimable, pressed.
const char* ClaimSignInDay(engine::GameObject* screen) {
    engine::GameObject* days = engine::ui::UiDriver(screen).Find("ContentDaily");
    if (!days) return nullptr;
    for (int i = 1; i < days->transform()->childCount(); ++i) {
        engine::GameObject* cell = days->transform()->GetChild(i)->gameObject();
        engine::GameObject* lit = engine::ui::UiDriver(cell).Find("ContentLight");
        auto* button = cell->GetComponent<engine::ui::Button>();
        if (Shown(cell) && Shown(lit) && button && button->Press()) return "the day's reward";
    }
    return nullptr;
}

const std::vector<PopupAnswer>& Table() {
    static const std::vector<PopupAnswer> table = {
        {"SigninUI", &GameMenu::SigninUIObject, {"BtnClose"}, Texts::EventCloseSigninUI, &ClaimSignInDay},
        {"ObtainUI", &GameMenu::ObtainUIObject, {"BtnExit"}, nullptr},
        {"OpenChestUI", &GameMenu::OpenChestUIObject, {"BtnExit", "BtnClose"}, nullptr},
        {"LevelUpUI", &GameMenu::LevelUpUIObject, {"BtnGet", "BtnClose"}, Texts::EventCloseLevelUpUI},
        {"UnlockModulesUI", &GameMenu::UnlockModulesUIObject, {"BtnClosePanel", "BtnClose"}, nullptr},
        {"UnlockSkillsUI", &GameMenu::UnlockSkillsUIObject, {"BtnClose"}, Texts::EventCloseUnlockSkillsUI},
        {"RechargeUI", &GameMenu::RechargeUIObject, {"BtnClose"}, Texts::EventCloseRechargeActivityUI},
        {"AddUpRechargeUI", &GameMenu::AddUpRechargeUIObject, {"BtnClose"}, Texts::EventCloseNewRoleRechargeActivityUI},
        {"AddUpMonthCardUI", &GameMenu::AddUpMonthCardUIObject, {"BtnClose"}, nullptr},
        {"CNewYearGiftButtonBarMenu", &GameMenu::CNewYearGiftButtonBarMenuObject, {"BtnClose"}, nullptr},
        {"DiscountGiftFirstUI", &GameMenu::DiscountGiftFirstUIObject, {"BtnClose"}, nullptr},
        {"DiscountGiftSecondUI", &GameMenu::DiscountGiftSecondUIObject, {"BtnClose"}, nullptr},
        {"EnergyPopUpUI", &GameMenu::EnergyPopUpUIObject, {"BtnClose"}, nullptr},
        // In a battle: the chest lottery, never with its video.
        {"LuckyTrainUI", &GameMenu::LuckyTrainUIObject, {"BtnClose"}, nullptr},
    };
    return table;
}

// Presses on one screen before it is put away by hand.
constexpr int kPressesPerScreen = 6;
// Frames a shown screen may go without a button to press before it is put away by hand.
constexpr int kWaitFrames = 5 * 60;

bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

}  // namespace

HubDriver::HubDriver(GameMenu& menu) : menu_(&menu) {}

GameMenu* HubDriver::Menu() const { return menu_.Get(); }

bool HubDriver::AnyPopupShown() const {
    GameMenu* menu = Menu();
    if (!menu) return false;
    return std::any_of(Table().begin(), Table().end(), [menu](const PopupAnswer& entry) { return Shown((menu->*entry.object).Get()); });
}

bool HubDriver::Press(engine::GameObject* screen, const char* button) {
    if (!Shown(screen)) return false;
    const engine::ui::UiDriver ui(screen);
    engine::GameObject* target = ui.Find(button);
    if (!Shown(target)) return false;
    auto* clickable = target->GetComponent<engine::ui::Button>();
    return clickable && clickable->Press();
}

bool HubDriver::AnswerPopups() {
    GameMenu* menu = Menu();
    if (!menu) return false;
    bool any = false;
    for (const PopupAnswer& entry : Table()) {
        engine::GameObject* screen = (menu->*entry.object).Get();
        if (!Shown(screen)) {
            // Closed: its next opening is answered from the start.
            std::erase_if(answered_, [&](const Answered& seen) { return seen.screen == entry.name; });
            continue;
        }
        any = true;
        auto seen = std::find_if(answered_.begin(), answered_.end(), [&](const Answered& a) { return a.screen == entry.name; });
        if (seen == answered_.end()) seen = answered_.insert(answered_.end(), Answered{entry.name, 0});
        bool pressed = false;
        if (seen->presses == 0 && entry.claim) {
            if (const char* claimed = entry.claim(screen)) {
                answers_.push_back(std::string(entry.name) + ": " + claimed);
                ++seen->presses;
                continue;
            }
        }
        if (seen->presses < kPressesPerScreen) {
            for (const char* button : entry.buttons) {
                if (!Press(screen, button)) continue;
                answers_.push_back(std::string(entry.name) + ": " + button);
                ++seen->presses;
                pressed = true;
                break;
            }
        }
        if (pressed) continue;
        // A button still to come (a reveal under way) is waited for a while.
        if (seen->presses < kPressesPerScreen && ++seen->waits < kWaitFrames) continue;
        // Nothing of it answers (a screen still without its own code): put away as a player's back would.
        screen->SetActive(false);
        if (entry.closeEvent) EventDispatcher::TriggerEvent(entry.closeEvent);
        answers_.push_back(std::string(entry.name) + ": closed");
    }
    return any;
}

std::string HubDriver::Read(engine::GameObject* screen, const char* label) {
    if (!screen) return {};
    const engine::ui::UiDriver ui(screen);
    engine::GameObject* found = ui.Find(label);
    const auto* text = found ? found->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text : std::string();
}

std::vector<std::string> HubDriver::LitBadges(engine::GameObject* screen) {
    std::vector<std::string> lit;
    if (!screen) return lit;
    const std::function<void(engine::Transform*)> visit = [&](engine::Transform* node) {
        const std::string& name = node->gameObject()->name;
        if (name.size() > 9 && name.starts_with("Img") && name.ends_with("RedDot") && node->gameObject()->activeSelf())
            lit.push_back(name);
        for (int i = 0; i < node->childCount(); ++i) visit(node->GetChild(i));
    };
    visit(screen->transform());
    return lit;
}

}  // namespace client
