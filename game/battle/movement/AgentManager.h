#pragma once
// Moves every actor of a battle, in one of two modes chosen at Init for the whole battle: by
// navigation mesh (each mover gets a CustomNavMeshAgent steered by destinations) or by collision
// avoidance (each actor gets an agent of the ORCA crowd; the manager sets preferred velocities and
// the actors follow the crowd, and a contact pass moves the ones the crowd does not steer and
// resolves pushing and knockback). The hero walks by itself; its agent only mirrors it so that the
// others avoid and chase it.
//
// It also owns the table that gives each actor its ArrayIndex (how queued damage finds its actors),
// chooses enemies' chase targets, runs each non-hero actor's weapon and life-time update, and holds
// the map's static obstacles in avoidance mode.
//
// Actors come in through AddAgent and go through RemoveAgent with one frame of delay: both are
// queued and done at the start of the next Update. The avoidance step runs on the job system between
// frames: scheduled at the end of Update, completed at the start of the next one. Main thread only.

#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeArray.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/OrcaCrowd.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "game/battle/movement/AgentManagerJobs.h"
#include "game/core/IntDictionary.h"
#include "game/data/TroopMoveType.h"

class Agent;
class CustomNavMeshAgent;
class MoveAgent;

class AgentManager : public engine::MonoBehaviour {
public:
    // Room of the contact pass's lists; actors beyond it are left out of the pass, with an error.
    static constexpr int MaxAgentCount = 1024;

    // The live manager, or nullptr.
    static AgentManager* Instance();

    // Starts a battle: navigation-mesh mode when `isNavAgent`, avoidance mode otherwise.
    void Init(bool isNavAgent);
    // Frees the simulation and lists and empties the table; later removals and releases are ignored.
    void Release();

    // Queues the actor; it is taken in at the start of the next frame.
    void AddAgent(Agent* agent);
    // Queues the actor's removal for the next frame. False when the manager is released, and when the
    // actor was still queued to come in (that is cancelled instead).
    bool RemoveAgent(Agent* agent);
    // Takes an actor's movement agent out at once (the actor stays in the table): at its death.
    void RemoveMoveAgent(MoveAgent* moveAgent);
    void RemoveORCAAgent(const engine::OrcaAgent& agent);
    void RemoveNavAgent(CustomNavMeshAgent* agent);

    // A static obstacle through the positions, in order; nullptr without a simulation.
    engine::OrcaObstacle* AddObstacle(std::span<const engine::Vector3> positions);
    void RemoveObstacle(engine::OrcaObstacle* obstacle);

    // The actor of that ArrayIndex, or nullptr.
    Agent* GetAgent(int sourceId) const;

    // A battle world exists and its battle is suspended.
    static bool IsSuspended();
    static float GameDeltaTime();
    static float GameTime();

    // Chooses the chase target of a None or BaseCamp mover: the most damaging attacker, the nearest
    // of the own side, the first base camp, or the hero.
    void UpdateTarget(Agent* agent, Agent* hero);

    bool isNavAgent = false;
    bool destroyed = false;
    bool isObstacleChanged = false;

    // Read access for the battle and tests.
    int AgentCount() const { return dictAgents.Amount; }
    int PendingAddCount() const { return pendingAdds; }
    const engine::OrcaCrowd* Crowd() const { return bundle.get(); }
    const std::vector<Agent*>& MovementAgents() const { return movementAgents; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TakeInAndRemove();
    void TakeIn(Agent* agent);
    void NavigationFrame();
    void SteerNav(Agent* hero, Agent* agent);
    void AvoidanceFrame();
    // The steps of one actor, inline in the steering file that alone calls them: the loops run them
    // for every actor each frame.
    // `speed` is the actor's, `hopeless` whether the map defends a line: both fixed for the frame;
    // `heroFeet` the hero's feet, read once for the frame (no actor's step moves the hero).
    inline void SteerOrca(Agent* hero, Agent* agent, engine::Vector3 heroForward, engine::Vector3 heroFeet, float dt,
                          float speed, bool hopeless);
    // Chase, wander, hold or defend (`moveType`, the actor's): the stop distance, and the target set
    // on the actor. `heroFeet` is read only with `avoidance`.
    inline float ChooseTarget(Agent* hero, Agent* agent, ::TroopMoveType moveType, bool avoidance,
                              engine::Vector3 feet, engine::Vector3 heroFeet, bool hopeless);
    inline void ClampTarget(Agent* agent);
    inline void AfterSteps(Agent* agent, float dt);
    void ContactPass();

    static inline engine::Ref<AgentManager> _instance;

    // Its keys are new until it has handed out its reuse threshold of them: room for all of them up
    // front, so that a battle's growing count of actors made never grows it.
    PNet::IntDictionary<engine::Ref<Agent>> dictAgents{PNet::IntDictionary<engine::Ref<Agent>>::reuseThreshold};
    void ClearQueues();

    // In the order queued; one taken out again before its frame leaves an empty entry.
    std::vector<engine::Ref<Agent>> addedAgents;
    int pendingAdds = 0;
    // Each queued actor keeps where it stands in addedAgents, so that a mass spawn or despawn costs
    // the same per actor however many are queued.
    engine::Ref<Agent>* QueuedEntry(Agent* agent, const engine::Ref<Agent>& ref);
    // By ArrayIndex, in the order queued; a second removal of an index replaces the first. The
    // position of each index's entry, -1 for none.
    std::vector<std::pair<int, engine::Ref<CustomNavMeshAgent>>> removedNavAgents;
    std::vector<std::pair<int, engine::OrcaAgent>> removedORCAAgents;
    std::vector<int> removedNavAt;
    std::vector<int> removedORCAAt;
    std::vector<Agent*> movementAgents;
    std::unique_ptr<engine::OrcaCrowd> bundle;
    std::vector<engine::OrcaObstacle*> obstacles;

    // The contact pass's lists: entry i belongs to movementAgents[i].
    engine::NativeArray<engine::Vector3> velocities;
    engine::NativeArray<engine::Vector3> positions;
    engine::NativeArray<float> radius;
    engine::NativeArray<engine::RaycastHit> raycastHits;
    engine::NativeArray<engine::RaycastCommand> raycastCommands;
    bool stepScheduled = false;
    // Set while the contact pass has more actors than room, so that it is said once.
    bool contactOverflowLogged = false;
};
