#include "game/battle/hud/PropInViewPosTips.h"

#include <utility>

#include "game/server/GameHelper.h"
#include "game/ui/hub/GameMenu.h"

void PropInViewPosTips::Init(IViewTipItem* item, engine::ui::RectTransform* rect, bool ignore, RemoveHandler removal) {
    target = item;
    auto* object = dynamic_cast<engine::Object*>(item);
    targetObject = engine::Ref<engine::Object>(object);
    targetIsObject = object != nullptr;
    targetId = item ? item->ViewTipId() : 0;
    space = engine::Ref<engine::ui::RectTransform>(rect);
    ignoreScale = ignore;
    onRemove = std::move(removal);
}

IViewTipItem* PropInViewPosTips::Target() const {
    if (targetIsObject && !targetObject) return nullptr;
    return target;
}

void PropInViewPosTips::OnRemoved() {
    if (IViewTipItem* item = Target()) item->OnTipRemoved();
}

void PropInViewPosTips::DoUpdate() {
    IViewTipItem* item = Target();
    if (!item || !item->IsViewing()) {
        // Copied first: the handler returns this tip to its pool.
        if (RemoveHandler removal = onRemove) removal(this);
        return;
    }
    engine::ui::RectTransform* rect = space.Get();
    if (!rect) return;
    const engine::Camera* uiCamera = GameMenu::Instance ? GameMenu::Instance->UICamera.Get() : nullptr;
    if (auto local = GameHelper::GetUILocalPosition(*rect, item->TipPos(), uiCamera)) transform()->SetLocalPosition(*local);
}
