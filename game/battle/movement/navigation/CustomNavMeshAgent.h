/*
 * Declares an agent that is driven in visible coordinates while its planning happens on a separate
 * hidden object. Callers change settings through setters and give orders through the driving
 * methods; the component's own hooks build the twin, move the object and tear both down. Settings
 * fall into two kinds: those that notify subscribers when written, and plain ones that are picked
 * up at the next read. The twin and the engine agent are held by references that may be empty, so
 * they are fetched through accessors.
 */
#pragma once
// The navigation agent of an actor. It holds the agent settings and mirrors them to its hidden twin
// (an object beside it at the hidden translation), which the engine plans and steers on the hidden
// mesh. Once a frame the agent accelerates towards the twin's velocity and moves its own object;
// the twin then takes the agent's place again and decides from the real speed whether it is stuck,
// its path has failed, or it should stand as an obstacle.

#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/object/Ref.h"
#include "game/battle/movement/navigation/CustomBehaviour.h"
#include "game/battle/movement/navigation/Notifications.h"

class HiddenNavMeshAgent;

class CustomNavMeshAgent : public CustomBehaviour {
public:
    // Speeds at or below this count as standing still in Update.
    static constexpr float MIN_VELOCITY_THRESHOLD = 0.001f;
    // Factor on the set speed that bounds the velocity taken over from the twin, leaving 10
    // percent of room above it.
    static constexpr float VELOCITY_CLAMP_SAFETY_MARGIN = 1.1f;

    // Shared by all agents: whether the battle is suspended (none: never).
    static inline std::function<bool()> isSuppended;
    // Replaces the test for all agents at once. An empty function is allowed and means that
    // suspension never happens; otherwise it is called from each agent's Update, so it should be
    // cheap.
    static void Init(std::function<bool()> suspended) { isSuppended = std::move(suspended); }

    // The agent's real velocity in world units per second, carried from frame to frame. It is
    // integrated by Update and is not set by Move or Warp.
    engine::Vector3 Velocity;
    // When false, Update steers towards zero velocity, and the agent slows down instead of
    // stopping dead.
    bool FollowHiddenAgent = true;
    // The last answer of the suspension test, kept so that the twin is told on a change and not on
    // each frame.
    bool isSuppendedCached = false;
    // The parent and the local transform last seen; Update compares against them to choose which
    // notifications to raise.
    engine::Ref<engine::Transform> savedParent;
    engine::Vector3 savedPosition, savedRotation, savedScale;
    // Backing store of PathCorners(), which hands out a reference to it.
    std::vector<engine::Vector3> cachedPathCorners;
    // onChange covers the engine and carving settings; the others are narrower and may run in
    // addition to it. Handlers run inside the setter or Update that raised them.
    Notifications onChange, onAgentMeshChange, onAgentPositionChange, onParentChange, onPositionChange,
        onRotationChange, onScaleChange;

    // Settings with an engine counterpart
    int AgentTypeID() const { return m_AgentTypeID; }
    // The setters of this group reach the engine agent at once, adding it if it is missing.
    void SetAgentTypeID(int value);
    float Radius() const { return m_Radius; }
    void SetRadius(float value);
    float Height() const { return m_Height; }
    void SetHeight(float value);
    int AreaMask() const { return m_WalkableMask; }
    void SetAreaMask(int value);
    float Speed() const { return m_Speed; }
    void SetSpeed(float value);
    float Acceleration() const { return m_Acceleration; }
    void SetAcceleration(float value);
    float AngularSpeed() const { return m_AngularSpeed; }
    void SetAngularSpeed(float value);
    float StoppingDistance() const { return m_StoppingDistance; }
    void SetStoppingDistance(float value);
    bool AutoTraverseOffMeshLink() const { return m_AutoTraverseOffMeshLink; }
    void SetAutoTraverseOffMeshLink(bool value);
    bool AutoBraking() const { return m_AutoBraking; }
    void SetAutoBraking(bool value);
    bool AutoRepath() const { return m_AutoRepath; }
    void SetAutoRepath(bool value);
    float BaseOffset() const { return m_BaseOffset; }
    void SetBaseOffset(float value);
    engine::ObstacleAvoidanceType ObstacleAvoidanceType() const { return m_ObstacleAvoidanceType; }
    void SetObstacleAvoidanceType(engine::ObstacleAvoidanceType value);
    int AvoidancePriority() const { return m_AvoidancePriority; }
    void SetAvoidancePriority(int value);
    // The twin's obstacle
    float CarvingMoveThreshold() const { return m_CarvingMoveThreshold; }
    void SetCarvingMoveThreshold(float value);
    float CarvingTimeToStationary() const { return m_TimeToStationary; }
    void SetCarvingTimeToStationary(float value);
    bool CarveOnlyStationary() const { return m_CarveOnlyStationary; }
    void SetCarveOnlyStationary(bool value);
    // Plain settings
    bool UpdateRotation() const { return m_UpdateRotation; }
    // Read by Update when it is about to turn the object, so a new value works from the next
    // moving frame without a notification.
    void SetUpdateRotation(bool value) { m_UpdateRotation = value; }
    bool DuplicateAgent() const { return m_DuplicateAgent; }
    void SetDuplicateAgent(bool value);
    bool BlockAfterDuration() const { return m_BlockAfterDuration; }
    // From here to SetUnblockSpeedThreshold the setters just store their value and notify nobody,
    // so whoever uses one must read it afresh.
    void SetBlockAfterDuration(bool value) { m_BlockAfterDuration = value; }
    float TimeToBlock() const { return m_TimeToBlock; }
    void SetTimeToBlock(float value) { m_TimeToBlock = value; }
    float BlockSpeedThreshold() const { return m_BlockSpeedThreshold; }
    void SetBlockSpeedThreshold(float value) { m_BlockSpeedThreshold = value; }
    bool UnblockAfterDuration() const { return m_UnblockAfterDuration; }
    void SetUnblockAfterDuration(bool value) { m_UnblockAfterDuration = value; }
    float TimeToUnblock() const { return m_TimeToUnblock; }
    void SetTimeToUnblock(float value) { m_TimeToUnblock = value; }
    float DistanceReductionThreshold() const { return m_DistanceReductionThreshold; }
    void SetDistanceReductionThreshold(float value) { m_DistanceReductionThreshold = value; }
    bool UnblockAtSpeed() const { return m_UnblockAtSpeed; }
    void SetUnblockAtSpeed(bool value) { m_UnblockAtSpeed = value; }
    float UnblockSpeedThreshold() const { return m_UnblockSpeedThreshold; }
    void SetUnblockSpeedThreshold(float value) { m_UnblockSpeedThreshold = value; }

