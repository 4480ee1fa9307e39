/*
 * Runs one hidden agent as a small state machine over an engine agent and an engine obstacle on
 * the same object. An update copies the visible agent's position, takes the speed from the move
 * since the last update, then may recover the path and may switch between walking and blocking.
 * The destination is stored apart from the engine agent, so it outlives a blocking spell or a
 * restart and can be sent again. Settings, size, parent, rotation and scale arrive through
 * subscriptions, which Start or LinkWithCustomAgent sets up and OnCustomDestroy removes.
 */
#include "game/battle/movement/navigation/HiddenNavMeshAgent.h"

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "engine/object/GameObject.h"
#include "engine/object/Time.h"
#include "engine/object/Transform.h"
#include "game/battle/movement/navigation/CustomNavMesh.h"
#include "game/battle/movement/navigation/CustomNavMeshAgent.h"
#include "game/battle/movement/navigation/NavMeshExtensions.h"

using engine::Vector3;

float HiddenNavMeshAgent::Clock() { return engine::Time::time(); }

// Parts

CustomNavMeshAgent* HiddenNavMeshAgent::CustomAgent() {
    // The component reference is tried first; if it is empty, the remembered object is searched
    // again, so a new component on the same object is picked up.
    if (CustomNavMeshAgent* cached = customAgent.Get()) return cached;
    engine::GameObject* object = customAgentObject.Get();
    CustomNavMeshAgent* found = object ? object->GetComponent<CustomNavMeshAgent>() : nullptr;
    customAgent = found;
    return found;
}

engine::NavMeshAgent* HiddenNavMeshAgent::Agent() {
    if (engine::NavMeshAgent* cached = agent_.Get()) return cached;
    engine::NavMeshAgent* found = GetComponent<engine::NavMeshAgent>();
    const bool existed = found != nullptr;
    if (!found) found = gameObject()->AddComponent<engine::NavMeshAgent>();
    // The reference must be stored before UpdateAgent, which reads agent_ directly and returns
    // early while it is empty. A newly added agent gets no settings here and waits for the next
    // UpdateAgent.
    agent_ = found;
    if (existed) UpdateAgent();
    return found;
}

engine::NavMeshObstacle* HiddenNavMeshAgent::Obstacle() {
    if (engine::NavMeshObstacle* cached = obstacle_.Get()) return cached;
    engine::NavMeshObstacle* found = GetComponent<engine::NavMeshObstacle>();
    const bool existed = found != nullptr;
    if (!found) {
        found = gameObject()->AddComponent<engine::NavMeshObstacle>();
        // Without carving, a blocking twin would not cut the mesh, and other agents' paths would
        // run straight through it.
        found->SetCarving(true);
    }
    obstacle_ = found;
    if (existed) {
        UpdateAgent();
        UpdateMesh();
    }
    return found;
}

bool HiddenNavMeshAgent::AgentOn() {
    engine::NavMeshAgent* agent = agent_.Get();
    return agent && agent->enabled();
}

float HiddenNavMeshAgent::SurfaceAgentRadius() {
    // Zero means not read yet. The first nonzero radius is kept, and agent type 0 stands in while
    // there is no visible agent.
    if (surfaceAgentRadius != 0.0f) return surfaceAgentRadius;
    CustomNavMeshAgent* visible = CustomAgent();
    surfaceAgentRadius = NavMeshExtensions::GetAgentTypeRadius(visible ? visible->AgentTypeID() : 0);
    return surfaceAgentRadius;
}

// Destination and modes

bool HiddenNavMeshAgent::SetDestination(Vector3 target) {
    // A target within 0.2 of the stored destination counts as the same one, and the stored value
    // stays. With 5 stored on one axis, 5.15 is skipped, but a following 5.3 is sent, because it
    // is compared with 5 and not with 5.15.
    if (AgentOn() && destination && Vector3::Distance(*destination, target) <= MIN_DESTINATION_DISTANCE) return true;
    SwitchToAgent();
    destination = target;
    // A new target restarts both recovery clocks, so time spent standing before the order does not
    // count as being stuck.
    lastMovementTime = lastPathRecoveryCheck = Clock();
    return Agent()->SetDestination(target);
}

void HiddenNavMeshAgent::ResetPath() {
    destination.reset();
    if (AgentOn()) Agent()->ResetPath();
}

