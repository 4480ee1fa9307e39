/*
 * Turns drags and normalized positions into anchored positions of the content. A drag records
 * where the pointer and the content started, and each move places the content from those two
 * points through the setters, which apply the clamping. Without content the getters return 0 and
 * the setters do nothing.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* set = viewport.Get()) return set;
    return GetComponent<RectTransform>();
}

float ScrollRect::MaxScroll() const {
    const RectTransform* moved = content.Get();
    const RectTransform* window = Viewport();
    if (!moved || !window) return 0.0f;
    // Content smaller than the viewport gives 0, which also keeps the bounds of the clamp in
    // SetContentY in order.
    return std::max(0.0f, moved->rect().height - window->rect().height);
}

float ScrollRect::ContentY() const {
    const RectTransform* moved = content.Get();
    return moved ? moved->anchoredPosition().y : 0.0f;
}

void ScrollRect::SetContentY(float y) {
    RectTransform* moved = content.Get();
    // A NaN or infinite position would otherwise be written into the transform.
    if (!moved || !std::isfinite(y)) return;
    Vector2 at = moved->anchoredPosition();
    at.y = movementType == MovementType::Clamped ? std::clamp(y, 0.0f, MaxScroll()) : y;
    moved->SetAnchoredPosition(at);
}

float ScrollRect::MaxScrollX() const {
    const RectTransform* moved = content.Get();
    const RectTransform* window = Viewport();
    if (!moved || !window) return 0.0f;
    return std::max(0.0f, moved->rect().width - window->rect().width);
}

float ScrollRect::ContentX() const {
    const RectTransform* moved = content.Get();
    return moved ? moved->anchoredPosition().x : 0.0f;
}

void ScrollRect::SetContentX(float x) {
    RectTransform* moved = content.Get();
    if (!moved || !std::isfinite(x)) return;
    Vector2 at = moved->anchoredPosition();
    at.x = movementType == MovementType::Clamped ? std::clamp(x, -MaxScrollX(), 0.0f) : x;
    moved->SetAnchoredPosition(at);
}

void ScrollRect::OnBeginDrag(Vector2 screenPosition) {
    dragging_ = true;
    pointerStart_ = screenPosition;
    contentStart_ = {ContentX(), ContentY()};
    if (onBeginDrag) onBeginDrag();
}

void ScrollRect::OnDrag(Vector2 screenPosition) {
    // A drag whose start was missed starts here.
    if (!dragging_) OnBeginDrag(screenPosition);
    // Measured from the start of the drag, not the last move, so overshoot is not accumulated:
    // starting at y 50 with a limit of 300, a pointer 400 up holds at 300, and back at 100 up
    // gives 150.
    if (horizontal) SetContentX(contentStart_.x + screenPosition.x - pointerStart_.x);
    if (vertical) SetContentY(contentStart_.y + screenPosition.y - pointerStart_.y);
}

void ScrollRect::OnEndDrag(Vector2 screenPosition) {
    if (!dragging_) return;
    // The last move is applied while dragging_ is still set; otherwise OnDrag would begin a new
    // drag.
    OnDrag(screenPosition);
    dragging_ = false;
    if (onEndDrag) onEndDrag();
}

float ScrollRect::verticalNormalizedPosition() const {
    const float range = MaxScroll();
    // With a range of 200 and the content at y 50, the result is 1 - 0.25 = 0.75.
    return range > 0 ? 1.0f - std::clamp(ContentY() / range, 0.0f, 1.0f) : 1.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    // Clamping would let NaN through, so it is taken as the top.
    const float fraction = std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 1.0f);
    SetContentY((1.0f - fraction) * MaxScroll());
}

}  // namespace engine::ui
