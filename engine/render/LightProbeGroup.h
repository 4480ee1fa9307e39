#pragma once
// A group of baked light probes over a piece of scenery. Headless, nothing is lit; whether it is
// switched on is kept so that tests can read it.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"

namespace engine {

class LightProbeGroup final : public Behaviour {
public:
    LightProbeGroup() = default;
    LightProbeGroup(const LightProbeGroup&) = default;

    // Probe positions in the object's local space.
    std::vector<Vector3> probePositions;
};

}  // namespace engine
