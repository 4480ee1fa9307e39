// The per-frame steering of both modes and the choice of chase targets.

#include <cmath>
#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/AgentManager.h"
#include "game/battle/movement/MoveAgent.h"
#include "game/battle/movement/navigation/CustomNavMeshAgent.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/core/BatchBehaviourManager.h"
#include "game/core/BattleContext.h"
#include "game/data/MapCategory.h"
#include "game/data/StaticDatas.h"
#include "game/data/TroopType.h"
#include "game/server/GameHelper.h"

namespace {

using engine::Vector3;

// Steering distances are taken on the ground plane, so a difference in height never keeps an actor
// from arriving.
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
float FlatDistance(Vector3 a, Vector3 b) { return Flat(a - b).magnitude(); }

bool Hopeless() { return MenuContext::IsPresent() && MenuContext::Category() == MapCategory::Hopeless; }

// The point of the defensive line nearest the feet: its collider's, else its own position.
Vector3 DefensiveLinePoint(Vector3 feet) {
    // Without a world, or without a line in it, the answer is the actor's own feet: the distance
    // is then zero and the actor stays where it is.
    GameWorld* world = GameWorld::Instance();
    if (!world) return feet;
    if (engine::BoxCollider* collider = world->DefensiveLineCollider.Get()) return collider->ClosestPoint(feet);
    if (engine::Transform* line = world->DefensiveLine.Get()) return line->position();
    return feet;
}

// Where a follower goes: once the battle world records the weapon actors and whom they follow,
// the last place of the one followed; until then the hero's feet.
Vector3 FollowPosition(Agent* hero, Agent* agent) {
    (void)agent;
    // Without a hero the follower gets its own feet, which lies within the one-unit follow
    // distance and so halts it.
    return hero ? hero->FeetPosition() : agent->FeetPosition();
}

// FeetPosition reads the actor's own transform: neither pinned nor mounted (the two go together). A
// mount handle whose object is gone says no here, and FeetPosition answers.
bool OnOwnFeet(const Agent* agent) { return !agent->IsHopelessMode() && agent->MountController().id() == 0; }

// The controller expects a unit or zero direction, hence the normalizing. The direction goes in
// first because UpdateMoveState works out the body's turn and strafe amounts from the controller's
// current state.
void SetMoveDir(Agent* agent, Vector3 velocity) {
    if (AgentController* controller = agent->Controller()) {
        controller->SetMoveDir(velocity.normalized());
        controller->UpdateMoveState();
    }
}

}  // namespace

// Sets the actor's target by its move type and returns the distance at which the caller should
// stop it, normally the hero's radius plus its own. Both modes share it: heroFeet is read only in
// avoidance mode, so navigation mode may pass zero. When a branch finds nothing to chase, the
// previous target stands.
[[gnu::always_inline]] inline float AgentManager::ChooseTarget(Agent* hero, Agent* agent, ::TroopMoveType moveType,
                                                               bool avoidance, Vector3 feet, Vector3 heroFeet,
                                                               bool hopeless) {
    float stop = (hero ? hero->BodyRadius : 0.0f) + agent->BodyRadius;
    switch (moveType) {
        case ::TroopMoveType::Random:
            stop = 0.5f;
            // A new point is picked within the body radius plus 0.5, which is no less than the
            // stop distance of 0.5, so a wanderer turns to its next point before it would halt.
            // With a search radius of 10 and a body radius of 0.5, that point lies 4.5 units from
            // the spawn position.
            if (FlatDistance(feet, agent->Target()) <= agent->BodyRadius + 0.5f) {
                Vector3 direction = engine::Random::onUnitSphere();
                direction.y = 0;
                direction = direction.normalized();
                agent->SetTarget(agent->spawnPos + direction * (agent->SearchRadius() * 0.5f - agent->BodyRadius), 0);
            }
            break;
        case ::TroopMoveType::Target:
            // On reaching its target the actor gets a new one 50 units ahead, and so keeps walking
            // the way it faces.
            if (stop >= FlatDistance(feet, agent->Target())) agent->SetTarget(feet + agent->Forward() * 50, 0);
            break;
        case ::TroopMoveType::Stop:
            // A target at its own feet is always within the stop distance, so the steering below
            // gives it no path and no wanted velocity.
            agent->SetTarget(feet, 0);
            agent->MovementVelocity = Vector3::zero;
            break;
        case ::TroopMoveType::None:
        case ::TroopMoveType::BaseCamp:
            // Only navigation mode searches by find-target type; avoidance mode goes on to the
            // default choice.
            if (!avoidance) {
                UpdateTarget(agent, hero);
                break;
            }
            [[fallthrough]];
        default:
            if (hopeless) {
                agent->SetTarget(DefensiveLinePoint(feet), 0);
            } else if (hero && avoidance) {
                // Avoidance mode aims at a plain point with no radius, while navigation mode below
                // hands over the hero as an actor to chase.
                agent->SetTarget(heroFeet, 0);
            } else if (hero) {
                agent->SetFirstTarget(hero);
            }
            break;
    }
    return stop;
}

