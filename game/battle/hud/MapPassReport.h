#pragma once
// The battle reports the result and pause screens send, built from the battle as it ended.

#include <optional>
#include <string>

#include "game/battle/spawn/BigMapInfo.h"
#include "game/data/MapCategory.h"
#include "game/data/MapPassInfo.h"
#include "game/meta/progress/RankingInfo.h"

class MapPassReport {
public:
    // A victory or defeat of any category but world boss and defense.
    static MapPassInfo ForResult(bool victory, std::optional<std::string> stats);
    // A world-boss fight, with its outcome (a lost fight is a loss to the server too), without drops,
    // group, extra diamonds, panel figures or equipment.
    static MapPassInfo ForWorldBoss(bool bossBeaten, std::optional<std::string> stats);
    // A battle the player quit.
    static MapPassInfo ForBreakOff(std::optional<std::string> stats);

    // The map's position in its mode's list: the main list, its challenge group, the hopeless list,
    // the chosen expedition card; 0 for the other modes, -1 when the map is not in its list.
    static int PassIndex(const BigMapInfo& map, MapCategory category);
    // The player's ranking entry, scored by the hero's total damage.
    static RankingInfo Ranking();
};
