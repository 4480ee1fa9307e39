#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"

// The buffs an equipment gives from one quality on.
struct EquipBuffDataInfo {
    std::string Desc;
    std::optional<std::vector<int>> BuffIds;

    std::string RealDesc() const;
};
SC_JSON_RECORD(EquipBuffDataInfo, Desc, BuffIds)
