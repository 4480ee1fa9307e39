#include "engine/math/Random.h"

#include <chrono>
#include <cmath>
#include <random>

#include "engine/math/Mathf.h"

namespace engine {

RandomState::RandomState() {
    std::random_device device;
    auto ticks = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    InitState(static_cast<int>(device() ^ ticks));
}

void RandomState::InitState(int seed) {
    // Spread the seed over the four words with the classic linear recurrence; never all zero.
    s_[0] = static_cast<std::uint32_t>(seed);
    for (int i = 1; i < 4; ++i) s_[i] = 1812433253u * (s_[i - 1] ^ (s_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
}

Vector3 RandomState::insideUnitSphere() {
    // A direction, then a radius whose cube is uniform so that volume is covered evenly.
    Vector3 direction = onUnitSphere();
    return direction * std::cbrt(value());
}

Vector3 RandomState::onUnitSphere() {
    // Uniform height and angle give an even spread over the sphere (Archimedes).
    float z = value() * 2.0f - 1.0f;
    float angle = value() * 2.0f * Mathf::PI;
    float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector2 RandomState::insideUnitCircle() {
    float angle = value() * 2.0f * Mathf::PI;
    float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Quaternion RandomState::rotation() {
    // Shoemake's method: three uniform numbers give a uniformly distributed unit quaternion.
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

}  // namespace engine
