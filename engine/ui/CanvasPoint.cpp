/*
 * Finds the point in the rectangle's local coordinates, then carries it into the world.
 */
#include "engine/ui/CanvasPoint.h"

#include <optional>

#include "engine/object/Transform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

bool ScreenPointToPlaneOfRect(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                              Vector3& worldPoint) {
    const std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    if (!local) return false;
    // The rectangle's plane is local z 0, so two coordinates are enough.
    worldPoint = rect.transform()->TransformPoint(Vector3(local->x, local->y, 0));
    return true;
}

}  // namespace engine::ui
