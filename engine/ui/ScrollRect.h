#pragma once
// A vertical scroll view: dragging moves its content up and down inside the viewport, held between
// the start (anchored y 0) and the content's height beyond the viewport. The drag calls take screen
// positions, so a child that decides not to take a drag itself can hand it on unchanged.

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

    void OnBeginDrag(Vector2 screenPosition);
    void OnDrag(Vector2 screenPosition);
    void OnEndDrag(Vector2 screenPosition);
    bool IsDragging() const { return dragging_; }

    // How far the content can scroll: its height beyond the viewport's, never below 0.
    float MaxScroll() const;
    // Places the content at `y`, held to [0, MaxScroll].
    void SetContentY(float y);
    float ContentY() const;
    // The scroll position as a fraction: 1 at the start (top), 0 at the end (bottom); 1 when the content
    // fits the viewport. Setting it is held to [0, 1].
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

private:
    RectTransform* Viewport() const;

    bool dragging_ = false;
    float pointerStartY_ = 0.0f;
    float contentStartY_ = 0.0f;
};

}  // namespace engine::ui
