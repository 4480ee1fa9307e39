#pragma once
// A cell of the endless map: X counts tiles along world x, Y along world z; (0, 0) is the home tile.

#include <cstdint>

struct Int2 {
    int X = 0;
    int Y = 0;

    friend bool operator==(Int2 a, Int2 b) { return a.X == b.X && a.Y == b.Y; }
    friend bool operator!=(Int2 a, Int2 b) { return !(a == b); }
};