void HiddenNavMeshAgent::SetIsBlocking(bool value) {
    if (value != isBlocking) timer = 0.0f;
    if (value) {
        SwitchToObstacle();
    } else {
        SwitchToAgent();
        // The engine agent was off while blocking, so the stored destination has to be sent again
        // for it to walk on.
        if (destination) Agent()->SetDestination(*destination);
    }
}

void HiddenNavMeshAgent::SwitchToObstacle() {
    isBlocking = true;
    // The part in use goes off before the other comes on, here and in SwitchToAgent, so the two
    // are not on together even for a moment.
    Agent()->SetEnabled(false);
    Obstacle()->SetEnabled(true);
    timer = 0.0f;
}

void HiddenNavMeshAgent::SwitchToAgent() {
    isBlocking = false;
    Obstacle()->SetEnabled(false);
    Agent()->SetEnabled(true);
    timer = 0.0f;
    lastMovementTime = Clock();
}

Vector3 HiddenNavMeshAgent::Velocity() { return AgentOn() ? Agent()->velocity() : Vector3::zero; }

void HiddenNavMeshAgent::SetVelocity(Vector3 value) {
    // Only a nonzero velocity wakes a blocking or idle twin; zero is passed on just when the agent
    // is already on, so a stop order does not end blocking.
    if (value.sqrMagnitude() > 0.0f) {
        SwitchToAgent();
        Agent()->SetVelocity(value);
    } else if (AgentOn()) {
        Agent()->SetVelocity(value);
    }
}

Vector3 HiddenNavMeshAgent::Destination() { return AgentOn() ? Agent()->destination() : transform()->position(); }

Vector3 HiddenNavMeshAgent::DesiredVelocity() { return AgentOn() ? Agent()->desiredVelocity() : Vector3::zero; }

bool HiddenNavMeshAgent::Path(engine::NavMeshPath& out) {
    if (!AgentOn()) {
        out.ClearCorners();
        return false;
    }
    Agent()->GetPath(out);
    return true;
}

bool HiddenNavMeshAgent::HasPath() { return AgentOn() && Agent()->hasPath(); }

float HiddenNavMeshAgent::RemainingDistance() {
    // Infinity while the agent is off keeps a blocked twin from looking as if it had arrived.
    return AgentOn() ? Agent()->remainingDistance() : engine::Mathf::Infinity;
}

// Linking and following

bool HiddenNavMeshAgent::IsLinkedWith(const CustomNavMeshAgent* agent) const {
    // Compares the cached reference only, with no search, and a null agent is never linked.
    return agent && customAgent.Get() == agent;
}

void HiddenNavMeshAgent::LinkWithCustomAgent(CustomNavMeshAgent* agent) {
    customAgent = agent;
    // The object is remembered beside the component, as CustomAgent() needs it to search again.
    customAgentObject = agent ? agent->gameObject() : nullptr;
    UpdateAgent();
    UpdateMesh();
    // The parent is set before position, rotation and scale, so these are written under the new
    // parent.
    UpdateParent();
    UpdatePosition();
    UpdateRotation();
    UpdateScale();
    TrySubscribe();
}

void HiddenNavMeshAgent::UpdateAgent() {
    CustomNavMeshAgent* visible = CustomAgent();
    // The raw references are read here, as Agent() and Obstacle() may themselves call this method
    // and would add missing parts.
    engine::NavMeshAgent* agent = agent_.Get();
    if (!visible || !agent) return;
    CustomNavMeshAgent::TransferAgentValues(*visible, *agent);
    agent->SetBaseOffset(visible->BaseOffset());
    if (engine::NavMeshObstacle* obstacle = obstacle_.Get()) {
        obstacle->SetCarvingMoveThreshold(visible->CarvingMoveThreshold());
        obstacle->SetCarvingTimeToStationary(visible->CarvingTimeToStationary());
        obstacle->SetCarveOnlyStationary(visible->CarveOnlyStationary());
    }
}

