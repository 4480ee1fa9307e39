/*
 * Moves an actor by following a hidden twin that travels on the offset mesh. Enabling prepares the
 * actor's own engine agent and finds or makes the twin; orders such as SetDestination then go to
 * the twin with the translation added, and positions read from it have the translation taken off.
 * Update turns the twin's velocity into a limited acceleration, a step and a turn of the visible
 * object, after reporting transform changes made since the last check. Setters write the field,
 * then the engine agent, then notify, so a handler finds both up to date. Most twin calls do
 * nothing, or give a neutral answer, while there is no twin.
 */
#include "game/battle/movement/navigation/CustomNavMeshAgent.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Time.h"
#include "engine/object/Transform.h"
#include "game/battle/movement/navigation/CustomNavMesh.h"
#include "game/battle/movement/navigation/HiddenNavMeshAgent.h"

using engine::Vector3;

namespace {
const std::string kHidden = "(Hidden) ";
}  // namespace

// Fetches the engine agent once and keeps it; a missing one is added. The setters call this, so a
// setting changed before the first enable already brings the component into being. Code that must
// not add one reads navAgent_ directly.
engine::NavMeshAgent* CustomNavMeshAgent::NavAgent() {
    if (engine::NavMeshAgent* cached = navAgent_.Get()) return cached;
    engine::NavMeshAgent* found = GetComponent<engine::NavMeshAgent>();
    if (!found) found = gameObject()->AddComponent<engine::NavMeshAgent>();
    navAgent_ = found;
    return found;
}

// Copies one way, from the stored fields to the engine agent. The blocking, carving and rotation
// settings are left out, since they act elsewhere than on that agent.
void CustomNavMeshAgent::TransferAgentValues(const CustomNavMeshAgent& sourceAgent, engine::NavMeshAgent& destAgent) {
    destAgent.SetAgentTypeID(sourceAgent.m_AgentTypeID);
    destAgent.SetRadius(sourceAgent.m_Radius);
    destAgent.SetHeight(sourceAgent.m_Height);
    destAgent.SetAreaMask(sourceAgent.m_WalkableMask);
    destAgent.SetSpeed(sourceAgent.m_Speed);
    destAgent.SetAcceleration(sourceAgent.m_Acceleration);
    destAgent.SetAngularSpeed(sourceAgent.m_AngularSpeed);
    destAgent.SetStoppingDistance(sourceAgent.m_StoppingDistance);
    destAgent.SetAutoTraverseOffMeshLink(sourceAgent.m_AutoTraverseOffMeshLink);
    destAgent.SetAutoBraking(sourceAgent.m_AutoBraking);
    destAgent.SetAutoRepath(sourceAgent.m_AutoRepath);
    destAgent.SetBaseOffset(sourceAgent.m_BaseOffset);
    destAgent.SetObstacleAvoidanceType(sourceAgent.m_ObstacleAvoidanceType);
    destAgent.SetAvoidancePriority(sourceAgent.m_AvoidancePriority);
}

// Settings

void CustomNavMeshAgent::SetAgentTypeID(int value) {
    m_AgentTypeID = value;
    NavAgent()->SetAgentTypeID(value);
    onChange.Invoke();
}

void CustomNavMeshAgent::SetRadius(float value) {
    m_Radius = value;
    NavAgent()->SetRadius(value);
    onChange.Invoke();
}

// Height also alters the drawn mesh and the placement, so two further lists run after the general
// one.
void CustomNavMeshAgent::SetHeight(float value) {
    m_Height = value;
    NavAgent()->SetHeight(value);
    onChange.Invoke();
    onAgentMeshChange.Invoke();
    onAgentPositionChange.Invoke();
}

void CustomNavMeshAgent::SetAreaMask(int value) {
    m_WalkableMask = value;
    NavAgent()->SetAreaMask(value);
    onChange.Invoke();
}

void CustomNavMeshAgent::SetSpeed(float value) {
    m_Speed = value;
    NavAgent()->SetSpeed(value);
    onChange.Invoke();
}

void CustomNavMeshAgent::SetAcceleration(float value) {
    m_Acceleration = value;
    NavAgent()->SetAcceleration(value);
    onChange.Invoke();
}

void CustomNavMeshAgent::SetAngularSpeed(float value) {
    m_AngularSpeed = value;
    NavAgent()->SetAngularSpeed(value);
    onChange.Invoke();
}

void CustomNavMeshAgent::SetStoppingDistance(float value) {
    m_StoppingDistance = value;
    NavAgent()->SetStoppingDistance(value);
    onChange.Invoke();
}

