#pragma once
// The position tip of one target on the battle panel: over the target while it is on screen, held at
// the screen edge with an arrow toward it when the target asks for that, smaller with distance from
// the hero. The panel creates, registers and removes it; a tip removes itself once.

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/actor/IViewTipItem.h"

class PropInViewPosTips : public engine::MonoBehaviour {
public:
    using RemoveHandler = std::function<void(PropInViewPosTips*)>;

    // Set with the template; either may be absent.
    engine::Ref<engine::ui::Image> ImgTipIcon;
    engine::Ref<engine::ui::RectTransform> arrow;

    // The target (kept only while it lives, when it is an engine object), the rectangle whose space
    // the tip is placed in, whether its scale is its own, and what removing itself calls.
    void Init(IViewTipItem* target, engine::ui::RectTransform* space, bool ignoreScale, RemoveHandler onRemove);
    // The target's id while it exists, else -1.
    int UniqueId() const;
    // The target, or none once it is gone.
    IViewTipItem* Target() const;
    // The id the tip was registered under.
    int TargetId() const { return targetId; }
    bool IsShowing() const { return showing; }
    engine::Vector3 ScreenPos() const { return screenPosTemp; }
    // Tells the target its tip went.
    void OnRemoved();
    // One frame of a live tip: removes itself once its target is gone, no longer viewing, or in view when
    // it wants no tip there; else follows it.
    void DoUpdate();

    // The tip's scale at `distance` from the hero: the largest up to the near distance, the smallest
    // from the far one.
    static float ScaleAtDistance(float distance);

protected:
    void Awake() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    void Remove();

    IViewTipItem* cachedTarget = nullptr;
    engine::Ref<engine::Object> targetObject;
    bool targetIsObject = false;
    int targetId = 0;
    engine::Ref<engine::ui::RectTransform> rectTransform;
    bool showing = false;
    float startTime = 0;
    engine::Vector3 screenPosTemp;
    bool ignoreScale = false;
    RemoveHandler OnRemoveHandler;
    engine::Vector3 iconInitLocalPos;
};
