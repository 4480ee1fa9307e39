#include "game/battle/bullets/BulletPass.h"

#include <typeinfo>

#include "engine/object/CastCache.h"
#include "engine/physics/Physics.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/bullets/BulletEntity.Paths.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"

namespace Game::Weapon {

namespace {

using engine::Quaternion;
using engine::Vector3;
using Bullets = BatchPool<BulletEntity>;

// How far ahead of its turn a phase fetches a bullet's front lines: thousands of bullets lie far
// apart in memory.
constexpr std::size_t kFetchAhead = 16;

void FetchBullet(const BulletEntity* bullet) {
    if (!bullet) return;
    const char* bytes = reinterpret_cast<const char*>(bullet);
    for (int line = 0; line < 8; ++line) __builtin_prefetch(bytes + line * 64);
}

// Bit for bit: a move worked out from a pose holds only for that very pose.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

float SpeedOf(const BulletEntity& bullet, float baseSpeed, float ownerSpeed) {
    // A plain flight has no speed curve: its factor is 1, as the update's is.
    const float k = 1.0f;
    return k * baseSpeed * bullet.Speed() * ownerSpeed;
}

}  // namespace

std::uint8_t BulletPass::GroupOf(const BulletEntity& b) {
    if (!(b.rules_ & BulletEntity::kInstanced) || (b.rules_ & BulletEntity::kRareSteps) || b.component_ ||
        b.damageMode_ != BulletDamageMode::Auto || typeid(b) != typeid(BulletEntity)) {
        return kGroups;
    }
    switch (b.path_) {
        case BulletPathType::Track: return kTracking;
        case BulletPathType::Around: return kCircling;
        case BulletPathType::Helical: return kHelical;
        case BulletPathType::Static: return kStanding;
        case BulletPathType::Attach:
        case BulletPathType::Trajectory: return kGroups;
        default: return kStraight;
    }
}

bool BulletPass::Classify(BulletEntity& b, Flight& flight, Group& group) const {
    // The first frame after the record changed takes the whole update, which takes its rules again.
    if (!b.rulesOf_ || b.rulesOf_ != b.Data.get() || b.passGroup_ == kGroups) return false;
    if (b.used || b.isLerpToTargetRotation_ || b.isTruning || b.isBraked || !b.gameObject) return false;
    Agent* owner = b.Owner.Get();
    if (!owner) return false;
    group = static_cast<Group>(b.passGroup_);
    flight.owner = owner;
    flight.ownerSpeed = flight::OwnerSpeed(owner);
    const float baseSpeed = b.baseSpeed_ > 0 ? b.baseSpeed_ : StaticDatas::WeaponSpeed;
    flight.speed = SpeedOf(b, baseSpeed, flight.ownerSpeed);
    flight.from = b._position;
    flight.facing = b._rotation;
    flight.turned = b._rotation;
    flight.trackTime = b.trackTime;
    flight.steers = false;
    flight.centreOf = nullptr;
    if (group == kTracking) {
        // Only the steering part of a tracking cycle: its waits, picks and cycle ends may draw
        // chance and run events, and take the whole update in order.
        if (aimAhead_) return false;
        const BulletEntityData& d = *b.Data;
        const float i = d.trackInterval;
        const float u = d.trackDuration;
        const float t = b.trackTime;
        if (i > 0 && t < i) return false;
        if (u <= 0 || t <= i + u) {
            const float next = t + BulletEntity::FrameDeltaTime();
            if (u > 0 && next >= u + i && (d.trackAmount < 0 || b.trackCount < d.trackAmount)) return false;
            flight.trackTime = next;
            flight.trackedOn = b.Target.Get();
            flight.tracked = engine::CachedCast<IDamageable>(flight.trackedOn);
            flight.steers = true;
        }
    } else if (group == kCircling) {
        flight.centreOf = b.AroundTarget.Get();
        if (!flight.centreOf) return false;
    } else if (group == kStanding) {
        flight.move = Vector3::zero;
    }
    return true;
}

void BulletPass::MoveStraight(Flight& flight, float dt) {
    flight.move = (flight.facing * Vector3::forward) * (flight.speed * dt);
}

void BulletPass::MoveTracking(Flight& flight, float dt) {
    const BulletEntity& b = *flight.bullet;
    if (flight.steers) {
        IDamageable* tracked = flight.tracked;
        const bool live = tracked && tracked->IsAliving();
        // Plus the update's (here empty) aim offset, which keeps the sign of a zero as it does.
        flight.seenLive = live;
        if (live) flight.seenAt = tracked->BodyPosition();
        // Plus the update's (here empty) aim offset, which keeps the sign of a zero as it does.
        Vector3 dir = live ? flight.seenAt + Vector3() - flight.from : Vector3::zero;
        if (b.Data->isXZPlane) dir.y = 0;
        // A direction too short to normalise gives no way to turn.
        if (live && dir.sqrMagnitude() > 1e-10f) {
            flight.turned = Quaternion::LookRotation(
                turns::TurnTowards(flight.facing * Vector3::forward, dir.normalized(), b.Data->turnSpeed * dt));
        }
    }
    flight.move = (flight.turned * Vector3::forward) * (flight.speed * dt);
}

void BulletPass::MoveCircling(Flight& flight, float dt) {
    const BulletEntity& b = *flight.bullet;
    const Vector3 centre = flight.centreOf->transform()->position();
    flight.seenAt = centre;
    const turns::Yaw yaw = turns::YawBy(b.CircleDegrees(flight.ownerSpeed, dt));
    const Vector3 next = centre + yaw * (flight.from - centre);
    if (Quaternion outwards; turns::FacesOutwards(centre, next, outwards)) flight.turned = outwards;
    flight.move = next - flight.from;
}

void BulletPass::MoveHelical(Flight& flight, float dt) {
    const BulletEntity& b = *flight.bullet;
    const Vector3 facing = flight.facing * Vector3::forward;
    flight.move = b.HelicalMove(facing, flight.from, facing, b.CircleDegrees(flight.ownerSpeed, dt), flight.speed, dt);
}

void BulletPass::CountDown(BulletEntity& bullet, float deltaTime) {
    if (bullet.DestroyTime >= 0) {
        bullet.DestroyTime -= deltaTime;
        if (bullet.DestroyTime <= 0) bullet.OnDestroy();
    }
}

void BulletPass::Finish(Flight& flight, float elaspe) {
    BulletEntity& b = *flight.bullet;
    b._rotation = flight.turned;
    b.trackTime = flight.trackTime;
    b.attackInterval = (b.rules_ & BulletEntity::kOverlapsInterval) ? b.overlapsDamageInterval_ : b.damageInterval_;
    const float moved = flight.move.magnitude();
    b.lastHitCount = 0;
    if (moved > 0) {
        b.DoMoveDamage(flight.move, moved, elaspe, flight.owner);
    } else {
        b.DoRadiusDamage(elaspe, flight.owner);
    }
    b.FinishFrame(elaspe);
}

bool BulletPass::StillHolds(const Flight& flight) {
    const BulletEntity& b = *flight.bullet;
    // Only its own frame writes a live bullet's pose, speed and path; an earlier bullet's step may
    // still have ended it, changed its owner's speed or moved or ended what it steers by.
    if (b.used || !b.gameObject || b.rulesOf_ != b.Data.get() || b.Owner.Get() != flight.owner ||
        flight::OwnerSpeed(flight.owner) != flight.ownerSpeed) {
        return false;
    }
    if (flight.steers) {
        // The same component gives the same interface.
        if (b.Target.Get() != flight.trackedOn) return false;
        if (!flight.tracked) return true;
        const bool live = flight.tracked->IsAliving();
        return live == flight.seenLive && (!live || Same(flight.tracked->BodyPosition(), flight.seenAt));
    }
    if (flight.centreOf) {
        return b.AroundTarget.Get() == flight.centreOf && Same(flight.centreOf->transform()->position(), flight.seenAt);
    }
    return true;
}

void BulletPass::Run(const std::vector<Mark>& marks, std::uint64_t changes) {
    const float deltaTime = BattleContext::DeltaTime();
    // The frame's clocks and the physics world, looked up once for the whole pass.
    const BulletEntity::UpdatePass pass;
    const engine::Physics::QueryPass queries;
    const float dt = BulletEntity::FrameDeltaTime();
    const float now = GameWorld::GameTime;
    aimAhead_ = MenuContext::IsPresent() && MenuContext::CurrentMapCategory() == MapCategory::Hopeless;
    const std::size_t count = marks.size();

    // The moves, group by group, from the world as the frame found it.
    flights_.resize(count);
    for (auto& group : groups_) group.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kFetchAhead < count) FetchBullet(Bullets::Peek(marks[i + kFetchAhead]));
        Flight& flight = flights_[i];
        flight.bullet = Bullets::At(marks[i], changes);
        Group group = kStraight;
        if (flight.bullet && Classify(*flight.bullet, flight, group)) {
            groups_[group].push_back(static_cast<std::uint32_t>(i));
        } else {
            flight.bullet = nullptr;
        }
    }
    for (const std::uint32_t i : groups_[kStraight]) MoveStraight(flights_[i], dt);
    for (const std::uint32_t i : groups_[kTracking]) MoveTracking(flights_[i], dt);
    for (const std::uint32_t i : groups_[kCircling]) MoveCircling(flights_[i], dt);
    for (const std::uint32_t i : groups_[kHelical]) MoveHelical(flights_[i], dt);

    // The casts, hits and ends in registry order. While no bullet's frame has reached past itself
    // (no hit, trigger, end, spawn, moved or destroyed object) every move stands as worked out; after
    // that a move is taken only when what it read is as it was, and the others run their whole update.
    const std::uint64_t epoch = BulletEntity::WorldEpoch();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kFetchAhead < count) FetchBullet(Bullets::Peek(marks[i + kFetchAhead]));
        const Mark mark = marks[i];
        BulletEntity* bullet = Bullets::At(mark, changes);
        if (!bullet) continue;
        Flight& flight = flights_[i];
        if (flight.bullet == bullet && (BulletEntity::WorldEpoch() == epoch || StillHolds(flight))) {
            Finish(flight, now - bullet->startTime);
            if (Bullets::At(mark, changes) != bullet) continue;
        } else if (bullet->gameObject) {
            bullet->OnUpdate();
            // Ended by its own update: its destruction has run already.
            if (Bullets::At(mark, changes) != bullet) continue;
        }
        CountDown(*bullet, deltaTime);
    }
}

void BulletEntity::UpdateAll(const std::vector<BatchMark<BulletEntity>>& marks, std::uint64_t changes) {
    // Its group lists keep their room from frame to frame.
    static BulletPass pass;
    pass.Run(marks, changes);
}

}  // namespace Game::Weapon
