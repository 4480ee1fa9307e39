// A battle-sized physics frame: 500 actors (capsule colliders and kinematic bodies on objects that
// move every frame), each running one sphere overlap and one sphere cast, then the runtime's step.
// The same scene and queries run on Bullet's collision world directly as the peer, in the same run;
// the engine runs with its query grid (the default) and without it.
// Allocations are counted through both operator new and Bullet's aligned allocator.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/CountingNew.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

void* CountedBulletAlloc(std::size_t size) {
    benchalloc::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* memory) { std::free(memory); }
// Bullet frees with free(), so the hook may go in after its first allocations.
const bool kBulletCounted = [] {
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    return true;
}();

using engine::Physics;
using engine::Vector3;

constexpr int kActors = 500;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kOverlapRadius = 3.0f;
constexpr float kCastRadius = 0.4f;
constexpr float kCastDistance = 2.0f;
// The capsule: radius 0.4, height 1.8, centred 0.9 above the actor's feet.
constexpr float kCapsuleRadius = 0.4f;
constexpr float kCapsuleHeight = 1.8f;
const Vector3 kChest{0, 0.9f, 0};

Vector3 Home(int i) { return {static_cast<float>(i % 25) * 2.0f, 0.0f, static_cast<float>(i / 25) * 2.0f}; }

// Every actor walks a small circle.
constexpr float kWalkStep = 0.05f;  // radians a frame
// Warm-up walks one whole circle, so the grid has met every cell the walks reach.
constexpr int kWarmFrames = static_cast<int>(6.2831853f / kWalkStep) + 1;
Vector3 Walk(int i, int frame) {
    float angle = static_cast<float>(frame + i) * kWalkStep;
    return Home(i) + Vector3(std::cos(angle), 0, std::sin(angle)) * 0.5f;
}

struct Frames {
    long long allocations = 0;
    void Count(benchmark::State& state) const {
        state.counters["queries/frame"] = 2.0 * kActors;
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    }
};

// Which shapes the queries use; the battle uses spheres, the others show the same path for every shape.
enum class Probe { Sphere, Box, Capsule };

struct EngineScene {
    engine::Runtime runtime;
    std::vector<engine::Transform*> actors;

    EngineScene() {
        for (int i = 0; i < kActors; ++i) {
            engine::GameObject* actor = engine::GameObject::Create("actor");
            auto* capsule = actor->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(kCapsuleRadius);
            capsule->SetHeight(kCapsuleHeight);
            capsule->SetCenter(kChest);
            actor->AddComponent<engine::Rigidbody>()->isKinematic = true;
            actor->transform()->SetPosition(Home(i));
            actors.push_back(actor->transform());
        }
    }

    void Move(int frame) {
        for (int i = 0; i < kActors; ++i) actors[static_cast<std::size_t>(i)]->SetPosition(Walk(i, frame));
    }

    int Query(Probe probe) {
        std::array<engine::Collider*, 64> near{};
        std::array<engine::RaycastHit, 64> hits;
        int found = 0;
        for (engine::Transform* actor : actors) {
            Vector3 at = actor->position() + kChest;
            Vector3 ahead = actor->forward();
            switch (probe) {
                case Probe::Sphere:
                    found += Physics::OverlapSphereNonAlloc(at, kOverlapRadius, near);
                    found += Physics::SphereCastNonAlloc(at, kCastRadius, ahead, hits, kCastDistance);
                    break;
                case Probe::Box:
                    found += Physics::OverlapBoxNonAlloc(at, Vector3::one * kOverlapRadius, near);
                    found += Physics::BoxCastNonAlloc(at, Vector3::one * kCastRadius, ahead, hits,
                                                      engine::Quaternion::identity, kCastDistance);
                    break;
                case Probe::Capsule:
                    found += Physics::OverlapCapsuleNonAlloc(at - kChest * 0.5f, at + kChest * 0.5f, kOverlapRadius,
                                                             near);
                    found += Physics::CapsuleCastNonAlloc(at - kChest * 0.5f, at + kChest * 0.5f, kCastRadius, ahead,
                                                          hits, kCastDistance);
                    break;
            }
        }
        return found;
    }
};

// `grid`: the query grid holds every layer (the default), or Bullet answers everything.
void RunEngine(benchmark::State& state, bool syncEveryQuery, bool moving, Probe probe = Probe::Sphere,
               bool grid = true) {
    engine::Debug::SetConsoleEnabled(false);
    Physics::SetAutoSyncTransforms(syncEveryQuery);
    Physics::SetQueryGrid(grid ? Physics::AllLayers : 0);
    EngineScene scene;
    int frame = 0;
    auto step = [&] {
        if (moving) scene.Move(frame++);
        if (!syncEveryQuery) Physics::SyncTransforms();
        benchmark::DoNotOptimize(scene.Query(probe));
        if (moving) scene.runtime.Step(kFrame);
    };
    for (int warm = 0; warm < kWarmFrames; ++warm) step();
    Frames frames;
    for (auto _ : state) {
        const long long before = benchalloc::allocations.load();
        step();
        frames.allocations += benchalloc::allocations.load() - before;
    }
    Physics::SetAutoSyncTransforms(true);
    Physics::SetQueryGrid(Physics::AllLayers);
    frames.Count(state);
}