[[gnu::always_inline]] inline void AgentManager::ClampTarget(Agent* agent) {
    // Only a moved point is written, so that a target inside the zone keeps its chased actor.
    Vector3 clamped = agent->Target();
    // A valid walk zone takes precedence over the map bounds, which apply to bosses alone. An
    // actor with neither keeps its target unclamped.
    if (agent->WalkZone.IsValid()) {
        clamped = agent->WalkZone.ClampXZ(agent->Target(), agent->BodyRadius);
    } else if (agent->IsBoss()) {
        GameWorld* world = GameWorld::Instance();
        if (MapGenerator* map = world ? world->MapGenerator.Get() : nullptr) {
            clamped = map->ToVaildPosition(agent->Target(), agent->BodyRadius);
        }
    }
    if (!(clamped == agent->Target())) agent->SetTarget(clamped, agent->TargetRadius());
}

// The steps that follow steering in avoidance mode. UpdateLife can set off a death, so the caller
// reads the hero's feet again after it.
[[gnu::always_inline]] inline void AgentManager::AfterSteps(Agent* agent, float dt) {
    if (agent->IsAliving() && !agent->weapons.empty()) agent->UpdateFireWeapon();
    if (agent->Life > 0) agent->UpdateLife();
    if (agent->PushForce.sqrMagnitude() > 0) {
        // The push holds its full strength while its duration lasts, then fades. With a frame of
        // 0.02 s the Lerp takes off a tenth, so 10 becomes 9, then 8.1.
        if (agent->PushForceDuration > 0) {
            agent->PushForceDuration -= dt;
        } else {
            agent->PushForce = Vector3::Lerp(agent->PushForce, Vector3::zero, 5 * dt);
        }
        // Fading by a share never reaches zero by itself, so a push shorter than about 0.32
        // (squared length below 0.1) is cut to none.
        if (agent->PushForce.sqrMagnitude() < 0.1f) agent->PushForce = Vector3::zero;
    }
}

// ---- navigation-mesh mode ----

void AgentManager::NavigationFrame() {
    // Each actor is steered first and then fires and ages. The hero is only mirrored: its
    // navigation agent is set to its feet and its velocity recorded, since its own controller does
    // the moving.
    Agent* hero = GameWorld::CurrentPlayer.Get();
    for (const engine::Ref<Agent>& ref : dictAgents) {
        Agent* agent = ref.Get();
        if (!agent || agent->IsDestroyed) continue;
        MoveAgent* handle = agent->MoveAgent.get();
        CustomNavMeshAgent* nav = handle ? handle->NavAgent.Get() : nullptr;
        if (agent->IsPlayer()) {
            if (nav) {
                nav->transform()->SetPosition(agent->FeetPosition());
                const Vector3 moveDir = agent->Controller() ? agent->Controller()->MoveDir() : Vector3::zero;
                agent->MovementVelocity = moveDir * agent->Speed();
            }
            continue;
        }
        if (nav && agent->IsAliving() && !agent->IsMoveRestricted() && agent->Speed() > 0) {
            if (nav->enabled()) {
                // An enabled navigation agent walks the mesh. Of the actors whose agent is
                // disabled, only flyers are steered, straight from their target below.
                SteerNav(hero, agent);
            } else if (agent->TroopMoveType() == ::TroopMoveType::Fly) {
                if (FlatDistance(agent->FeetPosition(), agent->Target()) <= agent->BodyRadius) {
                    // A flyer is finished once it arrives; the continue keeps it from firing or
                    // ageing after it has been destroyed.
                    agent->ForceDestroy();
                    continue;
                }
                handle->SetDestination(agent->Target(), agent->TargetRadius());
                nav->SetSpeed(agent->Speed());
                agent->MovementVelocity = handle->prefVelocity();
            }
        }
        if (agent->IsAliving() && !agent->weapons.empty()) agent->UpdateFireWeapon();
        if (agent->Life > 0) agent->UpdateLife();
    }
}

