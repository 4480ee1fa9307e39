/*
 * Opens and closes a floating list of rewards in answer to two events. Awake finds the parts and
 * subscribes, the show event places the box and rebuilds its lines, and Update watches for a press
 * outside them. The flag isShow ties these together: Start reads it to decide on hiding the box,
 * and Update does nothing while it is false.
 */
#include "game/ui/hub/widgets/ShowItemInfo.h"

#include <utility>

#include "engine/base/Debug.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/ui/hub/bars/LayoutParts.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/widgets/PopUpParts.h"
#include "game/ui/hub/widgets/ShowRewardItem.h"
#include "game/ui/hub/widgets/SmallInfoBoxController.h"

ShowItemInfo* ShowItemInfo::CreateLayout(engine::Transform* parent) {
    engine::ui::LayoutResult built = engine::ui::LayoutBuilder::BuildScreen("ShowItemInfo", parent);
    if (!built) {
        engine::Debug::LogError("ShowItemInfo: " + built.error);
        return nullptr;
    }
    return built.root->AddComponent<ShowItemInfo>();
}

void ShowItemInfo::Awake() {
    PanelCanvas = layout_parts::Get<engine::ui::RectTransform>(*this, "PanelCanvas");
    GroupBox = layout_parts::Get<engine::ui::RectTransform>(*this, "GroupBox");
    VLGBox = layout_parts::Get<engine::ui::VerticalLayoutGroup>(*this, "GroupBox");
    ContentShowItem = layout_parts::Object(*this, "ContentShowItem");
    EventDispatcher::AddEventListener(Texts::EventOnShowItemInfo, this, &ShowItemInfo::OnShowSmallInfoBox);
    EventDispatcher::AddEventListener(Texts::EventOnHideItemInfo, this, &ShowItemInfo::Close);
}

void ShowItemInfo::Start() {
    // A show event may arrive after Awake has subscribed but before Start runs. The flag is then
    // already true and the box stays open.
    if (!isShow) layout_parts::SetShown(engine::Ref<engine::GameObject>(GroupBox ? GroupBox->gameObject() : nullptr), false);
}

void ShowItemInfo::OnDestroy() {
    // Mirrors the two subscriptions in Awake. A listener added there needs its removal here, or
    // the dispatcher would keep a handler for a destroyed object.
    EventDispatcher::RemoveEventListener(Texts::EventOnShowItemInfo, this, &ShowItemInfo::OnShowSmallInfoBox);
    EventDispatcher::RemoveEventListener(Texts::EventOnHideItemInfo, this, &ShowItemInfo::Close);
}

void ShowItemInfo::Close() {
    // The lines are left as they are; the next show event clears them.
    isShow = false;
    if (engine::ui::RectTransform* box = GroupBox.Get()) box->gameObject()->SetActive(false);
}

void ShowItemInfo::Update() {
    if (!isShow || !engine::ui::Input::GetPointerDown()) return;
    const engine::GameObject* content = ContentShowItem.Get();
    const auto* rect = content ? content->GetComponent<engine::ui::RectTransform>() : nullptr;
    const GameMenu* menu = GameMenu::Instance.Get();
    const engine::Camera* camera = menu ? menu->UICamera.Get() : nullptr;
    // Without a rectangle to test against, a press anywhere closes the box.
    if (rect && engine::ui::RectangleContainsScreenPoint(*rect, engine::ui::Input::pointerPosition(), camera)) return;
    Close();
}

void ShowItemInfo::OnShowSmallInfoBox(std::vector<RewardInfo> rewardInfos, engine::Vector3 pos) {
    engine::ui::RectTransform* box = GroupBox.Get();
    if (!box) return;
    isShow = true;
    box->gameObject()->SetActive(true);
    // The box moves to the new point before HoldInsidePanel runs, so that it is fitted to the
    // panel from there and not from its last position.
    box->transform()->SetPosition(pos);
    if (const engine::ui::RectTransform* panel = PanelCanvas.Get(); panel && VLGBox) {
        SmallInfoBoxController::HoldInsidePanel(*box, *panel, *VLGBox);
    }
    engine::Transform* content = ContentShowItem ? ContentShowItem->transform() : nullptr;
    if (!content) return;
    popup_parts::ClearButFirst(content);
    const auto list = std::make_shared<const std::vector<RewardInfo>>(std::move(rewardInfos));
    for (int i = 0; i < static_cast<int>(list->size()); ++i) {
        ShowRewardItem* line = ShowRewardItem::Create(content);
        if (!line) break;
        line->transform()->SetLocalPosition({0, 0, 0});
        line->Init(i, list);
    }
}
