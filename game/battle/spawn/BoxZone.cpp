#include "game/battle/spawn/BoxZone.h"

#include <cmath>

namespace {

// The lower bound below it, else the upper bound above it, else the value; an empty range gives
// the lower bound below it and the upper bound otherwise.
float ClampRange(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

}  // namespace

BoxZone::BoxZone(engine::Vector3 center_, engine::Vector3 size_, engine::Quaternion rotation_)
    : center(center_), size(size_), rotation(rotation_) {
    const engine::Vector3 h = size * 0.5f;
    centerXZ = {center.x, center.y - h.y, center.z};
    min = center - h;
    max = center + h;
    corners = {center + rotation * engine::Vector3(-h.x, -h.y, -h.z), center + rotation * engine::Vector3(h.x, -h.y, -h.z),
               center + rotation * engine::Vector3(h.x, -h.y, h.z), center + rotation * engine::Vector3(-h.x, -h.y, h.z)};
    hasRotation = !(rotation == engine::Quaternion::identity);
    marginCorners = {rotation * engine::Vector3(-1, -1, -1), rotation * engine::Vector3(1, -1, -1),
                     rotation * engine::Vector3(1, -1, 1), rotation * engine::Vector3(-1, -1, 1)};
}

bool BoxZone::IsContainsXZ(engine::Vector3 point) const {
    if (!hasRotation) return min.x <= point.x && point.x <= max.x && min.z <= point.z && point.z <= max.z;
    const engine::Vector3 local = engine::Quaternion::Inverse(rotation) * (point - center);
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.z) <= size.z * 0.5f;
}

engine::Vector3 BoxZone::ClampXZ(engine::Vector3 point, float radius) const {
    if (!hasRotation) {
        return {ClampRange(point.x, min.x + radius, max.x - radius), point.y,
                ClampRange(point.z, min.z + radius, max.z - radius)};
    }
    engine::Vector3 local = engine::Quaternion::Inverse(rotation) * (point - center);
    const float inset = std::min(radius, std::min(size.x, size.z) * 0.5f - radius);
    const float x = size.x * 0.5f - inset;
    const float z = size.z * 0.5f - inset;
    local.x = ClampRange(local.x, -x, x);
    local.z = ClampRange(local.z, -z, z);
    return center + rotation * local;
}