void CustomNavMeshAgent::SetAutoTraverseOffMeshLink(bool value) {
    m_AutoTraverseOffMeshLink = value;
    NavAgent()->SetAutoTraverseOffMeshLink(value);
    onChange.Invoke();
}

void CustomNavMeshAgent::SetAutoBraking(bool value) {
    m_AutoBraking = value;
    NavAgent()->SetAutoBraking(value);
    onChange.Invoke();
}

void CustomNavMeshAgent::SetAutoRepath(bool value) {
    m_AutoRepath = value;
    NavAgent()->SetAutoRepath(value);
    onChange.Invoke();
}

// The offset shifts the drawn mesh against the object, hence the extra mesh notification.
void CustomNavMeshAgent::SetBaseOffset(float value) {
    m_BaseOffset = value;
    NavAgent()->SetBaseOffset(value);
    onChange.Invoke();
    onAgentMeshChange.Invoke();
}

void CustomNavMeshAgent::SetObstacleAvoidanceType(engine::ObstacleAvoidanceType value) {
    m_ObstacleAvoidanceType = value;
    NavAgent()->SetObstacleAvoidanceType(value);
    onChange.Invoke();
}

void CustomNavMeshAgent::SetAvoidancePriority(int value) {
    m_AvoidancePriority = value;
    NavAgent()->SetAvoidancePriority(value);
    onChange.Invoke();
}

// The carving settings have no place on the engine agent, so they are stored and announced through
// onChange alone.
void CustomNavMeshAgent::SetCarvingMoveThreshold(float value) {
    m_CarvingMoveThreshold = value;
    onChange.Invoke();
}

void CustomNavMeshAgent::SetCarvingTimeToStationary(float value) {
    m_TimeToStationary = value;
    onChange.Invoke();
}

void CustomNavMeshAgent::SetCarveOnlyStationary(bool value) {
    m_CarveOnlyStationary = value;
    onChange.Invoke();
}

// Switches the actor's own engine agent on or off without telling the subscribers. With it off,
// Move and Update shift the transform directly.
void CustomNavMeshAgent::SetDuplicateAgent(bool value) {
    m_DuplicateAgent = value;
    NavAgent()->SetEnabled(value);
}

// The twin

HiddenNavMeshAgent* CustomNavMeshAgent::HiddenAgent() {
    if (HiddenNavMeshAgent* cached = hiddenAgent.Get()) return cached;
    engine::GameObject* object = hiddenAgentObject.Get();
    HiddenNavMeshAgent* found = object ? object->GetComponent<HiddenNavMeshAgent>() : nullptr;
    hiddenAgent = found;
    return found;
}

// Both references are set together, so clearing the twin also clears the object that HiddenAgent()
// would fall back on.
void CustomNavMeshAgent::SetHiddenAgent(HiddenNavMeshAgent* value) {
    hiddenAgent = value;
    hiddenAgentObject = value ? value->gameObject() : nullptr;
}

// Restores the rule that the twin stands at the agent's position plus the translation: an agent at
// (10, 0, 4) has its twin at (1010, 0, 4) by default.
void CustomNavMeshAgent::PlaceTwin() {
    if (HiddenNavMeshAgent* twin = HiddenAgent()) {
        twin->transform()->SetPosition(transform()->position() + CustomNavMesh::HiddenTranslation());
    }
}

// Takes a visible position. False means that there is no twin or that the twin refused the target.
bool CustomNavMeshAgent::SetDestination(Vector3 target) {
    HiddenNavMeshAgent* twin = HiddenAgent();
    return twin && twin->SetDestination(target + CustomNavMesh::HiddenTranslation());
}

void CustomNavMeshAgent::ResetPath() {
    if (HiddenNavMeshAgent* twin = HiddenAgent()) twin->ResetPath();
}

// The offset is in world space on both branches. The engine agent is preferred while it runs,
// because it keeps the move on its mesh; a plain translation has no such limit.
void CustomNavMeshAgent::Move(Vector3 offset) {
    engine::NavMeshAgent* own = NavAgent();
    if (own->isActiveAndEnabled()) {
        own->Move(offset);
    } else {
        transform()->Translate(offset, engine::Space::World);
    }
    PlaceTwin();
}

// The twin is placed again even when the warp fails, from wherever the agent then stands.
bool CustomNavMeshAgent::Warp(Vector3 newPosition) {
    const bool warped = NavAgent()->Warp(newPosition);
    PlaceTwin();
    return warped;
}

// Without a twin the agent's own position is returned, which reads as having arrived.
Vector3 CustomNavMeshAgent::Destination() {
    HiddenNavMeshAgent* twin = HiddenAgent();
    if (!twin) return transform()->position();
    return twin->Destination() - CustomNavMesh::HiddenTranslation();
}

