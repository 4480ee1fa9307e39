// One battle frame of flying bullets: 500, 2,000 and 5,000 instanced bullets of mixed paths (forward,
// track, around, helical, standing area damage) moved and hit-tested by the battle manager's pass
// against 1,000 enemy shapes, with the physics query grid and without it. The peer makes the same
// frame's casts one by one with Bullet's own ray test on a collision world holding the same 1,000
// spheres. A plain reference of the frame's steps on plain records, through the same queries, runs
// beside them. Allocations are counted per frame after warm-up.

#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "BulletBenchScene.h"
#include "CountingNew.h"
#include "engine/physics/Physics.h"
#include "engine/object/Time.h"
#include "game/battle/bullets/BulletTurns.h"
#include "game/data/StaticDatas.h"
#include "game/server/GameHelper.h"

namespace {

using bulletbench::Enemy;
using engine::Quaternion;
using engine::Vector3;
using Game::Weapon::BulletEntity;

constexpr int kEnemies = 1000;
constexpr float kEnemyRadius = bulletbench::kEnemyRadius;

struct Battle : bulletbench::Scene {
    // Each run starts its battle clock afresh, so that its state hash does not depend on how many
    // frames the runs before it took.
    explicit Battle(int count) : Scene(kEnemies) {
        GameWorld::GameTime = 0;
        FireEntities(count);
    }
    void Wrap() { WrapEntities(); }
    void Frame() { EntityFrame(); }
};

// range(1) 0 turns the query grid off: the same calls answered by Bullet alone.
void BM_BulletFrame(benchmark::State& state) {
    engine::Physics::SetQueryGrid(state.range(1) ? engine::Physics::AllLayers : 0);
    Battle battle(static_cast<int>(state.range(0)));
    for (int i = 0; i < 30; ++i) {
        battle.Frame();
        battle.Wrap();
    }
    state.counters["state_hash"] = battle.EntityStateHash();  // after the fixed warm-up
    // The hits of the warm-up, which a change of the pass's layout must keep.
    long long hits = 0;
    for (const Enemy* enemy : battle.enemies) hits += enemy->hits;
    state.counters["warm_up_hits"] = static_cast<double>(hits);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        battle.Frame();
        state.PauseTiming();
        battle.Wrap();
        state.ResumeTiming();
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["bullets"] = static_cast<double>(battle.bullets.size());
    state.counters["live"] = BatchPool<BulletEntity>::Count();
    engine::Physics::SetQueryGrid(engine::Physics::AllLayers);
}
BENCHMARK(BM_BulletFrame)
    ->ArgsProduct({{500, 2000, 5000}, {1, 0}})
    ->ArgNames({"bullets", "grid"})
    ->Unit(benchmark::kMicrosecond);
// The 5,000 bullets' frames at fixed counts, to count instructions on: the difference of the two
// runs is the cost of 30 frames after the warm-up (valgrind --tool=callgrind
// --toggle-collect='Game::Core::BattleManager::OnUpdate*'), since a timed run's length varies.
BENCHMARK(BM_BulletFrame)->Name("BM_BulletFrameCounted")->Args({5000, 1})->ArgNames({"bullets", "grid"})->Iterations(10);
BENCHMARK(BM_BulletFrame)->Name("BM_BulletFrameCounted")->Args({5000, 1})->ArgNames({"bullets", "grid"})->Iterations(40);

// A plain reference of the frame's prescribed steps for these five kinds, on plain records in one
// array in the registry's order: the object and owner tests, the path's move (a tracking turn of the
// facing towards the target's body, a circle about the target facing outwards, the helical spiral),
// the owner's stats read each frame, the hit delay, the nearest-hit cast of the move (or the area's
// overlap of a standing bullet) through the same physics queries, the holder passed over, the
// target's damage interface looked up on its object, the hit interval per target, the hit, the move
// on, the expiry tests, the last pose for carried effects and the destroy delay. The record's rarer
// steps are its flags, tested where the update tests them. It shows what the steps cost without the
// bullet entity, against the same peer.
struct PlainBullet {
    Vector3 position;
    Vector3 facing;
    Vector3 centre;  // the helical path's
    Vector3 move;    // this frame's
    Vector3 lastPosition;
    Vector3 lastFacing;
    // The tracked or circled target, which a destroyed object leaves as none.
    engine::Ref<engine::Component> target;
    float speed = 0;   // base speed times the bullet's
    float circle = 0;  // degrees a second, before the owner's speed
    float turn = 0;    // degrees a second
    float tightness = 0;
    float radius = 0;
    float interval = 0;
    float attackInterval = 0;
    float hitDelay = 0;  // milliseconds
    float startTime = 0;
    float duration = 0;  // milliseconds
    float destroyTime = 0;
    float destroyDistance = 0;
    float maxLife = 5;
    float moveDistance = 0;
    float trackTime = 0;
    float destroyCountDown = -1;
    int lastHitCount = 0;
    int pierceCount = 0;
    int penetrating = 0;
    int mask = 0;
    int kind = 0;
    bool flat = true;
    bool used = false;
    bool ending = false;
    bool forever = false;
    bool rare = false;  // a rarer step: turning, braking, curves, spawns, update triggers, screen edges
    bool rotationOwed = false;
    engine::Ref<engine::GameObject> object;
    engine::Ref<Agent> holder;
    std::vector<std::pair<int, float>> hits;
};

// IsDamageable's interval test: the entry's index, or -1 while the target is held back.
int HitEntry(const PlainBullet& b, const IDamageable& target, float now) {
    for (std::size_t i = 0; i < b.hits.size(); ++i) {
        if (b.hits[i].first == target.UniqueId) return now - b.hits[i].second < b.attackInterval ? -1 : static_cast<int>(i);
    }
    return static_cast<int>(b.hits.size());
}

void Strike(PlainBullet& b, IDamageable& target, Agent* owner, Vector3 point, Vector3 normal, float now) {
    if (!target.IsAliving() || target.GroupId == owner->GroupId) return;
    const int entry = HitEntry(b, target, now);
    if (entry < 0) return;
    if (entry == static_cast<int>(b.hits.size())) {
        b.hits.push_back({target.UniqueId, now});
    } else {
        b.hits[static_cast<std::size_t>(entry)].second = now;
    }
    ++b.lastHitCount;
    ++b.pierceCount;
    target.OnHurt(owner, nullptr, point, -normal, false, b.pierceCount == 1, nullptr, false);
    if (b.penetrating >= 1 && b.pierceCount >= b.penetrating) b.used = true;
}

IDamageable* DamageableOn(const engine::Collider* collider) {
    return collider ? collider->gameObject()->GetComponent<IDamageable>() : nullptr;
}

// The move's nearest hit, past the holder's own colliders.
void MoveHits(PlainBullet& b, Agent* owner, float radius, float distance, float now) {
    engine::RaycastHit hit;
    const engine::Collider* met = engine::Physics::SphereCastFirst(b.position, radius, b.move / distance, distance, hit,
                                                                   b.mask, engine::QueryTriggerInteraction::Ignore);
    if (!met) return;
    const Agent* holder = b.holder.Get();
    if (holder && met->transform()->IsChildOf(holder->transform())) return;
    if (IDamageable* target = DamageableOn(met)) {
        const bool inside = hit.distance <= 0;
        Strike(b, *target, owner, inside ? b.position : hit.point, inside ? -b.facing : hit.normal, now);
    }
}

void AreaHits(PlainBullet& b, Agent* owner, float radius, float now) {
    auto& found = BulletEntity::_colliderHits;
    const int count =
        engine::Physics::OverlapSphereNonAlloc(b.position, radius, found, b.mask, engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count && !b.used; ++i) {
        if (IDamageable* target = DamageableOn(found[static_cast<std::size_t>(i)])) {
            const Vector3 point = target->BodyPosition();
            const Vector3 away = b.position - target->FeetPosition();
            Strike(b, *target, owner, point, away == Vector3::zero ? target->Forward() : away.normalized(), now);
        }
    }
}

// The frame's end: expiry by distance, duration, destroy time or a spent life, and the pose the
// carried effects follow.
void EndFrame(PlainBullet& b, float elaspe, float ownerDuration) {
    if (b.destroyDistance > 0 && !b.used && !b.ending && Vector3::Distance(b.position, b.centre) >= b.destroyDistance) {
        b.ending = true;
    } else if (!b.forever && b.duration > 0) {
        if (elaspe >= (b.duration * ownerDuration + b.hitDelay) * 0.001f) b.ending = true;
    } else if (b.destroyTime > 0 && elaspe >= b.destroyTime) {
        b.ending = true;
    } else if (!b.forever && b.duration <= 0 && b.penetrating < 1 && (b.pierceCount > 0 || elaspe >= b.maxLife)) {
        b.ending = true;
    }
    if (b.ending && b.destroyCountDown < 0) b.destroyCountDown = 0.5f;
    b.lastPosition = b.position;
    b.lastFacing = b.facing;
}

void PlainFrame(std::vector<PlainBullet>& bullets, const engine::Ref<Agent>& ownerRef) {
    namespace turns = Game::Weapon::turns;
    const float dt = GameHelper::deltaTime();
    const float edt = engine::Time::deltaTime();
    const float now = GameWorld::GameTime;
    for (PlainBullet& b : bullets) {
        if (b.ending) {
            if (b.destroyCountDown >= 0) b.destroyCountDown -= dt;
            continue;
        }
        Agent* owner = ownerRef.Get();
        if (!owner || !b.object || b.used || b.rare) continue;
        const float ownerSpeed = owner->StatsInfo ? owner->StatsInfo->speed : 1.0f;
        const float ownerArea = owner->StatsInfo ? owner->StatsInfo->area : 1.0f;
        const float ownerDuration = owner->StatsInfo ? owner->StatsInfo->duration : 1.0f;
        const float speed = b.speed * ownerSpeed;
        Vector3& move = b.move;
        move = Vector3::zero;
        // The tracked or circled target, while it lives.
        engine::Component* held = nullptr;
        if (b.kind == 2 || b.kind == 3) {
            held = b.target.Get();
            if (!held) continue;
        }
        switch (b.kind) {
            case 2: {
                b.trackTime += dt;
                const IDamageable* target = engine::CachedCast<IDamageable>(held);
                if (target && target->IsAliving()) {
                    Vector3 dir = target->BodyPosition() - b.position;
                    if (b.flat) dir.y = 0;
                    if (dir.sqrMagnitude() > 1e-10f) {
                        b.facing = turns::TurnTowards(b.facing, dir.normalized(), b.turn * dt);
                        b.rotationOwed = true;
                    }
                }
                move = b.facing * (speed * dt);
                break;
            }
            case 3: {
                const Vector3 centre = held->transform()->position();
                const Vector3 next = centre + turns::YawBy(b.circle * ownerSpeed * dt) * (b.position - centre);
                if (Quaternion outwards; turns::FacesOutwards(centre, next, outwards)) {
                    b.facing = outwards * Vector3::forward;
                }
                move = next - b.position;
                break;
            }
            case 4: {
                const Vector3 heading = (turns::YawBy(b.circle * ownerSpeed * dt) * b.facing).normalized();
                Vector3 trial = heading * (speed * dt);
                trial.y = 0;
                if (trial.magnitude() == 0) break;
                Vector3 radial = b.position - b.centre;
                radial.y = 0;
                if (radial == Vector3::zero) radial = b.facing;
                const Vector3 turned = turns::YawBy(b.turn * dt) * radial;
                const Vector3 goal = b.centre + turned + turned.normalized() * (b.tightness * speed * edt);
                move = Vector3(goal.x, b.position.y, goal.z) - b.position;
                break;
            }
            case 5: break;
            default: move = b.facing * (speed * dt);
        }
        b.attackInterval = b.interval;
        b.lastHitCount = 0;
        const float elaspe = now - b.startTime;
        const float radius = b.radius * ownerArea;
        const float distance = move.magnitude();
        if (distance > 0) {
            b.moveDistance += distance;
            if (elaspe >= b.hitDelay * 0.001f) MoveHits(b, owner, radius, distance, now);
            if (!b.used) b.position = b.position + move;
        } else if (elaspe >= b.hitDelay * 0.001f) {
            AreaHits(b, owner, radius, now);
        }
        EndFrame(b, elaspe, ownerDuration);
    }
}

void BM_BulletFramePlainReference(benchmark::State& state) {
    engine::Physics::SetQueryGrid(engine::Physics::AllLayers);
    Battle battle(static_cast<int>(state.range(0)));
    std::vector<PlainBullet> plain;
    for (std::size_t i = 0; i < battle.bullets.size(); ++i) {
        const BulletEntity* bullet = battle.bullets[i];
        const BulletEntityData& d = *bullet->Hot().Data;
        PlainBullet b;
        b.position = bullet->Position();
        b.facing = bullet->Forward();
        b.centre = bullet->Hot().initHolderPos;
        b.kind = bulletbench::KindOf(static_cast<int>(i));
        if (b.kind == 2 || b.kind == 3) b.target = battle.NearOf(static_cast<int>(i));
        b.speed = (bullet->BaseSpeed() > 0 ? bullet->BaseSpeed() : StaticDatas::WeaponSpeed) * bullet->Speed();
        b.circle = (bullet->BaseTurnSpeed() > 0 ? bullet->BaseTurnSpeed() : StaticDatas::WeaponRotateSpeed) * bullet->Speed();
        b.turn = d.turnSpeed;
        b.tightness = d.helicalTightness;
        b.flat = d.isXZPlane;
        b.radius = bullet->AreaScale(d.radius) / (battle.owner->StatsInfo ? battle.owner->StatsInfo->area : 1.0f);
        b.interval = d.damageInterval;
        b.mask = d.cullingLayer;
        b.hitDelay = bullet->HitDelay();
        b.startTime = bullet->Hot().startTime;
        b.duration = bullet->Duration();
        b.destroyTime = d.destroyTime;
        b.destroyDistance = d.destroyDistance;
        b.maxLife = bullet->Hot().maxLife;
        b.penetrating = bullet->Penetrating();
        b.forever = bullet->IsForever();
        b.object = bullet->Hot().gameObject;
        b.holder = bullet->Holder;
        b.lastPosition = b.position;
        b.lastFacing = b.facing;
        b.hits.reserve(64);
        plain.push_back(std::move(b));
    }
    // The entities leave the registry: the reference's records stand in their place.
    GameWorld::ReleaseBattleBullets();
    const engine::Ref<Agent> owner(battle.owner);
    auto wrap = [&] {
        for (PlainBullet& b : plain) bulletbench::WrapIntoField(b.position);
    };
    for (Enemy* enemy : battle.enemies) enemy->hits = 0;
    for (int i = 0; i < 30; ++i) {
        GameWorld::GameTime += 0.02f;
        PlainFrame(plain, owner);
        wrap();
    }
    long long hits = 0;
    for (const Enemy* enemy : battle.enemies) hits += enemy->hits;
    state.counters["warm_up_hits"] = static_cast<double>(hits);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        GameWorld::GameTime += 0.02f;
        PlainFrame(plain, owner);
        state.PauseTiming();
        wrap();
        state.ResumeTiming();
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BulletFramePlainReference)->Arg(5000)->ArgName("bullets")->Unit(benchmark::kMicrosecond);
// Counted runs: valgrind --tool=callgrind --toggle-collect='*PlainFrame*'.
BENCHMARK(BM_BulletFramePlainReference)->Name("BM_BulletFramePlainCounted")->Arg(5000)->Iterations(10);
BENCHMARK(BM_BulletFramePlainReference)->Name("BM_BulletFramePlainCounted")->Arg(5000)->Iterations(40);

// The peer: the frame's casts, one closest-hit ray test of Bullet's each, on a collision world of the
// same enemy spheres.
void BM_BulletRayTestsOneByOne(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    for (int i = 0; i < 30; ++i) {
        battle.Frame();
        battle.Wrap();
    }
    struct Cast {
        btVector3 from, to;
    };
    std::vector<Cast> casts;
    for (BulletEntity* bullet : battle.bullets) {
        const Vector3 from = bullet->Position();
        const Vector3 to = from + bullet->Forward() * (0.2f * 30 * 0.02f);
        casts.push_back({btVector3(from.x, from.y, from.z), btVector3(to.x, to.y, to.z)});
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btSphereShape sphere(kEnemyRadius);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (Enemy* enemy : battle.enemies) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&sphere);
        const Vector3 p = enemy->transform()->position();
        btTransform placed;
        placed.setIdentity();
        placed.setOrigin(btVector3(p.x, p.y, p.z));
        object->setWorldTransform(placed);
        world.addCollisionObject(object.get());
        objects.push_back(std::move(object));
    }
    world.updateAabbs();

    const long long before = benchalloc::allocations.load();
    int hits = 0;
    for (auto _ : state) {
        for (const Cast& cast : casts) {
            btCollisionWorld::ClosestRayResultCallback result(cast.from, cast.to);
            world.rayTest(cast.from, cast.to, result);
            hits += result.hasHit() ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    for (auto& object : objects) world.removeCollisionObject(object.get());
}
BENCHMARK(BM_BulletRayTestsOneByOne)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);
// Its counted runs: valgrind --tool=callgrind --toggle-collect='btCollisionWorld::rayTest*'.
BENCHMARK(BM_BulletRayTestsOneByOne)->Name("BM_BulletRayTestsCounted")->Arg(5000)->Iterations(10);
BENCHMARK(BM_BulletRayTestsOneByOne)->Name("BM_BulletRayTestsCounted")->Arg(5000)->Iterations(40);

}  // namespace
