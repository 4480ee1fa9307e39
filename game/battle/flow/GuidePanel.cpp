/*
 * Draws the current guide step: a mask with a hole that shrinks onto the target, and a catcher
 * that forwards one kind of touch to it. GuideManager calls TriggerGuide, which creates the mask
 * or reuses the existing one, and Retarget then ties it to the object registered for the step.
 * From there Guide animates and follows by itself in Update, and PassEvent reacts to touches.
 * FinishedGuide destroys the mask, while the skip button goes back to GuideManager through
 * JumpGuide, which leads to the same cleanup.
 */
#include "game/battle/flow/GuidePanel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Time.h"
#include "engine/platform/Resources.h"
#include "game/battle/flow/GuideManager.h"
#include "game/player/UserData.h"

// ---- Guide ----

void Guide::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    // The copy constructor takes target over from the source, so it has to be remapped to the
    // clone's own image; otherwise the clone would measure and move the template's.
    MonoBehaviour::OnAfterClone(source, map);
    target = map.Remap(target);
}

// Without a canvas the world x and y are returned unchanged; z is dropped in both cases.
engine::Vector2 Guide::WordToCanvasPos(const engine::ui::Canvas* canvas, engine::Vector3 position) {
    if (!canvas) return {position.x, position.y};
    const engine::Vector3 local = canvas->transform()->InverseTransformPoint({position.x, position.y, 0});
    return {local.x, local.y};
}

// Works on the stored corners, so UpdateTargetCenter must have filled them first. Corners 0 and 3
// give the width and 0 and 1 the height: x values of 100 and 300 give a middle of 200 before the
// canvas conversion.
engine::Vector2 Guide::Center() {
    const engine::Vector3 middle{corners[0].x + (corners[3].x - corners[0].x) * 0.5f,
                                 corners[0].y + (corners[1].y - corners[0].y) * 0.5f, 0};
    return WordToCanvasPos(canvas.Get(), middle);
}

void Guide::UpdateTargetCenter() {
    engine::ui::RectTransform* image = target.Get();
    if (!image) return;
    corners = image->GetWorldCorners();
    const engine::ui::Canvas* layer = canvas.Get();
    const engine::Vector2 from = WordToCanvasPos(layer, corners[0]);
    const engine::Vector2 to = WordToCanvasPos(layer, corners[inlineRadius ? 3 : 2]);
    // Despite its name this is the radius the hole closes to, half the measured distance. A target
    // of 60 by 80 canvas units has a diagonal of 100 and gives 50; with inlineRadius only the
    // width counts and gives 30.
    diameter = (to - from).magnitude() / 2;
    const engine::Vector2 middle = Center();
    if (material) material->SetVector("_Center", {middle.x, middle.y, 0, 0});
}

// Restarts the closing animation, whereas UpdateTargetCenter alone changes only where the hole
// ends up.
void Guide::UpdateTarget() {
    UpdateTargetCenter();
    if (!target.Get()) return;
    const engine::Vector2 middle = Center();
    // The hole starts as large as the screen: the farthest canvas corner from the centre.
    current = 0;
    const engine::ui::Canvas* layer = canvas.Get();
    const auto* area = layer ? layer->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (area) {
        // With canvas corners at ±400 and ±300 and the centre at (80, 60), the farthest corner is
        // (-400, -300), so the hole starts at a radius of 600. Without a canvas it starts at 0 and
        // grows to the target size instead.
        for (const engine::Vector3& corner : area->GetLocalCorners()) {
            current = std::max(current, (engine::Vector2{corner.x, corner.y} - middle).magnitude());
        }
    }
    if (material) {
        material->SetVector("_Scale", {scale.x, scale.y, 0, 0});
        material->SetFloat("_Silder", current);
    }
}

void Guide::Update() {
    // Unscaled time keeps the hole moving when the game's time is slowed or stopped. yVelocity
    // carries the speed from frame to frame and must persist between calls.
    const float next = engine::Mathf::SmoothDamp(current, diameter, yVelocity, SmoothTime, MaxSpeed,
                                                 engine::Time::unscaledDeltaTime());
    // Once the radius has settled, the material is no longer written every frame.
    if (!engine::Mathf::Approximately(next, current)) {
        current = next;
        if (material) material->SetFloat("_Silder", current);
    }
    engine::ui::RectTransform* image = target.Get();
    engine::GameObject* followed = syncTarget.Get();
    // When the followed object moves, the centre and final radius are measured again but current
    // is kept, so the hole glides on from its present size instead of reopening.
    if (autoSync && image && followed && image->transform()->position() != followed->transform()->position()) {
        image->transform()->SetPosition(followed->transform()->position());
        UpdateTargetCenter();
    }
}

// ---- PassEvent ----

void PassEvent::Bind(GuideObjectEventType type, engine::GameObject* target) {
    currentPassType = type;
    currentGuideObject = engine::Ref<engine::GameObject>(target);
}

void PassEvent::OnPointerClick(const engine::ui::PointerEventData& eventData) {
    if (currentPassType == GuideObjectEventType::Click) engine::ui::ForwardClick(currentGuideObject.Get(), eventData);
}

