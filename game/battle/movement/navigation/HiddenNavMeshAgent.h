/*
 * Holds the mode, timers and recovery state of one hidden agent, with references to the engine
 * parts it drives. SetDestination and SetIsBlocking choose the mode directly, while OnCustomUpdate
 * may change it through the timers and start a recovery. Agent() and Obstacle() find or add their
 * part on first use, whereas AgentOn() looks only at the cached reference and adds nothing.
 */
#pragma once
// The hidden twin of a navigation agent: an engine agent and an engine obstacle (never on
// together) at the visible agent's position plus the hidden translation. It walks (agent on),
// blocks (obstacle on) or idles (both off), detects being stuck and recovers its path.

#include <optional>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/object/Ref.h"
#include "game/battle/movement/navigation/CustomBehaviour.h"

class CustomNavMeshAgent;

class HiddenNavMeshAgent : public CustomBehaviour {
public:
    // Multiples of the visible agent's radius, added to the surface radius when TryUnblock
    // searches the mesh around the twin and around the destination.
    static constexpr float posSamplingModifier = 2.0f;
    static constexpr float destSamplingModifier = 6.0f;
    static constexpr float MIN_MOVEMENT_THRESHOLD = 0.1f;
    // Added to the stopping distance, so an agent resting just outside it is not taken for stuck.
    static constexpr float STUCK_DETECTION_EXTRA_DISTANCE = 0.5f;
    static constexpr float MIN_DESTINATION_DISTANCE = 0.2f;
    static constexpr float FULL_RESTART_WAIT = 0.25f;

    // The last accepted target, empty when there is none. It is compared directly with the twin's
    // own position, so it must be given in the hidden world's coordinates.
    std::optional<engine::Vector3> destination;
    bool isBlocking = false;
    // Seconds counted towards blocking while walking, or towards the next unblock attempt while
    // blocking; a change of mode sets it to zero.
    float timer = 0.0f;
    engine::Vector3 lastPosition;
    bool IsAutoReocver = false;
    // While set, OnCustomUpdate returns at once: the twin no longer follows, and timers and
    // recovery stand still.
    bool IsSuppended = false;
    float lastPathRecoveryCheck = 0.0f;
    float lastMovementTime = 0.0f;
    bool isForceComponentFullRestart = false;
    float surfaceAgentRadius = 0.0f;
    bool subscribed = false;

    float PathRecoveryCheckInterval() const { return m_PathRecoveryCheckInterval; }
    void SetPathRecoveryCheckInterval(float value) { m_PathRecoveryCheckInterval = value; }
    float StuckDetectionTime() const { return m_StuckDetectionTime; }
    void SetStuckDetectionTime(float value) { m_StuckDetectionTime = value; }

    bool SetDestination(engine::Vector3 target);
    void ResetPath();
    bool IsBlocking() const { return isBlocking; }
    void SetIsBlocking(bool value);
    void SwitchToAgent();
    void SwitchToObstacle();
    engine::Vector3 Velocity();
    void SetVelocity(engine::Vector3 value);
    engine::Vector3 Destination();
    engine::Vector3 DesiredVelocity();
    // The engine agent's path while it is on (false otherwise).
    bool Path(engine::NavMeshPath& out);
    bool HasPath();
    float RemainingDistance();

    bool IsLinkedWith(const CustomNavMeshAgent* agent) const;
    void LinkWithCustomAgent(CustomNavMeshAgent* agent);
    void UpdateAgent();
    void UpdateMesh();
    void UpdateParent();
    void UpdatePosition();
    void UpdateRotation();
    void UpdateScale();
    void TrySubscribe();
    void TryUnsubscribe();

    void CheckPathStatusAndRecover(float currentSpeed);
    void TryUnblock();
    void ForceComponentRestart();
    engine::Routine ForceComponentFullRestart();
    void StartFullRestart();

    float SurfaceAgentRadius();
    CustomNavMeshAgent* CustomAgent();
    engine::NavMeshAgent* Agent();
    engine::NavMeshObstacle* Obstacle();
    bool AgentOn();

protected:
    void OnCustomEnable() override;
    void OnCustomDestroy() override;
    void OnCustomUpdate() override;
    void Start() override;

private:
    static float Clock();

    float m_PathRecoveryCheckInterval = 2.0f;
    float m_StuckDetectionTime = 3.0f;
    engine::Ref<CustomNavMeshAgent> customAgent;
    engine::Ref<engine::GameObject> customAgentObject;
    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<engine::NavMeshObstacle> obstacle_;
    engine::NavMeshPath unblockPath_;
    // The agent whose lists issued tokens_, in the order TrySubscribe fills them; removal must go
    // to this one.
    engine::Ref<CustomNavMeshAgent> subscribedTo_;
    int tokens_[6] = {};
    int translationToken_ = 0;
};
