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

}  // namespace

BulletPass::Group BulletPass::GroupOf(const BulletEntity& b) {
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

bool BulletPass::Fly(BulletEntity& b, Flight& flight, float dt, bool aimAhead) {
    // The first frame after the record changed takes the whole update, which takes its rules again.
    if (!b.rulesOf_ || b.rulesOf_ != b.Data.get() || b.passGroup_ == kGroups) return false;
    if (b.used || b.isLerpToTargetRotation_ || b.isTruning || b.isBraked || !b.gameObject) return false;
    Agent* owner = b.Owner.Get();
    if (!owner) return false;
    flight.owner = owner;
    flight.ownerSpeed = flight::OwnerSpeed(owner);
    // A plain flight has no speed curve: its factor is 1, as the update's is.
    const float k = 1.0f;
    const float baseSpeed = b.baseSpeed_ > 0 ? b.baseSpeed_ : StaticDatas::WeaponSpeed;
    flight.speed = k * baseSpeed * b.speed_ * flight.ownerSpeed;
    flight.from = b._position;
    flight.facing = b._facing;
    flight.trackTime = b.trackTime;
    switch (static_cast<Group>(b.passGroup_)) {
        case kStraight: flight.move = flight.facing * (flight.speed * dt); return true;
        case kTracking: return Track(b, flight, dt, aimAhead);
        case kCircling: return Circle(b, flight, dt);
        case kHelical:
            flight.move = b.HelicalMove(flight.facing, flight.from, flight.facing,
                                        b.CircleDegrees(flight.ownerSpeed, dt), flight.speed, dt);
            return true;
        case kStanding: flight.move = Vector3::zero; return true;
        default: return false;
    }
}

bool BulletPass::Track(BulletEntity& b, Flight& flight, float dt, bool aimAhead) {
    // Only the steering part of a tracking cycle: its waits, picks and cycle ends may draw chance and
    // run events, and the aim ahead of a player's target reads the owner: the whole update takes them.
    if (aimAhead) return false;
    const BulletEntityData& d = *b.Data;
    const float i = d.trackInterval;
    const float u = d.trackDuration;
    const float t = b.trackTime;
    if (i > 0 && t < i) return false;
    if (u <= 0 || t <= i + u) {
        flight.trackTime = t + dt;
        if (u > 0 && flight.trackTime >= u + i && (d.trackAmount < 0 || b.trackCount < d.trackAmount)) return false;
        IDamageable* tracked = b.TargetDamageable();
        // Without a live target the bullet keeps its facing.
        const bool live = tracked && tracked->IsAliving();
        // Plus the update's aim offset, none here, which keeps the sign of a zero as it does.
        Vector3 dir = live ? tracked->BodyPosition() + Vector3() - flight.from : Vector3::zero;
        if (d.isXZPlane) dir.y = 0;
        // A direction too short to normalise gives no way to turn.
        if (live && dir.sqrMagnitude() > 1e-10f) {
            flight.facing = turns::TurnTowards(flight.facing, dir.normalized(), d.turnSpeed * dt);
            flight.turned = true;
        }
    }
    flight.move = flight.facing * (flight.speed * dt);
    return true;
}

bool BulletPass::Circle(BulletEntity& b, Flight& flight, float dt) {
    // Circling the holder or a root is the whole update's.
    engine::Component* around = b.AroundTarget.Get();
    if (!around) return false;
    const Vector3 centre = around->transform()->position();
    const turns::Yaw yaw = turns::YawBy(b.CircleDegrees(flight.ownerSpeed, dt));
    const Vector3 next = centre + yaw * (flight.from - centre);
    flight.turnedOutwards = turns::FacesOutwards(centre, next, flight.outwards);
    flight.move = next - flight.from;
    return true;
}

void BulletPass::Finish(BulletEntity& b, const Flight& flight, float elaspe) {
    if (flight.turned) b.TurnFacing(flight.facing);
    if (flight.turnedOutwards) b.SetInstancedRotation(flight.outwards);
    b.trackTime = flight.trackTime;
    b.attackInterval = (b.rules_ & BulletEntity::kOverlapsInterval) ? b.overlapsDamageInterval_ : b.damageInterval_;
    const float moved = flight.move.magnitude();
    b.lastHitCount = 0;
    if (moved > 0) {
        b.DoMoveDamage(flight.move, moved, elaspe, flight.owner);
    } else {
        b.DoRadiusDamage(elaspe, flight.owner);
    }
    b.FrameEnd(elaspe);
}

bool BulletPass::PlainFlight(BulletEntity& bullet, float dt, float now, bool aimAhead) {
    Flight flight;
    if (!Fly(bullet, flight, dt, aimAhead)) return false;
    Finish(bullet, flight, now - bullet.startTime);
    return true;
}

void BulletPass::CountDown(BulletEntity& bullet, float deltaTime) {
    if (bullet.DestroyTime >= 0) {
        bullet.DestroyTime -= deltaTime;
        if (bullet.DestroyTime <= 0) bullet.OnDestroy();
    }
}

void BulletPass::Run(const std::vector<Mark>& marks, std::uint64_t changes) {
    const float deltaTime = BattleContext::DeltaTime();
    // The frame's clocks and the physics world, looked up once for the whole pass.
    const BulletEntity::UpdatePass pass;
    const engine::Physics::QueryPass queries;
    const float dt = BulletEntity::FrameDeltaTime();
    const float now = GameWorld::GameTime;
    const bool aimAhead = MenuContext::IsPresent() && MenuContext::CurrentMapCategory() == MapCategory::Hopeless;
    const std::size_t count = marks.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Mark mark = marks[i];
        BulletEntity* bullet = Bullets::At(mark, changes);
        if (!bullet) continue;
        // A bullet with no group (most object bullets) goes straight to its whole update: it builds
        // no flight.
        if (bullet->passGroup_ != kGroups && PlainFlight(*bullet, dt, now, aimAhead)) {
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
    BulletPass::Run(marks, changes);
}

}  // namespace Game::Weapon
