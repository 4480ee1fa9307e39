#pragma once
// The turns a flying bullet takes each frame, shared by its own update and the battle's bullet pass.

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Game::Weapon::turns {

using engine::Quaternion;
using engine::Vector3;

// A turn of `degrees` about the vertical axis, applied to vectors by its cosine and sine: a quarter
// turn takes forward to right, as AngleAxis about up does.
struct Yaw {
    float cos = 1;
    float sin = 0;
    Vector3 operator*(Vector3 v) const { return {v.x * cos + v.z * sin, v.y, v.z * cos - v.x * sin}; }
};

inline Yaw YawBy(float degrees) {
    const float radians = degrees * engine::Mathf::Deg2Rad;
    return {std::cos(radians), std::sin(radians)};
}

// The rotation that faces along a level, non-zero vector with no tilt, as LookRotation gives it: the
// half-way form of the turn from forward, (forward x f, 1 + forward . f) normalised.
inline Quaternion FacingAlongLevel(Vector3 level) {
    const Vector3 f = level.normalized();
    if (f.z <= -1.0f) return {0, 1, 0, 0};
    return Quaternion::Normalize({0, f.x, 0, 1 + f.z});
}

// The unit facing `from` turned towards the unit direction `to` by at most `degrees`, in the plane of
// both (about the vertical when they are opposite). A tracking bullet turns its facing this way: a dot
// product and the step's sine and cosine.
inline Vector3 TurnTowards(Vector3 from, Vector3 to, float degrees) {
    // Any turn of half a circle or more reaches; past it the step's cosine would say otherwise (a
    // whole circle's is 1, as no turn's).
    if (degrees >= 180) return to;
    const float radians = degrees * engine::Mathf::Deg2Rad;
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    const float along = Vector3::Dot(from, to);
    // Within reach.
    if (along >= cos) return to;
    Vector3 side = to - from * along;
    const float sideLength = side.magnitude();
    if (sideLength > 1e-6f) {
        side = side / sideLength;
    } else {
        side = Vector3::Cross(Vector3::up, from).normalized();
        if (side.sqrMagnitude() == 0) return to;
    }
    return (from * cos + side * sin).normalized();
}

// The level facing outwards from `centre` of a circling bullet that moves to `next`; false (and
// `outwards` untouched) when it is over the centre.
inline bool FacesOutwards(Vector3 centre, Vector3 next, Quaternion& outwards) {
    Vector3 radial = next - centre;
    radial.y = 0;
    if (!(radial.magnitude() > 0)) return false;
    outwards = FacingAlongLevel(radial);
    return true;
}

}  // namespace Game::Weapon::turns
