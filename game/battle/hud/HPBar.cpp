/*
 * Fills a bar from an actor's health and keeps it placed over that actor. SetHP binds the actor as
 * well as writing the figures, and both IsTargetValid and DoUpdate read that binding later.
 */
#include "game/battle/hud/HPBar.h"

#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/Extensions.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/root/GameMenu.h"

bool HPBar::IsTargetValid() const {
    const Agent* target = cacheTarget.Get();
    return target && target->IsAliving();
}

void HPBar::SetHP(Agent* actor, float hp, float maxHp) {
    cacheTarget = engine::Ref<Agent>(actor);
    // 50 of 200 fills a quarter of the bar; testing the maximum first keeps a zero out of the
    // division.
    if (engine::ui::Slider* bar = slider.Get()) bar->SetValue(maxHp > 0.0f ? hp / maxHp : 0.0f);
    if (engine::ui::Text* label = text.Get()) label->text = Extensions::ConvertTo<std::string>(hp);
}

void HPBar::DoUpdate() {
    Agent* target = cacheTarget.Get();
    if (!target || !target->IsAliving()) return;
    engine::Transform* anchor = target->TopAnchor.Get();
    auto* parent = transform()->parent() ? transform()->parent()->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!anchor || !parent) return;
    const engine::Camera* uiCamera = GameMenu::Instance ? GameMenu::Instance->UICamera.Get() : nullptr;
    // The result is written as a local position, so the conversion is made against the parent's
    // rectangle; when it yields nothing, the bar stays where it was.
    if (auto local = GameHelper::GetUILocalPosition(*parent, anchor->position(), uiCamera)) transform()->SetLocalPosition(*local);
}