// The three drag handlers test the same type, so the target gets the beginning, the moves and the
// end of a drag, or none of them.
void PassEvent::OnBeginDrag(const engine::ui::PointerEventData& eventData) {
    if (currentPassType == GuideObjectEventType::Drag) engine::ui::ForwardBeginDrag(currentGuideObject.Get(), eventData);
}

void PassEvent::OnDrag(const engine::ui::PointerEventData& eventData) {
    if (currentPassType == GuideObjectEventType::Drag) engine::ui::ForwardDrag(currentGuideObject.Get(), eventData);
}

void PassEvent::OnEndDrag(const engine::ui::PointerEventData& eventData) {
    if (currentPassType == GuideObjectEventType::Drag) engine::ui::ForwardEndDrag(currentGuideObject.Get(), eventData);
}

void PassEvent::OnPointerDown(const engine::ui::PointerEventData& eventData) {
    if (currentPassType == GuideObjectEventType::Pointer) {
        engine::ui::ForwardPointerDown(currentGuideObject.Get(), eventData);
    }
}

void PassEvent::OnPointerUp(const engine::ui::PointerEventData& eventData) {
    if (currentPassType == GuideObjectEventType::Pointer) engine::ui::ForwardPointerUp(currentGuideObject.Get(), eventData);
}

// ---- GuidePanel ----

engine::GameObject* GuidePanel::GetGuideTargetObject(const GuideStaticData& row) {
    const auto& registered = GuideManager::Instance().GuideObjectDic;
    const auto found = registered.find(row.GuideObject);
    return found == registered.end() ? nullptr : found->second.Get();
}

void GuidePanel::TriggerGuide(const GuideInfo& info) {
    engine::Debug::Log("Trigger Guide");
    // Stored before the row is looked up, because the skip button finds its step by this id.
    cachedGuideInfo = info.Id;
    const GuideStaticData* row = GuideManager::FindRow(info.Id);
    if (!row) return;
    if (guideGameObject.Get()) {
        Retarget(*row, false);
        return;
    }
    // A step without a mask path puts nothing on the screen and stays Guiding until its complete
    // event.
    if (row->GuidePrefabPath.empty()) return;
    engine::GameObject* mask = loadTemplate ? loadTemplate(row->GuidePrefabPath)
                                            : engine::Resources::LoadTemplate(row->GuidePrefabPath);
    if (!mask) {
        engine::Debug::LogError("GuidePanel: no mask template at " + row->GuidePrefabPath);
        return;
    }
    engine::GameObject* made = engine::Object::Instantiate(mask, transform());
    made->transform()->SetLocalPosition({});
    made->SetActive(true);
    made->transform()->SetSiblingIndex(0);
    // Guide's copy constructor does not carry canvas over, so the clone needs it set here; its
    // Start converts positions and sizes the opening hole with it.
    if (Guide* guide = made->GetComponent<Guide>()) {
        guide->canvas = engine::Ref<engine::ui::Canvas>(GetComponentInParent<engine::ui::Canvas>());
    }
    // Must be stored before Retarget, which reads the mask from this reference without a null
    // check.
    guideGameObject = engine::Ref<engine::GameObject>(made);
    Retarget(*row, true);
}

void GuidePanel::Retarget(const GuideStaticData& row, bool madeNow) {
    engine::GameObject* mask = guideGameObject.Get();
    engine::GameObject* found = GetGuideTargetObject(row);
    // Only interface objects can place the hole; for others the image stays where the template put
    // it.
    if (found && found->GetComponent<engine::ui::RectTransform>()) {
        if (Guide* guide = mask->GetComponent<Guide>()) {
            if (engine::ui::RectTransform* image = guide->target.Get()) {
                image->transform()->SetPosition(found->transform()->position());
            }
            // The position above is set once; Update follows this object afterwards only if
            // autoSync is on.
            guide->syncTarget = engine::Ref<engine::GameObject>(found);
        }
    }
    if (madeNow && row.PassEventType != GuideObjectEventType::None) {
        if (PassEvent* pass = mask->GetComponentInChildren<PassEvent>(true)) pass->Bind(row.PassEventType, found);
    }
    // A target nobody registered leaves nothing to touch: the skip button is then the way on.
    const bool canSkip = (row.JumpIds && !row.JumpIds->empty()) ||
                         (row.GuideObject != GuideObject::None && found == nullptr);
    // A step with JumpIds {7} offers the button even when its target is found; one with no JumpIds
    // and GuideObject None does not. The button is only switched on here, and FinishedGuide hides
    // it again.
    if (canSkip) {
        if (engine::GameObject* skip = BtnCloseGuide.Get()) skip->SetActive(true);
    }
}

void GuidePanel::FinishedGuide() {
    if (engine::GameObject* mask = guideGameObject.Get()) engine::Object::Destroy(mask);
    // Clearing the reference makes the next TriggerGuide build a new mask instead of reusing the
    // one being destroyed.
    guideGameObject.Reset();
    if (engine::GameObject* skip = BtnCloseGuide.Get()) skip->SetActive(false);
}

// Looks the step up by id instead of keeping a pointer, so a click does nothing if the record no
// longer has it.
void GuidePanel::OnClickBtnCloseGuide() {
    if (GuideInfo* info = UserData::FindGuideInfo(cachedGuideInfo)) GuideManager::Instance().JumpGuide(*info);
}
