#pragma once
// The flight tests' fixture: bullets fired into the bullet test world and kept flying.

#include <gtest/gtest.h>

#include <cmath>

#include "BulletWorld.h"
#include "engine/math/Mathf.h"

namespace bullettest {

using engine::Quaternion;
using engine::Vector3;

// Speed 1 x WeaponSpeed 30 = 30 units a second unless a row says otherwise.
inline constexpr const char* kForward = R"({"Id": 2, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2,
    "radius": 0.1, "destroyDistance": 0})";

class FlightTest : public BulletWorldTest {
protected:
    BulletEntity* Flying(int id, Vector3 position = {}, Vector3 direction = Vector3::forward, float speed = 0.2f) {
        BulletEntity* bullet = FireAt(id, position, direction);
        if (!bullet) return nullptr;
        bullet->SetSpeed(speed);
        bullet->SetIsForever(true);
        return bullet;
    }
};

inline float ElevationDegrees(Vector3 v) {
    return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * engine::Mathf::Rad2Deg;
}

}  // namespace bullettest
