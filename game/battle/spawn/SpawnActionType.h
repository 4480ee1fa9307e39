#pragma once

#include "game/data/JsonRecord.h"

// What a spawn event's action does when the event starts.
enum class SpawnActionType : int {
    SpawnTip = 0,
    SpawnProp = 1,
    HighlightUI = 2,
    EnableBuildSlot = 3,
    ShowTowerMenu = 4,
    BattleReady = 5,
    BattleSuspended = 6,
    OpenDoor = 7,
};
SC_JSON_ENUM(SpawnActionType, SpawnTip, SpawnProp, HighlightUI, EnableBuildSlot, ShowTowerMenu, BattleReady,
             BattleSuspended, OpenDoor)
