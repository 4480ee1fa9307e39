#pragma once
// The defense mode's role offer, "Datas/Defense/RoleTemplate".

#include <map>
#include <vector>

#include "game/data/JsonRecord.h"

struct RoleTemplate {
    std::vector<int> ActorIds;
    // Star -> level.
    std::map<int, int> Star;
};
SC_JSON_RECORD(RoleTemplate, ActorIds, Star)
