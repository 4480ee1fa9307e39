#pragma once

#include <optional>

#include "game/defense/DefenseRewards.h"

// Its tables are loaded with the game data; the defense mode's own containers come with its rules.
class DefenseSystem {
public:
    static void LoadStaticDatas() {}
    // The reward definition of the last login or resume; the mode's rules read it when they come.
    static inline std::optional<::DefenseRewards> DefenseRewards;
    static void UpdateDefenseRewards() {}
    // A defense reward waits to be claimed; the claims come with the mode's rules, none until then.
    static bool CheckHasDontGetDefenseReward() { return false; }

    // Troop records of the units map tiles carry: ores, trees and doors.
    static constexpr int RockUnitId = 20011;
    static constexpr int TreeUnitId = 20001;
    static constexpr int DoorUnitId = 1666;
    // Prop records of the wood and stone blocks.
    static constexpr int DefenseWoodPropId = 2000;
    static constexpr int DefenseStonePropId = 2001;
};