void HiddenNavMeshAgent::UpdateMesh() {
    CustomNavMeshAgent* visible = CustomAgent();
    engine::NavMeshObstacle* obstacle = obstacle_.Get();
    if (!visible || !obstacle) return;
    const float h = visible->Height(), r = visible->Radius(), b = visible->BaseOffset();
    const Vector3 s = visible->transform()->localScale();
    // The wider horizontal scale counts for both axes. With height 2, radius 0.5 and scale (3, 1,
    // 1), half the height is 1 and the scaled radius 1.5, so the shape is a box; at scale 1 it is
    // 1 against 0.5, a capsule.
    const float m = std::max(std::fabs(s.x), std::fabs(s.z));
    // A capsule that would be wider than tall stands as a box.
    obstacle->SetShape(h * std::fabs(s.y) * 0.5f < r * m ? engine::NavMeshObstacleShape::Box
                                                          : engine::NavMeshObstacleShape::Capsule);
    // The size is written without the scale, which only the shape test above applies: height 2 and
    // radius 0.5 give (1, 2, 1).
    obstacle->SetSize({2.0f * r, h, 2.0f * r});
    if (h * 0.5f - b != 0.0f) obstacle->SetCenter({0, h * 0.5f - b, 0});
}

void HiddenNavMeshAgent::UpdateParent() {
    if (CustomNavMeshAgent* visible = CustomAgent()) transform()->SetParent(visible->transform()->parent(), true);
}

void HiddenNavMeshAgent::UpdatePosition() {
    if (CustomNavMeshAgent* visible = CustomAgent()) {
        transform()->SetPosition(visible->transform()->position() + CustomNavMesh::HiddenTranslation());
    }
}

void HiddenNavMeshAgent::UpdateRotation() {
    if (CustomNavMeshAgent* visible = CustomAgent()) transform()->SetRotation(visible->transform()->rotation());
}

void HiddenNavMeshAgent::UpdateScale() {
    UpdatePosition();
    CustomNavMeshAgent* visible = CustomAgent();
    if (!visible) return;
    const Vector3 s = visible->transform()->localScale();
    const float m = std::max(std::fabs(s.x), std::fabs(s.z));
    // Both horizontal axes take the larger absolute scale, so the twin stays round: (2, 1, -3)
    // becomes (3, 1, 3). An equal result returns early and spares the obstacle update.
    const Vector3 scale{m, s.y, m};
    if (scale == transform()->localScale()) return;
    transform()->SetLocalScale(scale);
    UpdateMesh();
}

void HiddenNavMeshAgent::TrySubscribe() {
    if (subscribed) return;
    CustomNavMeshAgent* visible = CustomAgent();
    if (!visible) return;
    // The callbacks hold a reference instead of a bare pointer, so a call that comes after the
    // twin is gone does nothing.
    const engine::Ref<HiddenNavMeshAgent> self(this);
    auto call = [self](void (HiddenNavMeshAgent::*update)()) {
        return [self, update] {
            if (HiddenNavMeshAgent* twin = self.Get()) (twin->*update)();
        };
    };
    tokens_[0] = visible->onChange.Add(call(&HiddenNavMeshAgent::UpdateAgent));
    tokens_[1] = visible->onAgentMeshChange.Add(call(&HiddenNavMeshAgent::UpdateMesh));
    tokens_[2] = visible->onAgentPositionChange.Add(call(&HiddenNavMeshAgent::UpdatePosition));
    tokens_[3] = visible->onParentChange.Add(call(&HiddenNavMeshAgent::UpdateParent));
    tokens_[4] = visible->onRotationChange.Add(call(&HiddenNavMeshAgent::UpdateRotation));
    tokens_[5] = visible->onScaleChange.Add(call(&HiddenNavMeshAgent::UpdateScale));
    translationToken_ = CustomNavMesh::SubscribeHiddenTranslationUpdate(call(&HiddenNavMeshAgent::UpdatePosition));
    // The tokens belong to this agent's lists, so it is remembered separately from customAgent,
    // which a later link may change.
    subscribedTo_ = visible;
    subscribed = true;
}

void HiddenNavMeshAgent::TryUnsubscribe() {
    if (!subscribed) return;
    if (CustomNavMeshAgent* visible = subscribedTo_.Get()) {
        visible->onChange.Remove(tokens_[0]);
        visible->onAgentMeshChange.Remove(tokens_[1]);
        visible->onAgentPositionChange.Remove(tokens_[2]);
        visible->onParentChange.Remove(tokens_[3]);
        visible->onRotationChange.Remove(tokens_[4]);
        visible->onScaleChange.Remove(tokens_[5]);
    }
    // This list does not belong to the visible agent, so the token is removed even when that agent
    // no longer exists.
    CustomNavMesh::UnsubscribeHiddenTranslationUpdate(translationToken_);
    for (int& token : tokens_) token = 0;
    translationToken_ = 0;
    subscribed = false;
}

