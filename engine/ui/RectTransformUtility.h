#pragma once
// Between screen points and UI rectangles. A screen-overlay canvas (no camera) lays its rectangles
// out in screen pixels, so a screen point is a world point of the UI at depth 0; with a camera the
// screen point is a ray that meets the rectangle's plane.

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The screen point as a point of the rectangle's local plane (its pivot the origin); none when the
// ray runs parallel to the plane or meets it behind the camera.
std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                          const Camera* camera);
// Where a world point shows on the screen; with no camera the point's x and y.
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
// Whether the screen point falls inside the rectangle.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);

}  // namespace engine::ui
