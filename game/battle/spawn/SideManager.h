#pragma once
// The open sides of a tile as angles (RIGHT 0, TOP 90, LEFT 180, DOWN 270) and the turn that puts a
// side against a drawn open side. The map lays its tiles unturned and does not use it.

#include <array>
#include <string_view>
#include <vector>

class TileMapPart;

class SideManager {
public:
    static constexpr std::array<std::string_view, 4> SideNames = {"TOP", "RIGHT", "DOWN", "LEFT"};
    // Angle of a side by name; 0 for a name that is none of the four.
    static float SideAngles(std::string_view side);
    // The angles of the tile's open sides, in the order TOP, RIGHT, DOWN, LEFT.
    static std::vector<float> GetAngles(const TileMapPart& tile);
    // -(angle(side) - a + 180) degrees, a drawn from all but the last open side (the first when there
    // is one); 0 for a tile with no open side.
    static float GetRotation(std::string_view side, const TileMapPart& tile);
};