// Lifecycle

void HiddenNavMeshAgent::OnCustomEnable() {
    // A restart cut short by a deactivation never reached its end; the twin starts idle again.
    isForceComponentFullRestart = false;
    // Both accessors add a missing part, so from here on UpdateAgent and UpdateMesh have
    // references to work on.
    Obstacle()->SetEnabled(false);
    Agent()->SetEnabled(false);
}

void HiddenNavMeshAgent::Start() {
    // If the twin was told to block between enabling and Start, its obstacle is already on and the
    // agent must stay off.
    if (!Obstacle()->enabled()) {
        Agent()->SetEnabled(true);
        UpdateMesh();
    }
    TrySubscribe();
}

void HiddenNavMeshAgent::OnCustomDestroy() { TryUnsubscribe(); }

void HiddenNavMeshAgent::OnCustomUpdate() {
    if (IsSuppended) return;
    CustomNavMeshAgent* visible = CustomAgent();
    if (!visible) return;
    const Vector3 position = visible->transform()->position() + CustomNavMesh::HiddenTranslation();
    transform()->SetPosition(position);
    const float dt = engine::Time::deltaTime();
    // A zero frame time, as in a pause, gives speed 0 instead of a division by zero. A move of 0.1
    // in 0.02 seconds gives 5.
    const float speed = dt > 0.0f ? Vector3::Distance(lastPosition, position) / dt : 0.0f;
    if (IsAutoReocver) CheckPathStatusAndRecover(speed);

    if (isBlocking) {
        // Moving fast enough, for instance when pushed, ends blocking at once; the timed attempt
        // below is tried only when this does not apply.
        if (visible->UnblockAtSpeed() && speed > visible->UnblockSpeedThreshold()) {
            SetIsBlocking(false);
        } else if (visible->UnblockAfterDuration()) {
            if (timer >= visible->TimeToUnblock()) {
                // The timer is cleared before the attempt, so one that fails is repeated only
                // after another full TimeToUnblock.
                timer = 0.0f;
                TryUnblock();
            } else {
                timer += dt;
            }
        }
    } else if (visible->BlockAfterDuration()) {
        // The timer must fill with slow frames in a row, since one fast frame clears it. With a
        // limit of 1 and frames of 0.25, four slow frames fill it and the fifth starts blocking.
        if (timer >= visible->TimeToBlock()) {
            SetIsBlocking(true);
        } else if (speed > visible->BlockSpeedThreshold()) {
            timer = 0.0f;
        } else {
            timer += dt;
        }
    }
    lastPosition = position;
}

// Recovery

void HiddenNavMeshAgent::TryUnblock() {
    if (!destination) return;
    CustomNavMeshAgent* visible = CustomAgent();
    if (!visible) return;
    const Vector3 position = transform()->position();
    // The position is taken as the middle of the body, so half the scaled height is subtracted to
    // measure from the ground, where path corners lie.
    const Vector3 feet = position - Vector3(0, visible->Height() * 0.5f * transform()->localScale().y, 0);
    const engine::NavMeshQueryFilter filter{visible->AgentTypeID(), engine::NavMesh::AllAreas};
    const float r = SurfaceAgentRadius();
    engine::NavMeshHit from, to;
    // The mesh near a blocking twin is cut by its own obstacle, so the start is searched in a
    // radius around it; the destination gets a wider one. With both radii 0.5 these are 1.5 and
    // 3.5. If either search fails, the twin stays an obstacle.
    if (!engine::NavMesh::SamplePosition(position, from, r + posSamplingModifier * visible->Radius(), filter)) return;
    if (!engine::NavMesh::SamplePosition(*destination, to, r + destSamplingModifier * visible->Radius(), filter)) {
        return;
    }
    if (!engine::NavMesh::CalculatePath(from.position, to.position, filter, unblockPath_) ||
        unblockPath_.corners().empty()) {
        return;
    }
    const float now = Vector3::Distance(feet, *destination);
    const float after = Vector3::Distance(unblockPath_.corners().back(), *destination);
    // Leaving the spot must pay off. At distance 10 with threshold 1, a path ending 8 from the
    // destination is taken, since 10 > 9, but one ending 9.5 away is not, since 10 < 10.5. The
    // last corner is used because a path may stop short of its target.
    if (now > after + visible->DistanceReductionThreshold()) {
        SwitchToAgent();
        Agent()->SetPath(unblockPath_);
    } else {
        timer = 0.0f;
    }
}

