/*
 * Decides whether a press on a cell becomes a pick-up or a scroll of the list. OnPointerDown
 * starts a count that Update carries on; once it reaches HoldSeconds the item group goes to the
 * screen, and later drags only report the pointer. A drag that begins sooner sets scrolling_
 * instead, and its events are passed to the screen's scroll view.
 */
#include "game/battle/hud/GroupAutoBattleSettingSkillItem.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/object/CloneMap.h"
#include "engine/object/Time.h"
#include "engine/tween/FloatTween.h"
#include "game/battle/hud/AutoBattleSettingUI.h"
#include "game/data/Texts.h"

void GroupAutoBattleSettingSkillItem::Init(std::shared_ptr<EquipInfo> skill, AutoBattleSettingUI* screen) {
    info = std::move(skill);
    screen_ = engine::Ref<AutoBattleSettingUI>(screen);
    // Reads info, since skill has been moved from by now.
    iconPath = info ? Texts::SkillIconDirPath + std::to_string(info->ID) : std::string();
    if (engine::ui::Text* name = TextName.Get()) name->text = info ? info->RealName() : std::string();
    if (engine::Transform* group = GroupItems.Get()) group->SetLocalPosition({});
    pressed_ = holding_ = scrolling_ = false;
}

void GroupAutoBattleSettingSkillItem::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    MonoBehaviour::OnAfterClone(source, map);
    // A copied cell points at its own parts, not the template's.
    GroupItems = map.Remap(GroupItems);
    ImageIcon = map.Remap(ImageIcon);
    TextName = map.Remap(TextName);
}

void GroupAutoBattleSettingSkillItem::OnPointerDown() {
    pressed_ = true;
    heldSeconds_ = 0;
}

void GroupAutoBattleSettingSkillItem::Update() {
    if (!pressed_ || holding_ || scrolling_) return;
    // Unscaled, because the screen pauses the game and the hold must still count.
    heldSeconds_ += engine::Time::unscaledDeltaTime();
    if (heldSeconds_ < HoldSeconds) return;
    AutoBattleSettingUI* screen = screen_.Get();
    // The count is kept, so while another cell is held this press tries again each frame and picks
    // up once that one is released.
    if (!screen || screen->IsHoldingSkillItem()) return;
    holding_ = true;
    screen->OnStartHoldingSkillItem(info, GroupItems.Get());
}

void GroupAutoBattleSettingSkillItem::OnPointerUp() {
    pressed_ = false;
    // A press that never became a hold has nothing to hand back to the screen.
    if (!holding_) return;
    holding_ = false;
    if (AutoBattleSettingUI* screen = screen_.Get()) screen->OnEndHoldingSkillItem();
}

void GroupAutoBattleSettingSkillItem::OnDisable() {
    // A cell that goes while held lets go, so the screen does not keep dragging a lost item group.
    if (holding_) OnPointerUp();
    pressed_ = false;
    scrolling_ = false;
}

void GroupAutoBattleSettingSkillItem::OnBeginDrag(engine::Vector2 screenPosition) {
    AutoBattleSettingUI* screen = screen_.Get();
    if (holding_) {
        if (screen) screen->OnPointerMoved(screenPosition);
        return;
    }
    // Moved before the hold completed: the list scrolls, and this press picks nothing up.
    scrolling_ = true;
    if (screen && screen->SVSkillItems.Get()) screen->SVSkillItems.Get()->OnBeginDrag(screenPosition);
}

void GroupAutoBattleSettingSkillItem::OnDrag(engine::Vector2 screenPosition) {
    AutoBattleSettingUI* screen = screen_.Get();
    if (!screen) return;
    if (scrolling_) {
        if (auto* scroll = screen->SVSkillItems.Get()) scroll->OnDrag(screenPosition);
    } else if (holding_) {
        screen->OnPointerMoved(screenPosition);
    }
}

void GroupAutoBattleSettingSkillItem::OnEndDrag(engine::Vector2 screenPosition) {
    AutoBattleSettingUI* screen = screen_.Get();
    if (scrolling_ && screen && screen->SVSkillItems.Get()) screen->SVSkillItems.Get()->OnEndDrag(screenPosition);
    // Cleared even when the screen is gone, since Update picks nothing up while it is set.
    scrolling_ = false;
}

void GroupAutoBattleSettingSkillItem::RecoverPos() {
    // A glide still running would compete with the new one for the same position.
    recover_.Kill();
    engine::Transform* group = GroupItems.Get();
    if (!group) return;
    const engine::Vector3 from = group->localPosition();
    // The tween can outlast the cell, so it holds a Ref and looks the group up again at each step.
    engine::Ref<engine::Transform> moved(group);
    recover_ = engine::FloatTween::To(
        0.0f, 1.0f, RecoverSeconds,
        [moved, from](float t) {
            // In-out sine.
            const float eased = -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) / 2.0f;
            // The curve is applied here, which is why the tween itself runs linearly. From (40, 0,
            // 0), t = 0.5 gives eased 0.5 and x = 20; t = 1 gives the zero position that Init also
            // sets.
            if (engine::Transform* target = moved.Get()) target->SetLocalPosition(from * (1.0f - eased));
        },
        engine::Ease::Linear, /*ignoreTimeScale=*/true);
}
