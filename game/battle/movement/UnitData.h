#pragma once
// The saved state of one destroyable unit in a defense level save.

#include "game/data/JsonRecord.h"
#include "game/data/Point.h"

struct UnitData {
    int UniqueId = 0;
    bool IsAlive = true;
    // Always 1 when saved.
    int Level = 1;
    int Hp = 0;
    int MaxHp = 0;
    // World position, and the turn about the vertical in degrees.
    Point Position;
    float YAngle = 0;
    int GroupId = 0;
    // The unit's object is active.
    bool IsActive = true;
    int SpawnId = 0;
};
SC_JSON_RECORD(UnitData, UniqueId, IsAlive, Level, Hp, MaxHp, Position, YAngle, GroupId, IsActive, SpawnId)
