#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/EquipQuality.h"
#include "game/data/JsonRecord.h"

// A defense-mode equipment preset: these ids at this level, the quality held between two bounds.
struct EquipTemplate {
    std::string Name;
    int Level = 0;
    // The lowest quality used.
    EquipQuality Quality = EquipQuality::White;
    // The highest.
    int MaxQuality = 0;
    std::optional<std::vector<int>> EquipIds;

    EquipTemplate() = default;
    EquipTemplate(std::string name, int level, EquipQuality quality, std::vector<int> ids)
        : Name(std::move(name)), Level(level), Quality(quality), EquipIds(std::move(ids)) {}

    int GetEquipCount() const { return EquipIds ? static_cast<int>(EquipIds->size()) : 0; }
    bool ContainsEquipId(int id) const {
        return EquipIds && std::find(EquipIds->begin(), EquipIds->end(), id) != EquipIds->end();
    }
    // "EquipTemplate: name, Level: n, Quality: name, EquipCount: n".
    std::string ToString() const;
};
SC_JSON_RECORD(EquipTemplate, Name, Level, Quality, MaxQuality, EquipIds)
