// The contact pass of avoidance mode: the actors the crowd does not steer are moved by a ray each,
// and a moving actor pushes or knocks back the actor its ray meets.

#include <string>

#include "engine/base/Debug.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/JobSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/object/Transform.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/movement/AgentManager.h"
#include "game/battle/movement/AgentManagerJobs.h"
#include "game/battle/movement/Agents.h"
#include "game/battle/movement/MoveAgent.h"
#include "game/server/GameHelper.h"

namespace {

using engine::Vector3;

constexpr int kBatch = 32;
// Actors, and the map's walls: a knocked-back actor stops at a wall rather than leaving the map.
constexpr int kContactLayers = GameHelper::ActorLayerMask | GameHelper::ObstacleLayerMask;
const Vector3 kUp{0, 1, 0};

// Moves both the body and, where the actor has one, its agent in the avoidance simulation. If only
// the transform were written, the next steering step would draw the body back toward the
// simulation's old position.
void PlaceAgent(Agent* agent, Vector3 feet) {
    agent->transform()->SetPosition(feet);
    if (agent->MoveAgent && agent->MoveAgent->ORCAAgent) agent->MoveAgent->ORCAAgent.SetPosition(feet);
}

}  // namespace

// Works in three stages: copy each actor's velocity, raised position and radius into the shared
// arrays, run the chained jobs over them, then apply the results actor by actor on this thread.
// Index i means the same actor in every array, so movementAgents must not change in between. The
// push forces set here are first faded by AfterSteps in the next frame.
void AgentManager::ContactPass() {
    const float dt = GameHelper::deltaTime();
    int count = static_cast<int>(movementAgents.size());
    if (count > MaxAgentCount) {
        // Logged once per overflow, not once per frame; the flag clears as soon as the count fits
        // again.
        if (!contactOverflowLogged) {
            engine::Debug::LogError("AgentManager: " + std::to_string(count) + " actors for the contact pass, room for " +
                                    std::to_string(MaxAgentCount) + "; the ones beyond are not moved by it this frame");
            contactOverflowLogged = true;
        }
        count = MaxAgentCount;
    } else {
        contactOverflowLogged = false;
    }
    if (count == 0) return;

    for (int i = 0; i < count; ++i) {
        Agent* agent = movementAgents[static_cast<std::size_t>(i)];
        velocities[i] = agent->CurrentVelocity();
        // The ray starts one unit above the feet, so kUp has to come off again wherever a position
        // is written back.
        positions[i] = agent->FeetPosition() + kUp;
        radius[i] = agent->BodyRadius;
        // Entries still hold the last frame's data, and an old hit would be taken for a contact
        // now.
        raycastCommands[i] = engine::RaycastCommand{};
        raycastHits[i] = engine::RaycastHit{};
    }

    PrepareRaycastCommands prepare;
    prepare.DeltaTime = dt;
    prepare.LayerMask = kContactLayers;
    prepare.Raycasts = raycastCommands;
    prepare.Velocities = velocities;
    prepare.Positions = positions;
    prepare.Radius = radius;
    // Inline, each step runs at once in index order, as its scheduled batches would; without the
    // job states a schedule makes.
    const bool inlineJobs = engine::JobSystem::inlineMode();
    auto step = [&](const auto& job, engine::JobHandle after) {
        if (inlineJobs) {
            job.Run(count);
            return engine::JobHandle{};
        }
        return job.Schedule(count, kBatch, after);
    };
    // Each job takes the handle of the one before, since rays need the prepared commands and the
    // later jobs need the hits.
    engine::JobHandle handle = step(prepare, {});
    handle = engine::RaycastCommand::ScheduleBatch(raycastCommands, count, raycastHits, kBatch, 1, handle);
    IntegratePhysics integrate;
    integrate.DeltaTime = dt;
    integrate.Velocities = velocities;
    integrate.Hits = raycastHits;
    integrate.Positions = positions;
    handle = step(integrate, handle);
    CalculateCollisionResponse response;
    response.Hits = raycastHits;
    response.Velocities = velocities;
    handle = step(response, handle);
    // The arrays may be read here only once the whole chain has finished.
    handle.Complete();

    for (int i = 0; i < count; ++i) {
        Agent* agent = movementAgents[static_cast<std::size_t>(i)];
        const engine::RaycastHit& hit = raycastHits[i];
        Agent* other = nullptr;
        // A zero normal is the mark of a ray that met nothing. A wall gives a hit too, but no
        // actor comes back for it.
        if (hit.normal.sqrMagnitude() > 0) {
            if (engine::Transform* hitTransform = hit.transform()) other = Agents::Get(hitTransform->gameObject());
        }
        if (other == agent) other = nullptr;
        // An actor without a stats record, or with a move speed of zero, stays put when struck.
        const bool otherCanMove = other && other->StatsInfo && other->StatsInfo->moveSpeed > 0;

        if (agent->IsPlayer()) {
            if (other && other->IsPushable() && !other->IsKnockbacking() && !other->IsMoveRestricted()) {
                other->PushForce = agent->CurrentVelocity();
            }
        } else if (agent->IsKnockbacking()) {
            if (otherCanMove && other->IsPushable()) {
                // The one hit is sent on the way the knocked-back actor was going, not along its
                // bounce, which points back at the sender.
                const Vector3 travelling = Vector3::Lerp(agent->CurrentVelocity(), Vector3::zero, 10 * dt);
                // With a frame of 0.02 s the Lerp keeps 0.8 of the velocity and half of that is
                // passed on, so a speed of 10 sends the other actor off at 4.
                other->ToKnockback(travelling * 0.5f);
                velocities[i] = velocities[i] * 0.5f;
                // The sender drops its integrated step and stays where it stands for this frame.
                positions[i] = agent->FeetPosition() + kUp;
            }
            PlaceAgent(agent, positions[i] - kUp);
            agent->MovementVelocity = velocities[i] * 0.9f;
            // The knockback fades by a tenth each pass and ends here once almost no speed is left,
            // provided the actor is alive and free to move.
            if (agent->MovementVelocity.magnitude() <= 0.01f && agent->IsAliving() && !agent->IsMoveRestricted()) {
                agent->ToNavigation(false);
            }
        } else if (agent->IsPushing()) {
            const Vector3 push = agent->CurrentVelocity();
            if (otherCanMove && !other->IsKnockbacking() && other->IsPushable()) other->PushForce = push;
            PlaceAgent(agent, agent->transform()->position() + push * dt);
        } else if (!agent->IsPushable()) {
            if (other && other->IsPushable() && !other->IsKnockbacking() && !other->IsMoveRestricted()) {
                other->PushForce = agent->CurrentVelocity();
            }
            const MoveAgent* handle = agent->MoveAgent.get();
            // An actor with navigation enabled was already placed by SteerOrca this frame; moving
            // it here as well would count its step twice.
            if (!(handle && handle->ORCAAgent && handle->ORCAAgent.navigationEnabled())) {
                PlaceAgent(agent, agent->transform()->position() + agent->CurrentVelocity() * dt);
            }
        }
    }
}
