#pragma once

#include <map>
#include <optional>
#include <vector>

#include "game/data/EquipQuality.h"
#include "game/data/JsonRecord.h"

// The defense mode's weapon preset: the weapons offered and the quality of each.
struct WeaponTemplate {
    std::optional<std::vector<int>> WeaponIds;
    std::optional<std::map<int, EquipQuality>> Quality;
};
SC_JSON_RECORD(WeaponTemplate, WeaponIds, Quality)
