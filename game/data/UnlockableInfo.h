#pragma once
// A buildable or upgradable spot of the defense mode, made by the defense level runtime.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

class UnlockableInfo {
public:
    // The next-level buildings the spot can become.
    std::optional<std::vector<int>> Ids;
    engine::Vector3 Position;
    int GroupId = 0;
    // Degrees about the vertical axis.
    float YAngle = 0;
    std::string Name;
    std::string Desc;
    // The spawn identifier of the building actor.
    int SpawnId = 0;
};
