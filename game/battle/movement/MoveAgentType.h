#pragma once

// Which kind of agent a movement handle drives.
enum class MoveAgentType : int {
    None = -1,
    ORCA = 0,
    NavMesh = 1,
};
