#pragma once
// A scroll view: dragging moves its content inside the viewport, up and down (the default) or sideways.
// Clamped movement holds the content between the start (anchored 0) and its size beyond the viewport
// (sideways the content moves left, to negative x); unrestricted movement holds it nowhere, for views
// that place the content themselves (a carousel). The drag calls take screen positions, so a child that
// decides not to take a drag itself can hand it on unchanged.

#include <functional>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public Component {
public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect& other) = default;

    Ref<RectTransform> content;
    // The visible window; the scroll view's own rectangle when unset.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    enum class MovementType { Unrestricted, Clamped };
    MovementType movementType = MovementType::Clamped;
    // Told when a drag begins and when it ends, after the content moved.
    std::function<void()> onBeginDrag;
    std::function<void()> onEndDrag;

    void OnBeginDrag(Vector2 screenPosition);
    void OnDrag(Vector2 screenPosition);
    void OnEndDrag(Vector2 screenPosition);
    bool IsDragging() const { return dragging_; }

    // How far the content can scroll: its height beyond the viewport's, never below 0.
    float MaxScroll() const;
    // Places the content at `y`, held to [0, MaxScroll].
    void SetContentY(float y);
    float ContentY() const;
    // Sideways: how far the content can move left, and its x held to [-MaxScrollX, 0] when clamped.
    float MaxScrollX() const;
    void SetContentX(float x);
    float ContentX() const;
    // The scroll position as a fraction: 1 at the start (top), 0 at the end (bottom); 1 when the content
    // fits the viewport. Setting it is held to [0, 1].
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

private:
    RectTransform* Viewport() const;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
};

}  // namespace engine::ui