// The peer: the same capsules in a Bullet collision world set up as the engine's (no pair cache),
// moved by hand and queried the way a direct Bullet user would ask the same questions: a sphere
// overlap as a broadphase box test plus the exact sphere-capsule distance, other overlaps through
// contactTest; a cast first takes what it starts in (reported at distance 0), then sweeps past them
// with convexSweepTest and sorts its hits.
struct BulletScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btNullPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btCapsuleShape capsule{kCapsuleRadius, kCapsuleHeight - 2.0f * kCapsuleRadius};
    std::vector<std::unique_ptr<btCollisionObject>> actors;
    btSphereShape overlapSphere{kOverlapRadius};
    btSphereShape castSphere{kCastRadius};
    btBoxShape overlapBox{btVector3(kOverlapRadius, kOverlapRadius, kOverlapRadius)};
    btBoxShape castBox{btVector3(kCastRadius, kCastRadius, kCastRadius)};
    btCapsuleShape overlapCapsule{kOverlapRadius, kChest.y};
    btCapsuleShape castCapsule{kCastRadius, kChest.y};
    btCollisionObject probe;
    int stamp = 0;  // in each object's user index: taken by the running query
    std::vector<const btCollisionObject*> touching;
    std::vector<std::pair<float, const btCollisionObject*>> swept;

    // Exact sphere against the scene's upright capsules.
    struct SphereTouches final : btBroadphaseAabbCallback {
        btVector3 center;
        float radius;
        int stamp;
        std::vector<const btCollisionObject*>& out;
        SphereTouches(btVector3 center_, float radius_, int stamp_, std::vector<const btCollisionObject*>& out_)
            : center(center_), radius(radius_), stamp(stamp_), out(out_) {}
        bool process(const btBroadphaseProxy* handle) override {
            auto* object = static_cast<btCollisionObject*>(handle->m_clientObject);
            const auto* shape = static_cast<const btCapsuleShape*>(object->getCollisionShape());
            const btTransform& place = object->getWorldTransform();
            btVector3 axis = place.getBasis().getColumn(1) * shape->getHalfHeight();
            btVector3 a = place.getOrigin() - axis;
            btVector3 ab = axis * 2.0f;
            float t = std::clamp((center - a).dot(ab) / ab.length2(), 0.0f, 1.0f);
            float reach = radius + shape->getRadius() + 1e-5f;
            if ((a + ab * t - center).length2() <= reach * reach) {
                object->setUserIndex(stamp);
                out.push_back(object);
            }
            return true;
        }
    };

    struct Touches final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self;
        int stamp;
        std::vector<const btCollisionObject*>& out;
        Touches(const btCollisionObject* self_, int stamp_, std::vector<const btCollisionObject*>& out_)
            : self(self_), stamp(stamp_), out(out_) {}
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            if (point.getDistance() > 1e-5f) return 0;
            const btCollisionObject* other =
                a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
            if (other->getUserIndex() != stamp) {
                const_cast<btCollisionObject*>(other)->setUserIndex(stamp);
                out.push_back(other);
            }
            return 0;
        }
    };

    struct Sweeps final : btCollisionWorld::ConvexResultCallback {
        int skip;
        std::vector<std::pair<float, const btCollisionObject*>>& out;
        Sweeps(int skip_, std::vector<std::pair<float, const btCollisionObject*>>& out_) : skip(skip_), out(out_) {}
        bool needsCollision(btBroadphaseProxy* handle) const override {
            return static_cast<const btCollisionObject*>(handle->m_clientObject)->getUserIndex() != skip;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
            out.emplace_back(result.m_hitFraction, result.m_hitCollisionObject);
            return m_closestHitFraction;  // every hit, as the engine's cast
        }
    };

    BulletScene() {
        broadphase.m_deferedcollide = true;
        touching.reserve(kActors);
        swept.reserve(kActors);
        for (int i = 0; i < kActors; ++i) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(&capsule);
            object->setWorldTransform(Place(Home(i) + kChest));
            world.addCollisionObject(object.get());
            actors.push_back(std::move(object));
        }
    }

    static btTransform Place(Vector3 at) { return btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)); }

    void Move(int frame) {
        for (int i = 0; i < kActors; ++i) {
            btCollisionObject* actor = actors[static_cast<std::size_t>(i)].get();
            actor->setWorldTransform(Place(Walk(i, frame) + kChest));
            world.updateSingleAabb(actor);
        }
        broadphase.m_sets[0].optimizeIncremental(1);
    }

    // What `shape` at `at` touches, into `touching`, each marked with the query's stamp.
    void Overlap(btConvexShape* shape, float sphereRadius, const btVector3& at) {
        touching.clear();
        ++stamp;
        if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            btVector3 reach(sphereRadius, sphereRadius, sphereRadius);
            SphereTouches touches(at, sphereRadius, stamp, touching);
            broadphase.aabbTest(at - reach, at + reach, touches);
            return;
        }
        probe.setCollisionShape(shape);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        Touches touches(&probe, stamp, touching);
        world.contactTest(&probe, touches);
    }

    int Query(Probe kind) {
        btConvexShape* overlap = &overlapSphere;
        btConvexShape* cast = &castSphere;
        if (kind == Probe::Box) {
            overlap = &overlapBox;
            cast = &castBox;
        } else if (kind == Probe::Capsule) {
            overlap = &overlapCapsule;
            cast = &castCapsule;
        }
        int found = 0;
        for (const auto& actor : actors) {
            const btVector3 at = actor->getWorldTransform().getOrigin();
            Overlap(overlap, kOverlapRadius, at);
            found += static_cast<int>(touching.size());

            Overlap(cast, kCastRadius, at);
            swept.clear();
            for (const btCollisionObject* inside : touching) swept.emplace_back(0.0f, inside);
            Sweeps sweeps(stamp, swept);
            btTransform from(btQuaternion::getIdentity(), at);
            btTransform to(btQuaternion::getIdentity(), at + btVector3(0, 0, kCastDistance));
            world.convexSweepTest(cast, from, to, sweeps, 0.0f);
            std::sort(swept.begin() + static_cast<std::ptrdiff_t>(touching.size()), swept.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            found += static_cast<int>(swept.size());
        }
        return found;
    }
};

