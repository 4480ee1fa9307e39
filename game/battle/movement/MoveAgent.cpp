/*
 * Passes each read and write on to the agent that stands behind the handle, keeping no position or
 * velocity of its own. Every method asks Nav first and Orca second; the two test for different
 * types, so at most one of them answers.
 */
#include "game/battle/movement/MoveAgent.h"

#include <algorithm>

#include "engine/navigation/NavMesh.h"
#include "game/battle/movement/navigation/CustomNavMesh.h"
#include "game/battle/movement/navigation/CustomNavMeshAgent.h"

namespace {

// The type decides, not the reference: a navigation agent still attached to a handle of another
// type is ignored.
CustomNavMeshAgent* Nav(const MoveAgent& handle) {
    return handle.MoveAgentType == MoveAgentType::NavMesh ? handle.NavAgent.Get() : nullptr;
}

const engine::OrcaAgent* Orca(const MoveAgent& handle) {
    // The pointer leads into the handle itself, so it must not outlive the handle. It is const,
    // yet the setters below can be called through it.
    return handle.MoveAgentType == MoveAgentType::ORCA && handle.ORCAAgent ? &handle.ORCAAgent : nullptr;
}

}  // namespace

engine::Vector3 MoveAgent::pos() const {
    if (auto* nav = Nav(*this)) return nav->transform()->position();
    if (auto* orca = Orca(*this)) return orca->position();
    return engine::Vector3::zero;
}

void MoveAgent::SetPos(engine::Vector3 position) {
    if (auto* nav = Nav(*this)) {
        // Moves the object's transform directly; no path or destination is touched here.
        nav->transform()->SetPosition(position);
    } else if (auto* orca = Orca(*this)) {
        orca->SetPosition(position);
    }
}

engine::Vector3 MoveAgent::prefVelocity() const {
    if (auto* nav = Nav(*this)) return nav->Velocity;
    if (auto* orca = Orca(*this)) return orca->prefVelocity();
    return engine::Vector3::zero;
}

void MoveAgent::SetPrefVelocity(engine::Vector3 velocity) {
    if (auto* nav = Nav(*this)) {
        nav->Velocity = velocity;
    } else if (auto* orca = Orca(*this)) {
        orca->SetPrefVelocity(velocity);
    }
}

bool MoveAgent::navigationEnabled() const {
    if (auto* nav = Nav(*this)) return nav->enabled();
    if (auto* orca = Orca(*this)) return orca->navigationEnabled();
    return false;
}

void MoveAgent::SetNavigationEnabled(bool enabled) {
    if (auto* nav = Nav(*this)) {
        nav->SetEnabled(enabled);
    } else if (auto* orca = Orca(*this)) {
        orca->SetNavigationEnabled(enabled);
    }
}

bool MoveAgent::collisionEnabled() const {
    if (auto* nav = Nav(*this)) return nav->enabled();
    if (auto* orca = Orca(*this)) return orca->collisionEnabled();
    return false;
}

void MoveAgent::SetCollisionEnabled(bool enabled) {
    if (auto* nav = Nav(*this)) {
        // Both switches write one flag here, so the last call wins: navigation off followed by
        // collision on leaves the component enabled. An avoidance agent takes the two separately.
        nav->SetEnabled(enabled);
    } else if (auto* orca = Orca(*this)) {
        orca->SetCollisionEnabled(enabled);
    }
}

void MoveAgent::SetDestination(engine::Vector3 target, float radius) {
    CustomNavMeshAgent* nav = Nav(*this);
    // An avoidance agent is given no destination; it is steered through its preferred velocity.
    if (!nav) return;
    // The mesh lies at the hidden translation: the translated query finds the visible point.
    engine::NavMeshHit hit;
    // The lower bound keeps a radius of 0 from searching no area at all.
    const bool found = CustomNavMesh::SamplePosition(target, hit, std::max(radius, 0.5f), engine::NavMesh::AllAreas);
    // The hit is read only after a successful search; otherwise the raw target is used.
    nav->SetDestination(found ? hit.position : target);
}
