#pragma once

#include "game/data/JsonRecord.h"

// The shape of a bullet's hit query; None uses the bullet's own cast.
enum class HitShape : int {
    None = 0,
    Box = 1,
    Cone = 2,
    Sphere = 3,
};
SC_JSON_ENUM(HitShape, None, Box, Cone, Sphere)
