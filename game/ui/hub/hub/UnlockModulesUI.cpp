/*
 * Opens one cell per newly unlocked feature and sends each to the button its feature opens from.
 * UnlockModulesUI::Init looks up the rows, places the cells in a row and starts its own close
 * timer. Each cell then moves by itself in Update, from the position it had at its Init to the one
 * TargetOf found, and destroys itself on arrival. The cells and the pop-up all count on the game
 * clock.
 */
#include "game/ui/hub/hub/UnlockModulesUI.h"

#include <algorithm>
#include <utility>

#include "engine/object/Time.h"
#include "game/meta/FunctionOpenSystem.h"
#include "game/ui/hub/bars/LayoutParts.h"
#include "game/ui/equipment/EquipmentScreens.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/widgets/CellTemplates.h"
#include "game/ui/hub/widgets/PopUpParts.h"

namespace {

constexpr float kWait = 1.0f;
constexpr float kFlight = 1.0f;
// Equal to kWait + kFlight, so a cell is destroyed in the frame it arrives. If either of those
// grows, this has to grow too or the flight is cut short.
constexpr float kLife = 2.0f;
constexpr float kCloseAfter = 2.0f;
constexpr float kCellSpacing = 260.0f;

// Where each module opens from: the screen that holds the button and the button's name.
enum class Holder { TabBar, Hub, Equipment, None };

// The name is null only together with Holder::None, so callers test the holder before using the
// name. A module with no case here has no button, and its cell flies to the world origin.
std::pair<Holder, const char*> ButtonOf(ModuleType module) {
    switch (module) {
        case ModuleType::Shop: return {Holder::TabBar, "BtnShopUnselected"};
        case ModuleType::Equipment: return {Holder::TabBar, "BtnEquipmentUnselected"};
        case ModuleType::Challenge: return {Holder::TabBar, "BtnChallengeUnselected"};
        case ModuleType::Talent: return {Holder::TabBar, "BtnTalentUnselected"};
        case ModuleType::Hopeless: return {Holder::Hub, "BtnHopelessMode"};
        case ModuleType::BossParty: return {Holder::Hub, "BtnBossParty"};
        case ModuleType::Actor: return {Holder::Equipment, "BtnSpy"};
        case ModuleType::Expedition: return {Holder::Hub, "BtnExpedition"};
        case ModuleType::SummerChickenActivity: return {Holder::Hub, "BtnSummer"};
        case ModuleType::NewbieSeven: return {Holder::Hub, "BtnNewbieSeven"};
        case ModuleType::Patrol: return {Holder::Hub, "BtnPatrol"};
        case ModuleType::MonthCard: return {Holder::Hub, "BtnMonthCard"};
        case ModuleType::GoldPig: return {Holder::Hub, "BtnGoldPig"};
        case ModuleType::InvisibleSwordActivity: return {Holder::Hub, "BtnActivityS"};
        case ModuleType::SRoleActivity: return {Holder::Hub, "BtnSRole"};
        case ModuleType::Fund: return {Holder::Hub, "BtnFund"};
        case ModuleType::BattlePass: return {Holder::Hub, "BtnBattlePass"};
        case ModuleType::CNewYearActivity: return {Holder::Hub, "BtnCNewYear"};
        default: return {Holder::None, nullptr};
    }
}

// The callback puts the item component on the template's root, which is where Create looks for it
// on the copy.
engine::GameObject* TemplateObject() {
    return celltemplates::Load("GroupUnlockModuleItem", [](engine::GameObject& root) { root.AddComponent<GroupUnlockModuleItem>(); });
}

}  // namespace

// ---- GroupUnlockModuleItem ----

GroupUnlockModuleItem* GroupUnlockModuleItem::Create(engine::Transform* parent) {
    engine::GameObject* copy = celltemplates::Copy(TemplateObject(), parent);
    return copy ? copy->GetComponent<GroupUnlockModuleItem>() : nullptr;
}

void GroupUnlockModuleItem::Awake() { Bind(); }

// A copy looks its parts up again under its own transform, so that Init writes to the copy's icon
// and label.
void GroupUnlockModuleItem::OnAfterClone(const engine::Component&, const engine::CloneMap&) { Bind(); }

void GroupUnlockModuleItem::Bind() {
    ImgModuleIcon = celltemplates::Find<engine::ui::Image>(transform(), "ImgModuleIcon");
    TextModuleName = celltemplates::Find<engine::ui::Text>(transform(), "TextModuleName");
}