void AgentManager::SteerNav(Agent* hero, Agent* agent) {
    MoveAgent& handle = *agent->MoveAgent;
    CustomNavMeshAgent* nav = handle.NavAgent.Get();
    const ::TroopMoveType moveType = agent->TroopMoveType();
    // Zero stands in for the hero's feet, which are read only when the avoidance argument is true.
    const float stop = ChooseTarget(hero, agent, moveType, false, agent->FeetPosition(), Vector3::zero, Hopeless());
    if (moveType == ::TroopMoveType::Target) agent->MovementVelocity = nav->Velocity;
    ClampTarget(agent);
    // Something has moved the body, so the handle is brought to it before any path is set from the
    // old place.
    if (agent->IsResetORCAPos) {
        handle.SetPos(agent->FeetPosition());
        agent->IsResetORCAPos = false;
    }
    // Taken before the destination below changes; only the friend branch uses it.
    const Vector3 velocity = handle.prefVelocity();
    if (agent->IsFriend()) {
        const Vector3 follow = FollowPosition(hero, agent);
        // A friend follows the hero rather than its chosen target, and drops its path within one
        // unit so that it does not crowd him. It moves at the hero's speed to keep up.
        if (FlatDistance(agent->FeetPosition(), follow) > 1) {
            handle.SetDestination(follow, 1);
        } else {
            nav->ResetPath();
        }
        nav->SetSpeed(hero ? hero->Speed() : agent->Speed());
        SetMoveDir(agent, velocity);
        return;
    }
    const Vector3 toTarget = Flat(agent->Target() - agent->FeetPosition());
    // Stealth halts the actor at any distance; otherwise it halts once the flat distance is down
    // to the stop distance.
    if (agent->IsStealth() || toTarget.magnitude() <= stop) {
        nav->ResetPath();
    } else if (agent->IsPushing()) {
        // The push is a velocity: this frame's share of it.
        nav->Move(agent->PushForce * GameHelper::deltaTime());
        nav->SetSpeed(agent->Speed());
    } else {
        handle.SetDestination(agent->Target(), agent->TargetRadius());
        nav->SetSpeed(agent->Speed());
    }
}

// Tries its sources in order and takes the first that yields an actor: the strongest living
// attacker, the nearest living opponent, the first base camp, then the hero. The first two depend
// on the actor's find-target type. If none yields one, the target is left as it was.
void AgentManager::UpdateTarget(Agent* agent, Agent* hero) {
    if (!agent) return;
    if (agent->FindTargetType() == ::FindTargetType::MaxDamage) {
        BatchBehaviourManager* batches = BatchBehaviourManager::Instance();
        // Each round returns, breaks or erases one dead attacker, so the loop ends. With damage
        // 120 from actor 7 and 80 from actor 9, a dead 7 is erased and the next round picks 9.
        while (agent->DamageByAgentDict && !agent->DamageByAgentDict->empty()) {
            int bestId = 0;
            float bestDamage = 0;
            for (const auto& [id, damage] : *agent->DamageByAgentDict) {
                if (damage > bestDamage) {
                    bestDamage = damage;
                    bestId = id;
                }
            }
            // No id is found when no recorded damage is above zero.
            if (bestId < 1 || !batches) break;
            Agent* attacker = batches->Get<Agent>(0, bestId);
            if (!attacker) break;
            if (attacker->IsAliving()) {
                agent->SetFirstTarget(attacker);
                return;
            }
            // Erased only after the range loop is over, as erasing inside it would invalidate its
            // iterator.
            agent->DamageByAgentDict->erase(bestId);
        }
    }
    GameWorld* world = GameWorld::Instance();
    if (agent->FindTargetType() == ::FindTargetType::Nearest && world) {
        // The nearest of the other side: an actor of its own side would be, first of all, itself.
        const auto& others = agent->IsFriend() ? world->currentAgentEnemies : world->currentAgentFriends;
        Agent* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const auto& [id, ref] : others) {
            Agent* other = ref.Get();
            if (!other || other == agent || !other->IsAliving()) continue;
            const float distance = Vector3::Distance(other->FeetPosition(), agent->FeetPosition());
            // The strict comparison keeps the first of several opponents at equal distance. This
            // distance includes height, unlike the steering ones.
            if (distance < best) {
                best = distance;
                nearest = other;
            }
        }
        if (nearest) {
            agent->SetFirstTarget(nearest);
            return;
        }
    }
    if (world) {
        const auto camps = world->currentTroopGroupDic.find(static_cast<int>(::TroopType::BaseCamp));
        if (camps != world->currentTroopGroupDic.end() && !camps->second.empty()) {
            if (Agent* camp = camps->second.front().Get()) {
                agent->SetFirstTarget(camp);
                return;
            }
        }
    }
    if (hero) agent->SetFirstTarget(hero);
}