void HiddenNavMeshAgent::CheckPathStatusAndRecover(float currentSpeed) {
    // A blocking twin, one without a destination and one already restarting have nothing to
    // recover; the last test also keeps restarts from overlapping.
    if (!AgentOn() || !destination || isForceComponentFullRestart) return;
    CustomNavMeshAgent* visible = CustomAgent();
    const float clock = Clock();
    if (currentSpeed > MIN_MOVEMENT_THRESHOLD) {
        // Being stuck needs both a long stand and a real distance left. With a stopping distance
        // of 1, standing 1.4 away counts as arrived, while 1.6 away restarts after 3 seconds by
        // default.
        lastMovementTime = clock;
    } else if (clock - lastMovementTime > m_StuckDetectionTime &&
               Vector3::Distance(transform()->position(), *destination) >
                   (visible ? visible->StoppingDistance() : 0.0f) + STUCK_DETECTION_EXTRA_DISTANCE) {
        StartFullRestart();
        return;
    }
    // The stuck test above runs on every call, but the path state is looked at only once per
    // interval.
    if (clock - lastPathRecoveryCheck <= m_PathRecoveryCheckInterval) return;
    lastPathRecoveryCheck = clock;
    engine::NavMeshAgent* agent = Agent();
    const bool pending = agent->pathPending();
    const bool hasPath = agent->hasPath();
    const engine::NavMeshPathStatus status = agent->pathStatus();
    // A partial path is a reason only when the agent is also nearly still, so one that is walking
    // along it is left alone.
    const bool restart = (pending && !hasPath && status == engine::NavMeshPathStatus::PathComplete) ||
                         status == engine::NavMeshPathStatus::PathInvalid ||
                         (status == engine::NavMeshPathStatus::PathPartial &&
                          agent->velocity().magnitude() < MIN_MOVEMENT_THRESHOLD) ||
                         (!hasPath && !pending) || !agent->isOnNavMesh() ||
                         (pending && clock - lastMovementTime > m_StuckDetectionTime);
    if (restart) StartFullRestart();
}

void HiddenNavMeshAgent::ForceComponentRestart() {
    const std::optional<Vector3> remembered = destination;
    engine::NavMeshAgent* agent = Agent();
    // This clears the engine agent's path directly; the twin's own ResetPath would also forget the
    // destination. The component stays enabled, unlike in the full restart.
    agent->ResetPath();
    if (remembered) agent->SetDestination(*remembered);
    lastMovementTime = Clock();
    engine::Debug::Log("Agent " + gameObject()->name + " path reset and destination restored");
}

void HiddenNavMeshAgent::StartFullRestart() {
    // The routine runs on this component, so none is started while it is inactive or disabled.
    if (!isActiveAndEnabled()) return;
    StartRoutine(ForceComponentFullRestart());
}

engine::Routine HiddenNavMeshAgent::ForceComponentFullRestart() {
    // Set before the wait, so that CheckPathStatusAndRecover does nothing until the restart ends.
    isForceComponentFullRestart = true;
    engine::Debug::Log("Agent " + gameObject()->name + " force component full restart");
    const std::optional<Vector3> remembered = destination;
    Agent()->SetEnabled(false);
    co_await engine::WaitForSeconds(FULL_RESTART_WAIT);
    // The agent is fetched again after the wait, as a pointer from before it may no longer be
    // valid.
    engine::NavMeshAgent* agent = Agent();
    agent->SetEnabled(true);
    if (remembered) {
        destination = remembered;
        agent->SetDestination(*remembered);
    }
    // Without this, the time spent waiting would count as standing still and could set off the
    // next restart at once.
    lastMovementTime = Clock();
    engine::Debug::Log("Agent " + gameObject()->name + " component fully restarted");
    isForceComponentFullRestart = false;
}
