#pragma once

// Behaviour state of an actor.
enum class AgentAIState : int {
    Investigate = 0,
    FollowLeader = 1,
    CloseTarget = 2,
    KeepTarget = 3,
    Execute = 4,
    AttackTarget = 5,
    Knockback = 6,
    Flee = 7,
    Idle = 8,
    Died = 9,
};
