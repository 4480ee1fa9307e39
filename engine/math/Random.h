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

    // Float in [0, 1], both ends included.
    float value();
    // Float in [min, max], both ends included.
    float Range(float min, float max);
    // Int in [min, max), max left out; min when max <= min.
    int Range(int min, int max);
    // Point inside the unit sphere, spread evenly through its volume.
    Vector3 insideUnitSphere();
    // Point on the surface of the unit sphere.
    Vector3 onUnitSphere();
    // Point inside the unit circle, spread evenly over its area.
    Vector2 insideUnitCircle();
    // Rotation drawn evenly over all rotations.
    Quaternion rotation();

    // The raw 32-bit output.
    std::uint32_t NextUInt();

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

    // The stream itself, to save or copy its position.
    static RandomState& State();
};

}  // namespace engine
