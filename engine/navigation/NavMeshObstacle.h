#pragma once
// An obstacle for navigation agents. With carving on, enabled obstacles on active objects cut their
// footprint out of every navigation mesh of the runtime (through each mesh's tile cache); the cut
// follows the transform. A capsule cuts a standing cylinder of radius size.x / 2 and height size.y,
// a box its size, turned about y with the transform. Without carving an obstacle does nothing to
// the meshes.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/object/Behaviour.h"

namespace engine {

class NavWorld;

class NavMeshObstacle final : public Behaviour {
public:
    NavMeshObstacle() = default;
    NavMeshObstacle(const NavMeshObstacle& other);
    ~NavMeshObstacle() override;

    NavMeshObstacleShape shape() const { return shape_; }
    void SetShape(NavMeshObstacleShape shape);
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);
    float radius() const { return size_.x * 0.5f; }
    void SetRadius(float radius) { SetSize({radius * 2.0f, size_.y, radius * 2.0f}); }
    float height() const { return size_.y; }
    void SetHeight(float height) { SetSize({size_.x, height, size_.z}); }
    bool carving() const { return carving_; }
    void SetCarving(bool carving);
    // Carved only after standing still (within the move threshold) for the time to stationary.
    bool carveOnlyStationary() const { return carveOnlyStationary_; }
    void SetCarveOnlyStationary(bool on);
    // How far it moves before the cut is made again.
    float carvingMoveThreshold() const { return moveThreshold_; }
    void SetCarvingMoveThreshold(float distance) { moveThreshold_ = distance; }
    float carvingTimeToStationary() const { return timeToStationary_; }
    void SetCarvingTimeToStationary(float seconds) { timeToStationary_ = seconds; }
    // Kept for the game; the cut follows the transform, not this.
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 velocity) { velocity_ = velocity; }

    // Whether its cut is in the meshes now.
    bool isCarving() const { return carved_; }

private:
    friend class NavWorld;
    static constexpr int kMaxMeshes = 8;

    void EngineEnable() override;
    void EngineDisable() override;
    void Changed() { dirty_ = true; }

    NavMeshObstacleShape shape_ = NavMeshObstacleShape::Box;
    Vector3 center_;
    Vector3 size_ = Vector3::one;
    bool carving_ = false;
    bool carveOnlyStationary_ = true;
    float moveThreshold_ = 0.1f;
    float timeToStationary_ = 0.5f;
    Vector3 velocity_;

    // Carving state, kept by NavWorld.
    std::weak_ptr<NavWorld> world_;
    bool carved_ = false;
    bool dirty_ = true;
    Vector3 carvedAt_;
    Vector3 lastSeen_;
    float stillFor_ = 0.0f;
    std::array<std::uint32_t, kMaxMeshes> refs_{};
    std::array<int, kMaxMeshes> meshIds_{};
    int refCount_ = 0;
};

}  // namespace engine
