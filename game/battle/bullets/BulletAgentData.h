#pragma once
// One weapon configuration row. So far its identity; the firing members come with the weapons.

#include <string>

#include "game/data/JsonRecord.h"

struct BulletAgentData {
    int Id = 0;
    std::string Desc;
    std::string Prefab;
};
SC_JSON_RECORD(BulletAgentData, Id, Desc, Prefab)