// A velocity is a difference of positions, so the translation cancels out and is not subtracted
// here.
Vector3 CustomNavMeshAgent::DesiredVelocity() {
    HiddenNavMeshAgent* twin = HiddenAgent();
    return twin ? twin->DesiredVelocity() : Vector3::zero;
}

bool CustomNavMeshAgent::HasPath() {
    HiddenNavMeshAgent* twin = HiddenAgent();
    return twin && twin->HasPath();
}

// The returned reference is to a member that the next call overwrites, so a caller that keeps the
// corners must copy them. A running twin without a path gives an empty array; a missing or
// switched-off one gives the agent's own position.
const std::vector<Vector3>& CustomNavMeshAgent::PathCorners() {
    HiddenNavMeshAgent* twin = HiddenAgent();
    if (twin && twin->AgentOn()) {
        // Kept between calls on the same thread, so that a path object is not built for each read.
        thread_local engine::NavMeshPath path;
        twin->Agent()->GetPath(path);
        const std::vector<Vector3>& corners = path.corners();
        if (cachedPathCorners.size() != corners.size()) cachedPathCorners = std::vector<Vector3>(corners.size());
        const Vector3 translation = CustomNavMesh::HiddenTranslation();
        for (std::size_t i = 0; i < corners.size(); ++i) cachedPathCorners[i] = corners[i] - translation;
        return cachedPathCorners;
    }
    // A new one-corner array each time, as the callers expect.
    cachedPathCorners = std::vector<Vector3>{transform()->position()};
    return cachedPathCorners;
}

bool CustomNavMeshAgent::IsHiddenAgentBlocking() {
    HiddenNavMeshAgent* twin = HiddenAgent();
    return twin && twin->isBlocking;
}

void CustomNavMeshAgent::SetIsHiddenAgentBlocking(bool value) {
    if (HiddenNavMeshAgent* twin = HiddenAgent()) twin->SetIsBlocking(value);
}

bool CustomNavMeshAgent::IsAutoRecover() {
    HiddenNavMeshAgent* twin = HiddenAgent();
    return twin && twin->IsAutoReocver;
}

void CustomNavMeshAgent::SetIsAutoRecover(bool value) {
    if (HiddenNavMeshAgent* twin = HiddenAgent()) twin->IsAutoReocver = value;
}

// The blocking state is checked first, so a twin that is already moving is not told to change
// state.
void CustomNavMeshAgent::ForceUnblock() {
    HiddenNavMeshAgent* twin = HiddenAgent();
    if (twin && twin->isBlocking) twin->SetIsBlocking(false);
}

void CustomNavMeshAgent::ForcePathRecovery() {
    if (HiddenNavMeshAgent* twin = HiddenAgent()) twin->ForceComponentRestart();
}

void CustomNavMeshAgent::ForceFullRestart() {
    if (HiddenNavMeshAgent* twin = HiddenAgent()) twin->StartFullRestart();
}

// Lifecycle

void CustomNavMeshAgent::OnCustomEnable() {
    engine::NavMeshAgent* own = GetComponent<engine::NavMeshAgent>();
    if (own) {
        TransferAgentValues(*this, *own);
    } else {
        own = gameObject()->AddComponent<engine::NavMeshAgent>();
    }
    navAgent_ = own;
    // Without duplication the engine agent stays on the object but switched off, and Update moves
    // the transform instead.
    own->SetEnabled(m_DuplicateAgent);

    HiddenNavMeshAgent* twin = HiddenAgent();
    // A twin linked with another agent is not taken over: this agent gets one of its own. A twin
    // that is already its own is merely woken up.
    if (!twin || !twin->IsLinkedWith(this)) {
        // Made where it belongs, so that its engine parts start next to the hidden mesh.
        engine::GameObject* object = engine::GameObject::Create(kHidden + gameObject()->name);
        object->transform()->SetPosition(transform()->position() + CustomNavMesh::HiddenTranslation());
        // A sibling, not a child: as a child, the twin would be dragged along by each step of the
        // agent. The position set before is kept in world space.
        object->transform()->SetParent(transform()->parent(), true);
        object->isStatic = gameObject()->isStatic;
        twin = object->AddComponent<HiddenNavMeshAgent>();
        // Stored before linking, so HiddenAgent() already returns the twin while
        // LinkWithCustomAgent runs.
        SetHiddenAgent(twin);
        twin->LinkWithCustomAgent(this);
    } else if (!twin->gameObject()->activeSelf()) {
        twin->gameObject()->SetActive(true);
    }
    // Taken at each enable, so a change of parent made while disabled is not reported later.
    savedParent = transform()->parent();
}

