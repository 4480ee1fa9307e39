#pragma once
// An actor's handle in the crowd movement. The actor makes it empty; the crowd movement manager
// attaches a collision-avoidance agent or a navigation-mesh agent to it. A handle without an agent
// reads zero and false and ignores writes, which is all a handle can do until one is attached.

#include "engine/math/Vector3.h"
#include "game/battle/movement/MoveAgentType.h"

class MoveAgent {
public:
    ::MoveAgentType MoveAgentType = ::MoveAgentType::ORCA;

    engine::Vector3 pos() const { return engine::Vector3::zero; }
    void SetPos(engine::Vector3) {}
    // Whether the attached agent navigates; switched off by knockback, freeze and idling.
    bool navigationEnabled() const { return false; }
    void SetNavigationEnabled(bool) {}
};
