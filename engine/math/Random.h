#pragma once
// Uniform random numbers from a small xorshift128 generator, so a seed gives the same stream on every
// platform and build. RandomState is one stream; Random is the process-wide one.

#include <cstdint>

#include "engine/math/Quaternion.h"

namespace engine {

class RandomState {
public:
    // Seeded from the system clock and device entropy.
    RandomState();
    explicit RandomState(int seed) { InitState(seed); }

    // Restarts the stream; the same seed gives the same draws.
    void InitState(int seed);

    // Float in [0, 1], both ends included: 23 bits over 2^23 - 1 steps, so that both ends can come out.
    float value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) * (1.0f / 8388607.0f); }
    // Float in [min, max], both ends included. A weighted sum rather than min + (max - min) * t, so
    // that t == 1 gives max exactly.
    float Range(float min, float max) {
        const float t = value();
        return min * (1.0f - t) + max * t;
    }
    // Int in [min, max), max left out; min when max <= min.
    int Range(int min, int max) {
        if (max <= min) return min;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        const auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32);
        return static_cast<int>(min + offset);
    }
    // Point inside the unit sphere, spread evenly through its volume.
    Vector3 insideUnitSphere();
    // Point on the surface of the unit sphere.
    Vector3 onUnitSphere();
    // Point inside the unit circle, spread evenly over its area.
    Vector2 insideUnitCircle();
    // Rotation drawn evenly over all rotations.
    Quaternion rotation();

    // The raw 32-bit output.
    std::uint32_t NextUInt() {
        const std::uint32_t t = s_[0] ^ (s_[0] << 11);
        s_[0] = s_[1];
        s_[1] = s_[2];
        s_[2] = s_[3];
        s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
        return s_[3];
    }

private:
    std::uint32_t s_[4] = {};
};

// The shared stream. Main thread only: it is not locked; a worker that needs numbers owns a RandomState.
class Random {
public:
    static void InitState(int seed) { State().InitState(seed); }
    static float value() { return State().value(); }
    static float Range(float min, float max) { return State().Range(min, max); }
    static int Range(int min, int max) { return State().Range(min, max); }
    static Vector3 insideUnitSphere() { return State().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return State().onUnitSphere(); }
    static Vector2 insideUnitCircle() { return State().insideUnitCircle(); }
    static Quaternion rotation() { return State().rotation(); }

    // The stream itself, to save or copy its position. Inline, as every damage roll draws a few.
    static RandomState& State() {
        static RandomState state;
        return state;
    }
};

}  // namespace engine
