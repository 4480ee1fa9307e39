#include "engine/ui/CanvasPoint.h"

#include <cmath>

#include "engine/math/Ray.h"
#include "engine/object/Transform.h"

namespace engine::ui {

bool ScreenPointToPlaneOfRect(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                              Vector3& worldPoint) {
    const Ray ray = camera ? camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0))
                           : Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward);
    const Transform* plane = rect.transform();
    const Vector3 normal = plane->rotation() * Vector3::back;
    const float facing = Vector3::Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) return false;
    const float distance = Vector3::Dot(plane->position() - ray.origin, normal) / facing;
    if (!(distance >= 0) || !std::isfinite(distance)) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

}  // namespace engine::ui
