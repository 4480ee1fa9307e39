#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"

// A buff granted by an actor's level.
class RoleLevelBuff {
public:
    // Icon path.
    std::string SkillIcon;
    std::optional<std::vector<int>> BuffIds;
    std::string Name;
    std::string Desc;
    bool IsGlobal = false;

    std::string RealName() const;
    std::string RealDesc() const;
};
SC_JSON_RECORD(RoleLevelBuff, SkillIcon, BuffIds, Name, Desc, IsGlobal)
