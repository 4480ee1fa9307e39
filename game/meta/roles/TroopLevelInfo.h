#pragma once
// One row of the role level table "Datas/Actors/TroopLevelInfo": row i is both the cost of levelling a
// role up from stored level i and the bonus of a role at stored level i. `LV` is carried, not read.

#include "game/data/JsonRecord.h"

struct TroopLevelInfo {
    int LV = 0;
    int Coin = 0;
    int RoleExp = 0;
    int AttackUp = 0;
    int MaxHpUp = 0;
};
SC_JSON_RECORD(TroopLevelInfo, LV, Coin, RoleExp, AttackUp, MaxHpUp)
