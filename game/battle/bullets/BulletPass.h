#pragma once
// The battle's bullet pass over the bullets live at the start of a frame, in two phases. First the
// moves: the bullets whose frame is a plain flight (an instanced bullet of the straight, tracking,
// circling, helical or standing path with none of the rarer steps, and a tracking one only while it
// steers) are grouped by path, and each group's moves are worked out together from the world as the
// frame found it, touching nothing. Then, in registry order, each bullet takes its frame: a plain one
// its move, its hit and the frame's end, any other its whole update. A live bullet's pose, speed and
// path are written by its own frame only, so a move can go stale only through what it read of the
// world: once an earlier bullet's frame has reached past itself (a hit, a trigger, an end, a spawn, a
// moved or destroyed object), a move is taken only while its owner and the owner's speed, and the
// tracked target's life and place or the circled centre, are as it found them; any other runs the
// whole update then. So a later bullet sees the earlier ones' hits of the same pass.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/BatchPool.h"

class Agent;
class IDamageable;

namespace engine {
class Component;
}

namespace Game::Weapon {

class BulletEntity;

class BulletPass {
public:
    using Mark = BatchMark<BulletEntity>;

    // One frame of every marked bullet; `changes`: the registry's change count when they were marked.
    void Run(const std::vector<Mark>& marks, std::uint64_t changes);
    // The group of a bullet by the rules it has taken (kGroups: none, it takes its whole update).
    static std::uint8_t GroupOf(const BulletEntity& bullet);

    enum Group : std::uint8_t { kStraight, kTracking, kCircling, kHelical, kStanding, kGroups };

private:
    // A plain bullet's frame as worked out from the frame's start, and what it read to get there.
    struct Flight {
        BulletEntity* bullet = nullptr;
        Agent* owner = nullptr;
        float ownerSpeed = 1;
        float speed = 0;
        engine::Vector3 from;
        engine::Quaternion facing;
        engine::Vector3 move;
        engine::Quaternion turned;
        float trackTime = 0;
        // The tracked target or the circled component, and its place and life as the move saw them.
        IDamageable* tracked = nullptr;
        engine::Component* trackedOn = nullptr;
        engine::Component* centreOf = nullptr;
        engine::Vector3 seenAt;
        bool seenLive = false;
        // A tracking bullet that steers this frame (the others of its group only fly on).
        bool steers = false;
    };

    // The bullet's group when this frame of it is a plain flight (its Flight filled in for the move).
    bool Classify(BulletEntity& bullet, Flight& flight, Group& group) const;
    static void MoveStraight(Flight& flight, float dt);
    static void MoveTracking(Flight& flight, float dt);
    static void MoveCircling(Flight& flight, float dt);
    static void MoveHelical(Flight& flight, float dt);
    // True when what the move read of the world is as it was.
    static bool StillHolds(const Flight& flight);
    // The move, the hit and the frame's end of a plain bullet.
    static void Finish(Flight& flight, float elaspe);
    // The destroy delay of an ended bullet runs down; at its end the bullet is cleaned up.
    static void CountDown(BulletEntity& bullet, float deltaTime);

    // By mark; `bullet` none for a bullet that takes its whole update.
    std::vector<Flight> flights_;
    // Mark indices of each group's bullets.
    std::array<std::vector<std::uint32_t>, kGroups> groups_;
    bool aimAhead_ = false;
};

}  // namespace Game::Weapon
