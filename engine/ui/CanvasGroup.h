#pragma once
// Settings for a UI object and everything below it: fade, whether its controls take input, and
// whether it catches pointers. A disabled group has no effect.

#include "engine/object/Behaviour.h"

namespace engine::ui {

class CanvasGroup : public Behaviour {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other) = default;

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups further up no longer count below this one.
    bool ignoreParentGroups = false;

    // Whether the groups on `object` and above it let its controls take input.
    static bool AllowsInteraction(const GameObject* object);
    // The product of the alphas on `object` and above it.
    static float CombinedAlpha(const GameObject* object);
};

}  // namespace engine::ui
