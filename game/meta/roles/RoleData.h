#pragma once
// A role as the defense mode's role choice lists it.

#include "game/data/JsonRecord.h"

struct RoleData {
    int roleId = 0;
    int level = 0;
    int star = 0;
};
SC_JSON_RECORD(RoleData, roleId, level, star)