// Records the starting transform, so the first Update does not report it as a change.
void CustomNavMeshAgent::Start() {
    savedPosition = transform()->localPosition();
    savedRotation = transform()->localEulerAngles();
    savedScale = transform()->localScale();
}

// Reads the stored references, so that disabling adds no component. The twin is put to sleep, not
// destroyed, and the next enable can use it again.
void CustomNavMeshAgent::OnCustomDisable() {
    if (engine::NavMeshAgent* own = navAgent_.Get()) own->SetEnabled(false);
    if (engine::GameObject* object = hiddenAgentObject.Get()) object->SetActive(false);
}

void CustomNavMeshAgent::OnCustomDestroy() {
    // The twin is not a child of this object, so it would outlive it if it were not destroyed
    // here.
    if (engine::GameObject* object = hiddenAgentObject.Get()) engine::Object::Destroy(object);
    // The engine agent is removed by hand while the object is still active, as when this component
    // alone is taken off.
    if (gameObject()->activeInHierarchy()) {
        if (engine::NavMeshAgent* own = navAgent_.Get()) engine::Object::DestroyImmediate(own);
    }
}

void CustomNavMeshAgent::Update() {
    // Suspension: while suspended nothing moves and the velocity is kept.
    const bool suspended = isSuppended ? isSuppended() : false;
    if (suspended != isSuppendedCached) {
        isSuppendedCached = suspended;
        if (HiddenNavMeshAgent* twin = HiddenAgent()) twin->IsSuppended = suspended;
    }
    // Leaves before the change check too, so a move made during suspension stays flagged and is
    // reported on the first frame after it.
    if (isSuppendedCached) return;

    engine::Transform* t = transform();
    if (t->hasChanged()) {
        // Local values are compared, so a move of the parent alone raises no position, rotation or
        // scale notice.
        const Vector3 position = t->localPosition();
        if (position != savedPosition) {
            savedPosition = position;
            onPositionChange.Invoke();
        }
        engine::Transform* parent = t->parent();
        if (parent != savedParent.Get()) {
            savedParent = parent;
            onParentChange.Invoke();
        }
        const Vector3 rotation = t->localEulerAngles();
        if (rotation != savedRotation) {
            savedRotation = rotation;
            onRotationChange.Invoke();
        }
        const Vector3 scale = t->localScale();
        if (scale != savedScale) {
            savedScale = scale;
            onScaleChange.Invoke();
        }
        t->SetHasChanged(false);
    }

    const float dt = engine::Time::deltaTime();
    // The velocity change below is divided by dt, so a paused frame with dt 0 must not get there.
    if (dt <= 0.001f) return;
    // Stays zero when not following or without a twin, so the agent brakes to a stop under its
    // acceleration limit.
    Vector3 target = Vector3::zero;
    if (FollowHiddenAgent) {
        if (HiddenNavMeshAgent* twin = HiddenAgent()) {
            // The cap sits a little above the set speed: 3.5 gives 3.85.
            target = Vector3::ClampMagnitude(twin->Velocity(), m_Speed * VELOCITY_CLAMP_SAFETY_MARGIN);
        }
    }
    // This is the change needed to reach the target within this frame, cut to the limit. From rest
    // towards 3.5 with dt 0.02 it asks for 175, gets 8, and Velocity becomes 0.16; once the need
    // is under the limit, Velocity lands on the target.
    const Vector3 acceleration = Vector3::ClampMagnitude((target - Velocity) / dt, m_Acceleration);
    Velocity += acceleration * dt;
    // Squared lengths are compared to save a root. Below the threshold neither position nor
    // heading changes, so a resting agent does not jitter.
    if (Velocity.sqrMagnitude() > MIN_VELOCITY_THRESHOLD * MIN_VELOCITY_THRESHOLD) {
        const Vector3 step = Velocity * dt;
        engine::NavMeshAgent* own = navAgent_.Get();
        if (own && own->isActiveAndEnabled()) {
            own->Move(step);
        } else {
            t->Translate(step, engine::Space::World);
        }
        if (m_UpdateRotation) {
            // Turns at most the angular speed times dt: 120 degrees per second over 0.02 s is 2.4
            // degrees. The last argument, zero, keeps the length of the vector.
            const Vector3 forward =
                Vector3::RotateTowards(t->forward(), Velocity, dt * m_AngularSpeed * engine::Mathf::Deg2Rad, 0.0f);
            // A vector of nearly no length has no direction to face.
            if (forward.sqrMagnitude() > 1e-12f) t->SetForward(forward);
        }
    }
}