void RunBullet(benchmark::State& state, bool moving, Probe probe = Probe::Sphere) {
    BulletScene scene;
    int frame = 0;
    auto step = [&] {
        if (moving) scene.Move(frame++);
        benchmark::DoNotOptimize(scene.Query(probe));
    };
    for (int warm = 0; warm < kWarmFrames; ++warm) step();
    Frames frames;
    for (auto _ : state) {
        const long long before = benchalloc::allocations.load();
        step();
        frames.allocations += benchalloc::allocations.load() - before;
    }
    frames.Count(state);
}

// Colliders synced before every query (the default).
void BM_PhysicsFrameAutoSync(benchmark::State& state) { RunEngine(state, true, true); }
BENCHMARK(BM_PhysicsFrameAutoSync)->Unit(benchmark::kMillisecond);

// Colliders synced once per frame, after the moves.
void BM_PhysicsFrameSyncOnce(benchmark::State& state) { RunEngine(state, false, true); }
BENCHMARK(BM_PhysicsFrameSyncOnce)->Unit(benchmark::kMillisecond);

// The same two with the grid off: the engine's calls answered by Bullet alone.
void BM_PhysicsFrameAutoSyncNoGrid(benchmark::State& state) { RunEngine(state, true, true, Probe::Sphere, false); }
BENCHMARK(BM_PhysicsFrameAutoSyncNoGrid)->Unit(benchmark::kMillisecond);
void BM_PhysicsFrameSyncOnceNoGrid(benchmark::State& state) { RunEngine(state, false, true, Probe::Sphere, false); }
BENCHMARK(BM_PhysicsFrameSyncOnceNoGrid)->Unit(benchmark::kMillisecond);

// The peer of the four above: moves and the same queries on Bullet directly.
void BM_BulletFrame(benchmark::State& state) { RunBullet(state, true); }
BENCHMARK(BM_BulletFrame)->Unit(benchmark::kMillisecond);

// The queries alone, nothing moving, against their peers.
void BM_PhysicsQueriesSphere(benchmark::State& state) { RunEngine(state, true, false, Probe::Sphere); }
BENCHMARK(BM_PhysicsQueriesSphere)->Unit(benchmark::kMillisecond);
void BM_PhysicsQueriesSphereNoGrid(benchmark::State& state) { RunEngine(state, true, false, Probe::Sphere, false); }
BENCHMARK(BM_PhysicsQueriesSphereNoGrid)->Unit(benchmark::kMillisecond);
void BM_BulletQueriesSphere(benchmark::State& state) { RunBullet(state, false, Probe::Sphere); }
BENCHMARK(BM_BulletQueriesSphere)->Unit(benchmark::kMillisecond);
void BM_PhysicsQueriesBox(benchmark::State& state) { RunEngine(state, true, false, Probe::Box); }
BENCHMARK(BM_PhysicsQueriesBox)->Unit(benchmark::kMillisecond);
void BM_BulletQueriesBox(benchmark::State& state) { RunBullet(state, false, Probe::Box); }
BENCHMARK(BM_BulletQueriesBox)->Unit(benchmark::kMillisecond);
void BM_PhysicsQueriesCapsule(benchmark::State& state) { RunEngine(state, true, false, Probe::Capsule); }
BENCHMARK(BM_PhysicsQueriesCapsule)->Unit(benchmark::kMillisecond);
void BM_BulletQueriesCapsule(benchmark::State& state) { RunBullet(state, false, Probe::Capsule); }
BENCHMARK(BM_BulletQueriesCapsule)->Unit(benchmark::kMillisecond);

}  // namespace