// ---- avoidance mode ----

void AgentManager::AvoidanceFrame() {
    // Steers each actor through the avoidance simulation and gathers in movementAgents those the
    // contact pass must handle. The list is rebuilt every frame, and the pass runs once the loop
    // is done, when all velocities are set.
    Agent* hero = GameWorld::CurrentPlayer.Get();
    const float dt = GameHelper::deltaTime();
    Vector3 heroForward = hero ? Flat(hero->Forward()).normalized() : Vector3::forward;
    const bool hopeless = Hopeless();
    // Once for the frame, as no actor's step moves the hero; again after one that may have set off a death.
    Vector3 heroFeet = hero ? hero->FeetPosition() : Vector3::zero;
    movementAgents.clear();
    for (const engine::Ref<Agent>& ref : dictAgents) {
        Agent* agent = ref.Get();
        if (!agent || agent->IsDestroyed) continue;
        MoveAgent* handle = agent->MoveAgent.get();
        const engine::OrcaAgent* orca = handle && handle->ORCAAgent ? &handle->ORCAAgent : nullptr;
        if (agent->IsPlayer()) {
            if (orca) {
                orca->SetPosition(agent->FeetPosition());
                const Vector3 moveDir = agent->Controller() ? agent->Controller()->MoveDir() : Vector3::zero;
                agent->MovementVelocity = moveDir * agent->Speed();
                // A hero standing still pushes nobody, so it casts no ray.
                if (agent->MovementVelocity.sqrMagnitude() > 0) movementAgents.push_back(agent);
            }
            continue;
        }
        float speed = 0;
        // The speed is looked up last, only for actors that pass the other tests, and is handed on
        // to SteerOrca.
        if (orca && agent->IsAliving() && !agent->IsMoveRestricted() && (speed = agent->Speed()) > 0) {
            if (!orca->navigationEnabled()) {
                if (agent->TroopMoveType() == ::TroopMoveType::Fly) {
                    if (FlatDistance(agent->FeetPosition(), agent->Target()) <= agent->BodyRadius) {
                        agent->ForceDestroy();
                        if (hero) heroFeet = hero->FeetPosition();
                        continue;
                    }
                    const Vector3 velocity = Flat(agent->Target() - agent->FeetPosition()).normalized() * agent->Speed();
                    orca->SetPrefVelocity(velocity);
                    agent->MovementVelocity = velocity;
                }
                // With navigation off the simulation does not carry the actor, so the contact pass
                // has to.
                movementAgents.push_back(agent);
            } else {
                SteerOrca(hero, agent, heroForward, heroFeet, dt, speed, hopeless);
            }
        } else if (!agent->IsMoveRestricted()) {
            // Actors without an avoidance agent, not alive or with no speed are not steered, but
            // can still be knocked back or pushed.
            movementAgents.push_back(agent);
        }
        // Noted beforehand, because UpdateLife may change Life and the hero's feet must be read
        // again whenever it ran.
        const bool timed = agent->Life > 0;
        AfterSteps(agent, dt);
        if (timed && hero) heroFeet = hero->FeetPosition();
    }
    if (!movementAgents.empty()) ContactPass();
}

