#pragma once
// The battle's bullet pass: every bullet live at the start of the frame takes its frame once, in
// registry order, so that a later bullet sees the earlier ones' hits of the same pass. A bullet whose
// frame is a plain flight (an instanced bullet of the straight, tracking, circling, helical or
// standing path with none of the rarer steps; a tracking one only while it steers) is flown by the
// short step of its path group, which its rules name when they are taken; any other bullet runs its
// whole update.

#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/BatchPool.h"

class Agent;

namespace Game::Weapon {

class BulletEntity;

class BulletPass {
public:
    using Mark = BatchMark<BulletEntity>;
    enum Group : std::uint8_t { kStraight, kTracking, kCircling, kHelical, kStanding, kGroups };

    // One frame of every marked bullet; `changes`: the registry's change count when they were marked.
    static void Run(const std::vector<Mark>& marks, std::uint64_t changes);
    // The group of a bullet by the rules it has taken (kGroups: none, it takes its whole update).
    static Group GroupOf(const BulletEntity& bullet);

private:
    // A plain flight's frame up to its hit.
    struct Flight {
        Agent* owner = nullptr;
        float ownerSpeed = 1;
        float speed = 0;
        engine::Vector3 from;
        // The unit facing; a tracking turn sets `turned` and the new facing, a circling one the new
        // rotation (`outwards`).
        engine::Vector3 facing;
        engine::Quaternion outwards;
        bool turned = false;
        bool turnedOutwards = false;
        engine::Vector3 move;
        float trackTime = 0;
    };

    // True when this frame of the bullet is a plain flight; `flight` then holds its move.
    static bool Fly(BulletEntity& bullet, Flight& flight, float dt, bool aimAhead);
    static bool Track(BulletEntity& bullet, Flight& flight, float dt, bool aimAhead);
    static bool Circle(BulletEntity& bullet, Flight& flight, float dt);
    // Flies the bullet's frame when it is a plain flight (true), up to its count-down.
    static bool PlainFlight(BulletEntity& bullet, float dt, float now, bool aimAhead);
    // The move, the hit and the frame's end of a plain flight.
    static void Finish(BulletEntity& bullet, const Flight& flight, float elaspe);
    // The destroy delay of an ended bullet runs down; at its end the bullet is cleaned up.
    static void CountDown(BulletEntity& bullet, float deltaTime);
};

}  // namespace Game::Weapon
