#pragma once
// A mover for very many simple projectiles on the job system: each frame one ray per registered
// mover along its step, run as a batch, then the movers' transforms moved in parallel. A mover is
// anything that offers IMove. No bullet kind registers with it today (bullets move in their own
// update); the component allocates its buffers on its first frame and schedules only while
// something is registered.
//
// How movers behave here:
// - A mover's rays start where its transform stood at registration, then where the last move left it.
// - It moves its step while its ray is clear; a ray that meets something holds it where it is.
// - The jobs cover every slot handed out so far, so movers registered after removals move too.
// - Registrations past maxBullet at once are refused with an error.
// A mover must outlive the end of the frame in which it is removed (its removal reads ArrayIndex).

#include <vector>

#include "engine/jobs/IJobParallelFor.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeArray.h"
#include "engine/jobs/RaycastCommand.h"
#include "engine/jobs/TransformAccessArray.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/IntDictionary.h"

namespace Game::Weapon {

class IMove {
public:
    virtual ~IMove() = default;
    // The mover's slot, given by the manager (-1 while not registered).
    virtual int ArrayIndex() const = 0;
    virtual void SetArrayIndex(int index) = 0;
    // Units per second.
    virtual float Speed() const = 0;
    // The direction of motion.
    virtual engine::Vector3 Dir() const = 0;
    virtual engine::Transform* Transform() const = 0;
};

// One ray per slot along the slot's step; free slots get an empty ray.
struct PrepareRaycastCommands : engine::IJobParallelFor<PrepareRaycastCommands> {
    float deltaTime = 0;
    engine::NativeArray<engine::RaycastCommand> raycasts;
    engine::NativeArray<engine::Vector3> dirs;
    engine::NativeArray<float> speeds;
    engine::NativeArray<engine::Vector3> positions;
    engine::NativeArray<bool> alives;

    void Execute(int index);
};

// Moves each slot in use whose ray came back clear.
struct PositionUpdateJob : engine::IJobParallelForTransform<PositionUpdateJob> {
    engine::NativeArray<engine::Vector3> dirs;
    engine::NativeArray<bool> alives;
    engine::NativeArray<float> speeds;
    engine::NativeArray<engine::RaycastHit> hits;
    engine::NativeArray<engine::Vector3> positions;
    float deltaTime = 0;

    void Execute(int index, engine::TransformAccess& transform);
};

class BulletManager : public engine::MonoBehaviour {
public:
    BulletManager() = default;
    BulletManager(const BulletManager& other) : MonoBehaviour(other) {}

    // The most recently created manager, or null once it is gone.
    static BulletManager* Instance();

    static constexpr int maxBullet = 10000;
    // Every layer but the engine's ignore-raycast layer.
    static constexpr int kRayLayerMask = -5;
    static constexpr int kBatchSize = 32;

    // Registered at the end of this frame.
    void AddBullet(IMove* bullet);
    // Removed at the end of this frame; ignored while the manager is being destroyed.
    void RemoveBullet(IMove* bullet);

    // Registered movers.
    int Count() const { return dictBullets.Amount; }
    // Whether this frame's jobs are scheduled and not yet completed.
    bool IsMoving() const { return moving_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void AllocateArrays();
    void FreeArrays();
    void ApplyQueues();
    // The slots handed out so far: every registered one lies below.
    int SlotSpan() const;

    static inline engine::Ref<BulletManager> _instance;

    PNet::IntDictionary<IMove*> dictBullets{32};
    std::vector<IMove*> addedBullets;
    std::vector<IMove*> removedBullets;
    engine::NativeArray<engine::Vector3> m_dirs;
    engine::NativeArray<bool> m_alives;
    engine::NativeArray<float> m_speeds;
    engine::NativeArray<engine::Vector3> m_positions;
    engine::TransformAccessArray m_TransformsAccessArray;
    engine::NativeArray<engine::RaycastCommand> raycastCommands;
    engine::NativeArray<engine::RaycastHit> raycastHits;
    engine::JobHandle m_PositionJobHandle;
    PositionUpdateJob m_Job;
    bool destroyed = false;
    bool moving_ = false;
};

}  // namespace Game::Weapon
