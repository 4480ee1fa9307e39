#pragma once

#include <string>

#include "game/data/JsonRecord.h"
#include "game/player/UserPropLimitType.h"

// A player item definition.
struct UserPropInfo {
    int Id = 0;
    std::string Name;
    std::string Desc;
    std::string Icon;
    UserPropLimitType LimitType = UserPropLimitType::None;
    // The id the limit refers to (an activity's).
    int LimitId = 0;
    // Picks the reward cell's frame.
    int Quality = 0;
};
SC_JSON_RECORD(UserPropInfo, Id, Name, Desc, Icon, LimitType, LimitId, Quality)
