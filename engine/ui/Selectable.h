#pragma once
// Base of the controls the player works: whether it takes input, by its own flag and the canvas
// groups above it.

#include "engine/object/Behaviour.h"

namespace engine::ui {

class RectTransform;

class Selectable : public Behaviour {
public:
    bool interactable = true;

    // Live, interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;

    RectTransform* rectTransform() const;

protected:
    Selectable() = default;
    Selectable(const Selectable& other) = default;
};

}  // namespace engine::ui
