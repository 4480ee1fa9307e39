#pragma once
// The position tip of one target on the battle panel: it stands over the target's tip position as
// the battle camera sees it, in the panel's rectangle. The panel creates, registers and removes it.

#include <functional>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/actor/IViewTipItem.h"

class PropInViewPosTips : public engine::MonoBehaviour {
public:
    using RemoveHandler = std::function<void(PropInViewPosTips*)>;

    // The target (kept only while it lives, when it is an engine object), the rectangle whose space
    // the tip is placed in, whether its scale is its own, and what removing itself calls.
    void Init(IViewTipItem* target, engine::ui::RectTransform* space, bool ignoreScale, RemoveHandler onRemove);
    // The target, or none once it is gone.
    IViewTipItem* Target() const;
    int TargetId() const { return targetId; }
    // Tells the target its tip went.
    void OnRemoved();
    // The tip removes itself through the panel once its target is gone or no longer viewing.
    void DoUpdate();

private:
    IViewTipItem* target = nullptr;
    engine::Ref<engine::Object> targetObject;
    bool targetIsObject = false;
    int targetId = 0;
    engine::Ref<engine::ui::RectTransform> space;
    bool ignoreScale = false;
    RemoveHandler onRemove;
};
