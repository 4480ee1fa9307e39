#pragma once

#include "game/data/JsonRecord.h"

// How a bullet moves each frame; any other value moves like Forward.
enum class BulletPathType : int {
    Forward = 0,
    Track = 1,
    Boomerang = 2,
    Around = 3,
    Attach = 4,
    Static = 5,
    Helical = 6,
    Trajectory = 7,
};
SC_JSON_ENUM(BulletPathType, Forward, Track, Boomerang, Around, Attach, Static, Helical, Trajectory)
