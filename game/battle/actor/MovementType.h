#pragma once

// How the movement manager moves an actor.
enum class MovementType : int {
    Agent = 0,
    Knockback = 1,
    Fly = 2,
};
