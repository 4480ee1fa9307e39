/*
 * Holds an obstacle's settings and signs it in and out of the runtime's NavWorld, which does the
 * carving. Setters store a value and raise dirty_ without touching a mesh themselves, so several
 * changes in a row cost no more than flags.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/navigation/detour/NavWorld.h"
#include "engine/object/Runtime.h"

namespace engine {

// Carving state stays behind: the tile cache refs belong to the source's cuts, and the copy starts
// uncarved and dirty.
NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other)
    : Behaviour(other),
      shape_(other.shape_),
      center_(other.center_),
      size_(other.size_),
      carving_(other.carving_),
      carveOnlyStationary_(other.carveOnlyStationary_),
      moveThreshold_(other.moveThreshold_),
      timeToStationary_(other.timeToStationary_),
      velocity_(other.velocity_) {}

NavMeshObstacle::~NavMeshObstacle() {
    if (auto world = world_.lock()) world->Leave(*this);
}

void NavMeshObstacle::EngineEnable() {
    auto world = NavWorld::For(runtime());
    if (!world) return;
    world_ = world;
    world->Join(*this);
}

// Leaving comes before the reset, which drops the pointer it needs.
void NavMeshObstacle::EngineDisable() {
    if (auto world = world_.lock()) world->Leave(*this);
    world_.reset();
}

void NavMeshObstacle::SetShape(NavMeshObstacleShape shape) {
    shape_ = shape;
    Changed();
}

void NavMeshObstacle::SetCenter(Vector3 center) {
    center_ = center;
    Changed();
}

void NavMeshObstacle::SetSize(Vector3 size) {
    size_ = size;
    Changed();
}

void NavMeshObstacle::SetCarving(bool carving) {
    carving_ = carving;
    Changed();
}

void NavMeshObstacle::SetCarveOnlyStationary(bool on) {
    carveOnlyStationary_ = on;
    Changed();
}

}  // namespace engine
