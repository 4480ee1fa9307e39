/*
 * Converts between screen points and a rectangle's local plane, with or without a camera. The
 * containment test builds on the screen-to-local conversion, so a point that cannot be projected
 * counts as outside.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/math/Ray.h"
#include "engine/object/Transform.h"

namespace engine::ui {

std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                          const Camera* camera) {
    const Transform* transform = rect.transform();
    if (!transform) return std::nullopt;
    Vector3 world(screenPoint.x, screenPoint.y, 0.0f);
    if (camera) {
        const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
        const Vector3 normal = transform->forward();
        const float facing = Vector3::Dot(ray.direction, normal);
        // A ray almost parallel to the plane would make the division below blow up.
        if (std::abs(facing) < 1e-6f) return std::nullopt;
        // Distance along the ray to the plane: an origin 10 units off it, with facing 0.5, gives
        // 20.
        const float distance = Vector3::Dot(transform->position() - ray.origin, normal) / facing;
        // Written as a negation so that NaN is rejected along with negative distances.
        if (!(distance >= 0.0f)) return std::nullopt;
        world = ray.GetPoint(distance);
    }
    const Vector3 local = transform->InverseTransformPoint(world);
    return Vector2(local.x, local.y);
}

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return Vector2(worldPoint.x, worldPoint.y);
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return Vector2(screen.x, screen.y);
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
    const std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    return local && rect.rect().Contains(*local);
}

}  // namespace engine::ui
