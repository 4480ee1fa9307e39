#pragma once
// An actor's handle in the crowd movement. The actor makes it empty; the crowd movement manager
// attaches a collision-avoidance agent or a navigation-mesh agent to it. Whichever stands behind it,
// the rest of the battle reads and sets position, preferred velocity and the two switches here. A
// handle without its agent reads zero and false and ignores writes.

#include "engine/math/Vector3.h"
#include "engine/navigation/OrcaCrowd.h"
#include "engine/object/Ref.h"
#include "game/battle/movement/MoveAgentType.h"

class CustomNavMeshAgent;

class MoveAgent {
public:
    // The actor's agent in the avoidance simulation; cleared when the manager takes it out.
    engine::OrcaAgent ORCAAgent;
    // The navigation component on the actor's object.
    engine::Ref<CustomNavMeshAgent> NavAgent;
    ::MoveAgentType MoveAgentType = ::MoveAgentType::ORCA;

    engine::Vector3 pos() const;
    void SetPos(engine::Vector3 position);
    engine::Vector3 prefVelocity() const;
    void SetPrefVelocity(engine::Vector3 velocity);
    // Whether the agent navigates; switched off by knockback, freeze and idling. On a navigation
    // agent this and the collision switch are both the component's enabled flag.
    bool navigationEnabled() const;
    void SetNavigationEnabled(bool enabled);
    bool collisionEnabled() const;
    void SetCollisionEnabled(bool enabled);
    // Navigation agents only: walks to the mesh point nearest the target within max(radius, 0.5), or
    // to the target itself when the mesh has none there.
    void SetDestination(engine::Vector3 target, float radius);
};
