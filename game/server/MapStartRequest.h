#pragma once
// What the map start and the sweep ask the server for: the mode, the map and the hero's panel.

#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/MapCategory.h"
#include "game/meta/equipment/EquipDynamicData.h"

struct MapStartRequest {
    MapCategory Category = MapCategory::Main;
    // 0 for the world boss and the defense modes.
    int MapId = 0;
    double Attack = 0;
    float Hp = 0;
    std::vector<EquipDynamicData> Equips;
    int SelectedSoulId = 0;
    bool IsSuper = false;
    // The chosen stage, difficulty, party index or trial activity; 0 for the plain modes.
    int Index = 0;
    bool IsRoleTrial = false;
    bool IsGuiding = false;
};
SC_JSON_RECORD(MapStartRequest, Category, MapId, Attack, Hp, Equips, SelectedSoulId, IsSuper, Index, IsRoleTrial,
               IsGuiding)
