/*
 * Derives a rectangle's size and placement on demand from its anchors, pivot and size delta.
 * Nothing is cached: each query climbs the chain of parent rectangles again, so a change to an
 * ancestor shows at the next call. Only the position is stored, in the Transform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine::ui {

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform() ? transform()->parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// With a parent 800 wide, anchors 0.25 to 0.75 and a size delta of 20, the width is 400 + 20 =
// 420; a pivot of 0.5 then puts the left edge at -210.
Rect RectTransform::rect() const {
    Vector2 parentSize;
    if (const RectTransform* parent = parentRect()) parentSize = parent->rect().size();
    const float width = parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float height = parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * width, -pivot.y * height, width, height};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {};
    const Rect outer = parent->rect();
    // The pivot also picks the point between unequal anchors: 0.2 to 0.6 with pivot 0.25 gives 0.3
    // of the parent's width.
    const float fx = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float fy = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {outer.x + outer.width * fx, outer.y + outer.height * fy};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = transform()->localPosition();
    const Vector2 reference = AnchorReference();
    return {local.x - reference.x, local.y - reference.y};
}

// Set anchors and pivot first: changing them later shifts the reference point but leaves the
// transform where it is.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    Transform* placement = transform();
    const Vector2 reference = AnchorReference();
    const Vector3 local = placement->localPosition();
    placement->SetLocalPosition({reference.x + position.x, reference.y + position.y, local.z});
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Transform* placement = transform();
    for (Vector3& corner : corners) corner = placement->TransformPoint(corner);
    return corners;
}

}  // namespace engine::ui
