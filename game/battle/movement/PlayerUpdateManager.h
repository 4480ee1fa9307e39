#pragma once
// The per-battle rules of the hero, run by the battle world each frame. So far the frame count and the
// time it has been given; movement, pickups, regeneration and the hero's damage come with the
// player-control rules.

class PlayerUpdateManager {
public:
    void Update(float deltaTime) {
        ++Frames;
        Elapsed += deltaTime;
    }

    int Frames = 0;
    float Elapsed = 0;
};
