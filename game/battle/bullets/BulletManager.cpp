/*
 * Flies registered movers in three chained jobs per frame: build one ray per slot, cast the rays
 * as a batch, then move the transforms whose ray met nothing. Update schedules the chain, and
 * LateUpdate waits for it before applying the queued additions and removals. The jobs share arrays
 * indexed by slot, so the main thread changes those arrays only while no job is running. A mover's
 * speed and direction are copied at registration and not read again while it stays registered.
 */
#include "game/battle/bullets/BulletManager.h"

#include <algorithm>
#include <string>

#include "engine/base/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Time.h"
#include "engine/object/Transform.h"

namespace Game::Weapon {

// A free slot still gets a command, of length zero, because the batch casts the whole span and
// would otherwise reuse the slot's previous ray.
void PrepareRaycastCommands::Execute(int index) {
    if (!alives[index]) {
        raycasts[index] = engine::RaycastCommand(positions[index], engine::Vector3::zero, 0.0f,
                                                 BulletManager::kRayLayerMask, 1);
        return;
    }
    // For a unit direction at speed 20 and a frame of 0.02 s, the ray is 0.4 units long.
    const engine::Vector3 step = dirs[index] * speeds[index] * deltaTime;
    raycasts[index] = engine::RaycastCommand(positions[index], dirs[index], step.magnitude(),
                                             BulletManager::kRayLayerMask, 1);
}

void PositionUpdateJob::Execute(int index, engine::TransformAccess& transform) {
    if (!alives[index]) return;
    // Something in the way: the mover holds until its way is clear.
    if (hits[index].normal.sqrMagnitude() > 0.0f) return;
    // A zero direction gives no heading to look along, hence the length check before the rotation
    // is set.
    const engine::Vector3 heading = dirs[index].normalized();
    const float travel = speeds[index] * deltaTime;
    const engine::Vector3 position = transform.position() + heading * travel;
    transform.SetPosition(position);
    if (heading.sqrMagnitude() > 0.0f) {
        // The distance travelled doubles as the blend factor: a 0.4 unit step turns the transform
        // 40% of the way to its heading.
        transform.SetRotation(
            engine::Quaternion::Lerp(transform.rotation(), engine::Quaternion::LookRotation(heading), travel));
    }
    // Stored as the origin of the next frame's ray.
    positions[index] = position;
}

BulletManager* BulletManager::Instance() {
    BulletManager* manager = _instance.Get();
    return engine::IsAlive(manager) ? manager : nullptr;
}

void BulletManager::Awake() {
    _instance = this;
    destroyed = false;
}

void BulletManager::Start() { AllocateArrays(); }

// Only queues the mover, since running jobs may be reading the arrays.
void BulletManager::AddBullet(IMove* bullet) {
    if (bullet) addedBullets.push_back(bullet);
}

void BulletManager::RemoveBullet(IMove* bullet) {
    if (destroyed || !bullet) return;
    removedBullets.push_back(bullet);
}

// Called from several places; m_alives stands for the whole set, so repeat calls return at once.
void BulletManager::AllocateArrays() {
    if (m_alives.IsCreated()) return;
    using engine::Allocator;
    m_dirs = engine::NativeArray<engine::Vector3>(maxBullet, Allocator::Persistent);
    m_alives = engine::NativeArray<bool>(maxBullet, Allocator::Persistent);
    m_speeds = engine::NativeArray<float>(maxBullet, Allocator::Persistent);
    m_positions = engine::NativeArray<engine::Vector3>(maxBullet, Allocator::Persistent);
    raycastCommands = engine::NativeArray<engine::RaycastCommand>(maxBullet, Allocator::Persistent);
    raycastHits = engine::NativeArray<engine::RaycastHit>(maxBullet, Allocator::Persistent);
    const std::vector<engine::Transform*> empty(static_cast<std::size_t>(maxBullet), nullptr);
    m_TransformsAccessArray = engine::TransformAccessArray(empty);
}

void BulletManager::FreeArrays() {
    m_dirs.Dispose();
    m_positions.Dispose();
    m_alives.Dispose();
    m_speeds.Dispose();
    raycastCommands.Dispose();
    raycastHits.Dispose();
    m_TransformsAccessArray.Dispose();
}

int BulletManager::SlotSpan() const { return std::min(dictBullets.Capacity(), maxBullet); }

void BulletManager::Update() {
    // Normally done after the last frame; not when the manager was switched off before its LateUpdate.
    m_PositionJobHandle.Complete();
    moving_ = false;
    if (dictBullets.Amount <= 0) return;
    AllocateArrays();
    const float dt = engine::Time::deltaTime();
    const int span = SlotSpan();
    PrepareRaycastCommands prepare;
    prepare.deltaTime = dt;
    prepare.raycasts = raycastCommands;
    prepare.dirs = m_dirs;
    prepare.speeds = m_speeds;
    prepare.positions = m_positions;
    prepare.alives = m_alives;
    // Each handle is passed on as the next job's dependency, so rays are cast after they are built
    // and transforms move after the hits are in.
    engine::JobHandle prepared = prepare.Schedule(span, kBatchSize);
    engine::JobHandle rays =
        engine::RaycastCommand::ScheduleBatch(raycastCommands, span, raycastHits, kBatchSize, 1, prepared);
    m_Job.dirs = m_dirs;
    m_Job.alives = m_alives;
    m_Job.speeds = m_speeds;
    m_Job.hits = raycastHits;
    m_Job.positions = m_positions;
    m_Job.deltaTime = dt;
    m_PositionJobHandle = m_Job.Schedule(m_TransformsAccessArray, rays, kBatchSize);
    moving_ = true;
}

void BulletManager::LateUpdate() {
    m_PositionJobHandle.Complete();
    moving_ = false;
    ApplyQueues();
}

// Additions run before removals, so a mover queued for both in one frame ends up unregistered,
// whichever call came first.
void BulletManager::ApplyQueues() {
    if (!addedBullets.empty() || !removedBullets.empty()) AllocateArrays();
    for (IMove* bullet : addedBullets) {
        const int held = bullet->ArrayIndex();
        // The index alone proves nothing, as the slot may hold another mover; the stored pointer
        // must match too.
        if (dictBullets.HasValue(held) && dictBullets[held] == bullet) continue;  // registered already
        if (dictBullets.Amount >= maxBullet) {
            engine::Debug::LogError("BulletManager: " + std::to_string(maxBullet) +
                                    " movers are registered already; one more is refused");
            bullet->SetArrayIndex(-1);
            continue;
        }
        const int slot = dictBullets.Add(bullet);
        bullet->SetArrayIndex(slot);
        engine::Transform* transform = bullet->Transform();
        m_alives[slot] = true;
        m_speeds[slot] = bullet->Speed();
        m_dirs[slot] = bullet->Dir();
        m_positions[slot] = transform ? transform->position() : engine::Vector3::zero;
        m_TransformsAccessArray.Set(slot, transform);
    }
    addedBullets.clear();
    for (IMove* bullet : removedBullets) {
        const int slot = bullet->ArrayIndex();
        if (!dictBullets.HasValue(slot) || dictBullets[slot] != bullet) continue;  // not registered (any more)
        // Both jobs skip the slot from now on, though it still lies inside the scheduled span.
        m_alives[slot] = false;
        dictBullets.Remove(slot);
        m_TransformsAccessArray.Set(slot, nullptr);
        bullet->SetArrayIndex(-1);
    }
    removedBullets.clear();
}

void BulletManager::OnDestroy() {
    destroyed = true;
    // The jobs read the arrays until they are complete.
    m_PositionJobHandle.Complete();
    moving_ = false;
    FreeArrays();
    // A newer manager may have taken over the instance in its Awake, and its reference must stay.
    if (_instance.Get() == this) _instance.Reset();
}

}  // namespace Game::Weapon