// Gives the simulation a wanted velocity and draws the body toward the simulated position, rather
// than moving the body by that velocity directly. The simulation can thus bend the path around
// neighbours.
[[gnu::always_inline]] inline void AgentManager::SteerOrca(Agent* hero, Agent* agent, Vector3 heroForward,
                                                           Vector3 heroFeet, float dt, float speed, bool hopeless) {
    const engine::OrcaAgent& orca = agent->MoveAgent->ORCAAgent;
    engine::Transform* transform = agent->OwnTransform();
    // Nothing below moves the actor before its transform is set at the end: one read serves both.
    const Vector3 standing = transform->position();
    const Vector3 feet = OnOwnFeet(agent) ? standing : agent->FeetPosition();
    const ::TroopMoveType moveType = agent->TroopMoveType();
    const float stop = ChooseTarget(hero, agent, moveType, true, feet, heroFeet, hopeless);
    if (moveType == ::TroopMoveType::Target) {
        agent->MovementVelocity = orca.velocity();
        // Goes into the contact pass as well, so that an actor walking to a target can push those
        // it meets.
        movementAgents.push_back(agent);
    }
    ClampTarget(agent);
    // The simulation is put where the body now is; otherwise the moves below would draw the body
    // back to the old place.
    if (agent->IsResetORCAPos) {
        orca.SetPosition(agent->FeetPosition());
        agent->IsResetORCAPos = false;
    }
    if (agent->IsFriend()) {
        const Vector3 velocity = orca.velocity();
        Vector3 preferred = Vector3::zero;
        if (agent->IsPushing()) {
            preferred = agent->PushForce;
        } else {
            const Vector3 follow = Flat(FollowPosition(hero, agent) - feet);
            // Within one unit of the hero the wanted velocity stays zero and the friend rests.
            if (follow.magnitude() > 1) preferred = follow.normalized() * speed;
        }
        orca.SetPrefVelocity(preferred);
        if (hero) orca.SetMaxSpeed(hero->Speed());
        // A friend closes a share of the gap: at 0.02 s a frame that is 0.3 of it, so large gaps
        // close fast and small ones gently. The move toward the simulated position for others,
        // further down, is capped instead, at 15 units a second or 0.3 units in such a frame.
        transform->SetPosition(Vector3::Lerp(standing, orca.position(), 15 * dt));
        SetMoveDir(agent, velocity);
        return;
    }
    const Vector3 toTarget = Flat(agent->Target() - feet);
    const float distance = toTarget.magnitude();
    Vector3 preferred = Vector3::zero;
    // In stealth or within the stop distance the wanted velocity stays zero.
    if (!agent->IsStealth() && distance > stop) {
        if (agent->IsPushing()) {
            preferred = agent->PushForce;
            movementAgents.push_back(agent);
        } else {
            // toTarget.normalized(), from the length already taken.
            preferred = (distance > 1e-5f ? toTarget / distance : Vector3::zero) * speed;
        }
    }
    orca.SetPrefVelocity(preferred);
    // An elite left too far behind is set down 10 units past its target, along the way the hero
    // faces. For a target at (0, 0, 0) and a hero facing +z, that is (0, 0, 10), then brought to a
    // valid map position.
    if (agent->IsElite() && distance >= StaticDatas::EnemyTransferDistance) {
        Vector3 landing = agent->Target() + heroForward * 10;
        GameWorld* world = GameWorld::Instance();
        if (MapGenerator* map = world ? world->MapGenerator.Get() : nullptr) {
            landing = map->ToVaildPosition(landing, agent->BodyRadius);
        }
        // Simulation and body jump together; if one stayed behind, the next frame would drag the
        // body back across the gap.
        orca.SetPosition(landing);
        transform->SetPosition(landing);
    } else {
        transform->SetPosition(Vector3::MoveTowards(standing, orca.position(), 15 * dt));
    }
    // Closer than 0.1 units the direction is too short to give a steady heading, so the rotation
    // is kept. The flat vector keeps the body upright, and the turn is limited to TurnSpeed times
    // the frame time: 360 at 0.02 s allows 7.2 degrees.
    if (toTarget.sqrMagnitude() > 0.01f) {
        const engine::Quaternion look = engine::Quaternion::LookRotation(toTarget);
        transform->SetRotation(engine::Quaternion::RotateTowards(transform->rotation(), look, agent->TurnSpeed * dt));
    }
}
