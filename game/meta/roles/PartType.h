#pragma once

#include "game/data/JsonRecord.h"

// The costume part slots of a role, as bit values.
enum class PartType : int {
    None = 0,
    Head = 1,
    Hair = 2,
    Face = 4,
    Body = 8,
    Glows = 16,
    Upper = 32,
    Lower = 64,
    Shoes = 128,
};
SC_JSON_ENUM(PartType, None, Head, Hair, Face, Body, Glows, Upper, Lower, Shoes)