    // Driving
    bool SetDestination(engine::Vector3 target);
    void ResetPath();
    // A displacement in world space, not a velocity: the caller multiplies by the frame time.
    void Move(engine::Vector3 offset);
    bool Warp(engine::Vector3 newPosition);
    engine::Vector3 Destination();
    engine::Vector3 DesiredVelocity();
    bool HasPath();
    // The twin's path corners in visible coordinates, in an array reused while their number stays.
    const std::vector<engine::Vector3>& PathCorners();
    bool IsHiddenAgentBlocking();
    void SetIsHiddenAgentBlocking(bool value);
    bool IsAutoRecover();
    void SetIsAutoRecover(bool value);
    HiddenNavMeshAgent* HiddenAgent();
    // Sets the reference on this side alone; the link back to the agent is made on the twin.
    void SetHiddenAgent(HiddenNavMeshAgent* value);
    void ForceUnblock();
    void ForcePathRecovery();
    void ForceFullRestart();
    // The own engine agent, fetched or added.
    engine::NavMeshAgent* NavAgent();

    // Static, with the target passed in, so it can fill an engine agent on another object as well.
    static void TransferAgentValues(const CustomNavMeshAgent& sourceAgent, engine::NavMeshAgent& destAgent);

protected:
    void OnCustomEnable() override;
    void OnCustomDisable() override;
    void OnCustomDestroy() override;
    void Start() override;
    void Update() override;

private:
    void Write(void (engine::NavMeshAgent::*setter)(float), float value);
    void PlaceTwin();

    int m_AgentTypeID = 0;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    // -1 has all bits set, so no area is excluded.
    int m_WalkableMask = -1;
    float m_Speed = 3.5f;
    // Limits speeding up and braking alike: at 8, going from rest to 3.5 takes about 0.44 s.
    float m_Acceleration = 8.0f;
    // In degrees per second; Update converts it to radians.
    float m_AngularSpeed = 120.0f;
    float m_StoppingDistance = 0.0f;
    bool m_AutoTraverseOffMeshLink = true;
    bool m_AutoBraking = true;
    bool m_AutoRepath = true;
    float m_BaseOffset = 0.0f;
    engine::ObstacleAvoidanceType m_ObstacleAvoidanceType = engine::ObstacleAvoidanceType::HighQuality;
    int m_AvoidancePriority = 50;
    float m_CarvingMoveThreshold = 0.1f;
    float m_TimeToStationary = 0.5f;
    bool m_CarveOnlyStationary = false;
    bool m_UpdateRotation = true;
    bool m_DuplicateAgent = true;
    bool m_BlockAfterDuration = true;
    float m_TimeToBlock = 1.0f;
    float m_BlockSpeedThreshold = 1.0f;
    bool m_UnblockAfterDuration = true;
    float m_TimeToUnblock = 1.0f;
    float m_DistanceReductionThreshold = 0.5f;
    bool m_UnblockAtSpeed = true;
    float m_UnblockSpeedThreshold = 1.0f;

    engine::Ref<HiddenNavMeshAgent> hiddenAgent;
    // Kept beside the component reference, so the twin's object can be switched off or destroyed
    // without going through its component.
    engine::Ref<engine::GameObject> hiddenAgentObject;
    engine::Ref<engine::NavMeshAgent> navAgent_;
};
