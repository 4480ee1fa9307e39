/*
 * Places a marker for a battle target on a UI rectangle, frame by frame. Init binds the target and
 * the removal handler; DoUpdate then either removes the tip or takes the target's world position
 * through viewport and screen into the rectangle's space, and sets position, scale and arrow from
 * it. Target is the one way the code reaches the bound item, so a destroyed engine object reads as
 * none.
 */
#include "game/battle/hud/PropInViewPosTips.h"

#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/CloneMap.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/data/StaticDatas.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/root/GameMenu.h"

void PropInViewPosTips::Awake() {
    // DoUpdate turns this resting offset, not the icon's current one, so the turns do not add up
    // from frame to frame.
    if (engine::ui::Image* icon = ImgTipIcon.Get()) iconInitLocalPos = icon->transform()->localPosition();
}

void PropInViewPosTips::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    MonoBehaviour::OnAfterClone(source, map);
    // A copied tip points at its own icon and arrow, not the template's.
    ImgTipIcon = map.Remap(ImgTipIcon);
    arrow = map.Remap(arrow);
}

void PropInViewPosTips::Init(IViewTipItem* item, engine::ui::RectTransform* rect, bool ignore, RemoveHandler removal) {
    cachedTarget = item;
    // Only an engine object can be watched through a Ref. The id is stored now because a target
    // that is gone can no longer be asked.
    auto* object = dynamic_cast<engine::Object*>(item);
    targetObject = engine::Ref<engine::Object>(object);
    targetIsObject = object != nullptr;
    targetId = item ? item->ViewTipId() : 0;
    rectTransform = engine::Ref<engine::ui::RectTransform>(rect);
    ignoreScale = ignore;
    OnRemoveHandler = std::move(removal);
    startTime = GameHelper::GameTime();
    showing = true;
    if (engine::ui::Image* icon = ImgTipIcon.Get(); icon && item) icon->sprite = item->Icon();
}

IViewTipItem* PropInViewPosTips::Target() const {
    // A target that is not an engine object is returned as it is, so it must outlive the tip.
    if (targetIsObject && !targetObject) return nullptr;
    return cachedTarget;
}

int PropInViewPosTips::UniqueId() const {
    const IViewTipItem* item = Target();
    return item ? item->ViewTipId() : -1;
}

void PropInViewPosTips::OnRemoved() {
    if (IViewTipItem* item = Target()) item->OnTipRemoved();
}

float PropInViewPosTips::ScaleAtDistance(float distance) {
    const float nearest = StaticDatas::EnemyTipDistanceMin;
    const float range = StaticDatas::EnemyTipDistanceMax - nearest;
    // If near were 10 and far 30, a distance of 20 would give t = 0.5, midway between largest and
    // smallest scale. Equal or reversed limits would spoil the division, so the scale then
    // switches at the near distance.
    const float t = range > 0 ? engine::Mathf::Clamp01((distance - nearest) / range) : (distance >= nearest ? 1.0f : 0.0f);
    return engine::Mathf::Lerp(StaticDatas::EnemyTipScaleMax, StaticDatas::EnemyTipScaleMin, t);
}

void PropInViewPosTips::Remove() {
    // Cleared first, so the handler's own removal cannot run this again.
    showing = false;
    // Calls a copy, so the function stays alive even if the handler destroys the tip or sets it up
    // again.
    if (RemoveHandler removal = OnRemoveHandler) removal(this);
}

void PropInViewPosTips::DoUpdate() {
    if (!showing) return;
    IViewTipItem* item = Target();
    if (!item || !item->IsViewing()) {
        Remove();
        return;
    }
    GameWorld* world = GameWorld::Instance();
    const engine::Vector3 at = item->TipPos();
    engine::Vector3 view;
    const bool inView = world && world->IsInView(at, view);
    if (inView && item->IsRemoveInView()) {
        Remove();
        return;
    }
    const Agent* hero = GameWorld::CurrentPlayer.Get();
    const float distance = hero ? engine::Vector3::Distance(hero->FeetPosition(), at) : 0.0f;
    // Holds an off-screen target at the edge: a view.x of 1.3 becomes 1, the right border.
    if (item->IsShowInOutView()) {
        view.x = engine::Mathf::Clamp01(view.x);
        view.y = engine::Mathf::Clamp01(view.y);
    }
    const engine::Camera* camera = world ? world->MainCamera() : nullptr;
    engine::ui::RectTransform* rect = rectTransform.Get();
    // Without a camera or rectangle the tip keeps its last place and is tried again next frame.
    if (!camera || !rect) return;
    screenPosTemp = camera->ViewportToScreenPoint(engine::Vector3(view.x, view.y, 0));
    const engine::Camera* uiCamera = GameMenu::Instance ? GameMenu::Instance->UICamera.Get() : nullptr;
    const auto local = engine::ui::ScreenPointToLocalPointInRectangle(
        *rect, engine::Vector2(screenPosTemp.x, screenPosTemp.y), uiCamera);
    if (!local) return;
    engine::Transform* self = transform();
    self->SetLocalPosition(engine::Vector3(local->x, local->y, 0));
    if (!ignoreScale) {
        const float scale = ScaleAtDistance(distance);
        self->SetLocalScale(engine::Vector3(scale, scale, scale));
    }
    if (engine::ui::RectTransform* pointer = arrow.Get()) {
        const engine::Vector2 centre = rect->rect().center();
        const engine::Vector3 toward(local->x - centre.x, local->y - centre.y, 0);
        // The half turn is applied first, so an arrow drawn pointing down ends up pointing away
        // from the centre. For a tip right of the centre, an icon resting at (0, 30) moves to
        // (-30, 0), on the inner side of the arrow.
        const engine::Quaternion turn = engine::Quaternion::FromToRotation(engine::Vector3::up, toward.normalized()) *
                                        engine::Quaternion::AngleAxis(180, engine::Vector3::forward);
        pointer->transform()->SetLocalRotation(turn);
        if (engine::ui::Image* icon = ImgTipIcon.Get()) icon->transform()->SetLocalPosition(turn * iconInitLocalPos);
    }
}
