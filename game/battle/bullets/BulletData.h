#pragma once
// One bullet kind as the tables give it. So far its identity and drawing; the movement, hit and
// shield members come with the bullets.

#include <string>

#include "game/data/JsonRecord.h"

struct BulletData {
    int Id = 0;
    std::string Desc;
    // Template resource path of the bullet's object.
    std::string Prefab;
    // 0: each bullet is its own object; otherwise the instanced render group.
    int RenderGroupId = 0;
    float radius = 1;
    float destroyDistance = 50;
};
SC_JSON_RECORD(BulletData, Id, Desc, Prefab, RenderGroupId, radius, destroyDistance)
