#pragma once
// The rectangle of a UI object, laid out against its parent's rectangle. It sits beside the object's
// Transform, which keeps the placement: the anchored position is read from and written to the local
// position, so moving the transform moves the rectangle.

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    // Fractions of the parent's rectangle; equal anchors pin a point, unequal ones stretch.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The rectangle's own origin, as a fraction of its size.
    Vector2 pivot{0.5f, 0.5f};
    // Size beyond what the anchors stretch to.
    Vector2 sizeDelta{100.0f, 100.0f};

    // The pivot's offset from the anchors' reference point.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // In the object's local space: the pivot is the origin.
    Rect rect() const;
    // The rectangle's corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    // The parent object's rectangle, or nullptr (the parent's rectangle is then empty).
    RectTransform* parentRect() const;

private:
    // Where the anchors put the pivot, in the parent's local space.
    Vector2 AnchorReference() const;
};

}  // namespace engine::ui
