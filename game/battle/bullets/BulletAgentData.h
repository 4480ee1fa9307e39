#pragma once
// One weapon configuration row. So far its identity and the bullets it fires; the firing members come
// with the weapons.

#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"

struct BulletAgentData {
    int Id = 0;
    std::string Desc;
    std::string Prefab;
    // The bullet template name and data id fired when no bulletDataIds are given.
    std::string bulletPrefab;
    int bulletDataId = 0;
    // Bullet templates and data ids used by bullet index, modulo their length.
    std::optional<std::vector<std::string>> bulletPrefabs;
    std::optional<std::vector<int>> bulletDataIds;
};
SC_JSON_RECORD(BulletAgentData, Id, Desc, Prefab, bulletPrefab, bulletDataId, bulletPrefabs, bulletDataIds)
