#pragma once

#include "game/data/JsonRecord.h"

// The resource a unit yields, a carried stack holds and a tool works.
enum class StackType : int {
    None = 0,
    Wood = 1,
    Stone = 2,
    Package = 3,
    Coin = 4,
};
SC_JSON_ENUM(StackType, None, Wood, Stone, Package, Coin)
