#pragma once
// A flight of currency icons across the screen, raised with Texts::EventSpawnUIDiamonds.

#include "engine/math/Vector3.h"

enum class CurrencyType { Coin = 0, Diamond = 1 };

struct EasyDiamondParameter {
    engine::Vector3 SpawnPosition;
    engine::Vector3 TargetPosition;
    CurrencyType Type = CurrencyType::Diamond;
    int Count = 0;
};
