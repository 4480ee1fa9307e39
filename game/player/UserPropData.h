#pragma once
// One owned item of the activity block.

#include <string>

#include "game/data/JsonRecord.h"

struct UserPropData {
    int PropId = 0;
    int Count = 0;
    int LastUpdateTime = 0;
    bool IsHasNew = false;
    int ExpiredTime = 0;

    // From the item's record in the game data; empty when the item has none.
    std::string IconPath() const;
    std::string RealName() const;
};
SC_JSON_RECORD(UserPropData, PropId, Count, LastUpdateTime, IsHasNew, ExpiredTime)
