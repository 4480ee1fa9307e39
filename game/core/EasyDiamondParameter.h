#pragma once
// A flight of currency icons across the screen, raised with Texts::EventSpawnUIDiamonds.

#include "engine/math/Vector3.h"
#include "game/data/CurrencyType.h"

struct EasyDiamondParameter {
    engine::Vector3 SpawnPosition;
    engine::Vector3 TargetPosition;
    CurrencyType Type = CurrencyType::Diamond;
    int Count = 0;
};
