#pragma once
// The battle's bullet pass: every bullet live at the start of the frame takes its frame once, in
// registry order, so that a later bullet sees the earlier ones' hits of the same pass. A bullet whose
// frame is a plain flight (an instanced bullet of the straight, tracking, circling, helical or
// standing path with none of the rarer steps; a tracking one only while it steers) is flown by the
// short step of its path group, which its rules name when they are taken; any other bullet runs its
// whole update. A group's step reads and writes the bullet's flight state alone; the hits and the
// frame's end that follow are the entity's.

#include <cstdint>


class Agent;
class BulletEntityData;

namespace Game::Weapon {

class BulletEntity;
struct BulletHot;

class BulletPass {
public:
    enum Group : std::uint8_t { kStraight, kTracking, kCircling, kHelical, kStanding, kGroups };

    // One frame of every bullet filed when it starts, flight state by flight state along the registry's row.
    static void Run();
    // The group of a bullet by the rules it has taken (kGroups: none, it takes its whole update).
    static Group GroupOf(const BulletEntity& bullet);

private:
    // The frame's clocks, read once for the pass.
    struct Frame {
        float dt = 0;
        float engineDt = 0;
        float now = 0;
        // The aim ahead of a player's target (the hopeless maps) is the whole update's.
        bool aimAhead = false;
    };
    // The frame of a bullet of a path group, when it is a plain flight (true); false before anything
    // changed when it takes its whole update.
    static bool Step(BulletHot& state, const Frame& frame);
    // The steering and circling paths' turn and move; false when the frame is the whole update's.
    static bool Track(BulletHot& state, const BulletEntityData& data, float speed, const Frame& frame);
    static bool Circle(BulletHot& state, float ownerSpeed, float dt);
    // The destroy delay of an ended bullet runs down; at its end the bullet is cleaned up.
    static void CountDown(BulletHot& state, float deltaTime);
};

}  // namespace Game::Weapon
