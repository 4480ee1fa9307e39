#pragma once

// Life state of an actor; only Spawn, Idle and Died are ever entered.
enum class AgentState : int {
    Idle = 0,
    Walk = 1,
    Run = 2,
    Faint = 3,
    Died = 4,
    Attack = 5,
    Reload = 6,
    GetUp = 7,
    Puppet = 8,
    Spawn = 9,
    Throw = 10,
    Hit = 11,
};
