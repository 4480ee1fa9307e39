#pragma once

#include "game/data/JsonRecord.h"

// How a chest is paid for when it is opened.
enum class OpenChestMode : int {
    Diamond = 0,
    Key = 1,
    Video = 2,
    SEquipTicket = 3,
};
SC_JSON_ENUM(OpenChestMode, Diamond, Key, Video, SEquipTicket)
