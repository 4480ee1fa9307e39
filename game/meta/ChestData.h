#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/data/RewardInfo.h"

// One activity chest row: its chest type by name, and the rewards of each activity level.
struct ChestData {
    // The name of a ChestType value.
    std::string ChestType;
    // Level text -> rewards, in the table's order (the level list follows it).
    std::vector<std::pair<std::string, std::vector<RewardInfo>>> Reward;
};
