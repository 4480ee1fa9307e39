#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "game/data/JsonRecord.h"

// Where the charge origins of a charged shield sit, relative to the bullet, for one origin count.
struct ShieldChargeOriginOffset {
    std::vector<engine::Vector3> Offsets;

    friend bool operator==(const ShieldChargeOriginOffset&, const ShieldChargeOriginOffset&) = default;
};
SC_JSON_RECORD(ShieldChargeOriginOffset, Offsets)
