#pragma once
// From a point of the screen to a world point on a UI rectangle's plane, as a cross hair drawn on a canvas
// needs: the line from `camera` through the screen point (straight into the screen without a camera,
// as an overlay canvas is drawn) meets the plane of the rectangle. False when it runs along the
// plane or the plane lies behind the camera; `worldPoint` is then left as it was.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool ScreenPointToPlaneOfRect(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                              Vector3& worldPoint);

}  // namespace engine::ui
