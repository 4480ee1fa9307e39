/*
 * Answers whether a control takes input, worked out afresh on each call, and fetches its object's
 * RectTransform, adding one if absent.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

RectTransform* Selectable::rectTransform() const {
    return gameObject() ? gameObject()->GetOrAddComponent<RectTransform>() : nullptr;
}

}  // namespace engine::ui