// No menu, no such screen and no button of that name all give the same origin as a module without
// a button, so the result alone can't tell these cases apart.
engine::Vector3 GroupUnlockModuleItem::TargetOf(ModuleType module) {
    const auto [holder, name] = ButtonOf(module);
    GameMenu* menu = GameMenu::Instance.Get();
    if (!menu || holder == Holder::None) return {};
    engine::Component* screen = nullptr;
    switch (holder) {
        case Holder::TabBar: screen = menu->MainUIBottomBarMenu(); break;
        case Holder::Hub: screen = menu->MainUI(); break;
        case Holder::Equipment: screen = menu->EquipmentUI(); break;
        case Holder::None: break;
    }
    engine::GameObject* button = screen ? layout_parts::Find(*screen, name) : nullptr;
    return button ? button->transform()->position() : engine::Vector3{};
}

void GroupUnlockModuleItem::Init(const FunctionOpenInfo& info) {
    if (engine::ui::Image* icon = ImgModuleIcon.Get()) icon->sprite = popup_parts::Picture(info.IconPath);
    if (engine::ui::Text* name = TextModuleName.Get()) name->text = info.RealName();
    // Read now: the target may move or hide during the wait.
    target = TargetOf(info.OpenModule);
    // The flight starts from wherever the cell stands now, so the caller must place it before
    // calling Init.
    start = transform()->position();
    elapsed = 0;
    flying = true;
}

void GroupUnlockModuleItem::Update() {
    if (!flying) return;
    elapsed += engine::Time::deltaTime();
    // The clamp holds t at 0 during the wait and at 1 once the flight is over. At 0.6 s it is 0,
    // at 1.5 s it is 0.5 and the cell is halfway.
    const float t = std::clamp((elapsed - kWait) / kFlight, 0.0f, 1.0f);
    transform()->SetPosition(start + (target - start) * t);
    if (elapsed >= kLife) {
        // Cleared along with the Destroy call, so a further Update before the object is gone does
        // nothing.
        flying = false;
        engine::Object::Destroy(gameObject());
    }
}

// ---- UnlockModulesUI ----

void UnlockModulesUI::Awake() {
    GroupModuleParent = layout_parts::Object(*this, "GroupModuleParent");
    if (!GroupModuleParent) GroupModuleParent = engine::Ref<engine::GameObject>(gameObject());
}

void UnlockModulesUI::Init(std::vector<int> moduleIds) {
    MenuScreen::Init(moduleIds);
    // Borrowed pointers into the FunctionOpenSystem table, used only during this call. Ids without
    // a row are left out before the layout, so they leave no gap between the cells.
    std::vector<const FunctionOpenInfo*> known;
    for (int id : moduleIds) {
        const auto row = FunctionOpenSystem::FunctionOpenInfoDicById.find(id);
        if (row != FunctionOpenSystem::FunctionOpenInfoDicById.end() && row->second) known.push_back(row->second.get());
    }
    // Side by side about the middle; each then flies on its own, so no layout group holds them.
    for (std::size_t i = 0; i < known.size(); ++i) {
        GroupUnlockModuleItem* cell = GroupUnlockModuleItem::Create(GroupModuleParent->transform());
        if (!cell) break;
        // Two cells stand at -130 and 130, three at -260, 0 and 260. With no known ids the loop
        // doesn't run, so the unsigned size() - 1 is never evaluated for an empty list.
        const float offset = (static_cast<float>(i) - static_cast<float>(known.size() - 1) * 0.5f) * kCellSpacing;
        cell->transform()->SetLocalPosition({offset, 0, 0});
        cell->Init(*known[i]);
    }
    // The timer starts even when no cell was made, so the pop-up still closes by itself.
    closeTimer = kCloseAfter;
    // Passes on the whole list, including ids that had no row or got no cell.
    FunctionOpenSystem::AddHasShownFunctionOpenIds(moduleIds);
}

void UnlockModulesUI::Update() {
    // A negative timer means not opened yet or already closed. Reaching zero sets it back to -1,
    // so the pop-up is hidden once per Init.
    if (closeTimer < 0) return;
    closeTimer -= engine::Time::deltaTime();
    if (closeTimer <= 0) {
        closeTimer = -1;
        gameObject()->SetActive(false);
    }
}
