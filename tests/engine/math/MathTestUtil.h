#pragma once
// Shared assertions for the maths tests: vectors and rotations compared within a tolerance.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"

namespace mathtest {

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation: q and -q both count. The distance between unit quaternions is about half the angle in radians.
inline void ExpectSameRotation(engine::Quaternion actual, engine::Quaternion expected, float tolerance = 1e-4f) {
    auto distance = [](engine::Quaternion a, engine::Quaternion b, float sign) {
        float dx = a.x - sign * b.x, dy = a.y - sign * b.y, dz = a.z - sign * b.z, dw = a.w - sign * b.w;
        return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    };
    float d = std::min(distance(actual, expected, 1.0f), distance(actual, expected, -1.0f));
    EXPECT_LT(d, tolerance) << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                            << ") expected (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
                            << expected.w << ")";
}

}  // namespace mathtest
