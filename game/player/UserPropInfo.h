#pragma once

#include <string>

#include "game/data/JsonRecord.h"

// A player item definition.
struct UserPropInfo {
    int Id = 0;
    std::string Name;
    std::string Desc;
    std::string Icon;
};
SC_JSON_RECORD(UserPropInfo, Id, Name, Desc, Icon)
