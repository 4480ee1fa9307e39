/*
 * Turns a tile's open sides into angles and derives from them the turn that sets a named side
 * against one of those.
 */
#include "game/battle/spawn/SideManager.h"

#include "engine/math/Random.h"
#include "game/battle/spawn/TileMapPart.h"

float SideManager::SideAngles(std::string_view side) {
    if (side == "RIGHT") return 0;
    if (side == "TOP") return 90;
    if (side == "LEFT") return 180;
    if (side == "DOWN") return 270;
    return 0;
}

std::vector<float> SideManager::GetAngles(const TileMapPart& tile) {
    std::vector<float> angles;
    if (tile.Top) angles.push_back(SideAngles("TOP"));
    if (tile.Right) angles.push_back(SideAngles("RIGHT"));
    if (tile.Down) angles.push_back(SideAngles("DOWN"));
    if (tile.Left) angles.push_back(SideAngles("LEFT"));
    return angles;
}

float SideManager::GetRotation(std::string_view side, const TileMapPart& tile) {
    const std::vector<float> angles = GetAngles(tile);
    if (angles.empty()) return 0;
    const int count = static_cast<int>(angles.size());
    const int index = count == 1 ? 0 : engine::Random::Range(0, count - 1);
    // With only Top open the list is {90}, so side RIGHT gives -(0 - 90 + 180) = -90. The early
    // return above keeps an empty list from being indexed here.
    return -(SideAngles(side) - angles[static_cast<std::size_t>(index)] + 180);
}
