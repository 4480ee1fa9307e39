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
    if (!(b.Hot().rules_ & BulletEntity::kInstanced) || (b.Hot().rules_ & BulletEntity::kRareSteps) || b.component_ ||
        b.damageMode_ != BulletDamageMode::Auto || typeid(b) != typeid(BulletEntity)) {
        return kGroups;
    }
    switch (b.Hot().path_) {
        case BulletPathType::Track: return kTracking;
        case BulletPathType::Around: return kCircling;
        case BulletPathType::Helical: return kHelical;
        case BulletPathType::Static: return kStanding;
        case BulletPathType::Attach:
        case BulletPathType::Trajectory: return kGroups;
        default: return kStraight;
    }
}

bool BulletPass::Step(BulletHot& h, const Frame& frame) {
    // The first frame after the record changed takes the whole update, which takes its rules again.
    const BulletEntityData* d = h.Data.get();
    if (!d || h.rulesOf_ != d) return false;
    if (h.used || h.isLerpToTargetRotation_ || h.isTruning || h.isBraked || !h.gameObject) return false;
    Agent* owner = h.Owner.Get();
    if (!owner) return false;
    const float dt = frame.dt;
    const float ownerSpeed = flight::OwnerSpeed(owner);
    // A plain flight has no speed curve.
    const float speed = (h.baseSpeed_ > 0 ? h.baseSpeed_ : StaticDatas::WeaponSpeed) * h.speed_ * ownerSpeed;
    // In memory, not in registers: the cast divides it by its length, and a wide load of a value just
    // stored in narrower parts stalls.
    Vector3& move = h.move_;
    switch (static_cast<Group>(h.passGroup_)) {
        case kStraight: move = h._facing * (speed * dt); break;
        case kTracking:
            if (!Track(h, *d, speed, frame)) return false;
            break;
        case kCircling:
            if (!Circle(h, ownerSpeed, dt)) return false;
            break;
        case kHelical:
            move = h.HelicalMove(h._facing, h._position, h._facing, h.CircleDegrees(ownerSpeed, dt), speed, dt, frame.engineDt);
            break;
        case kStanding: move = Vector3::zero; break;
        default: return false;
    }
    h.attackInterval = (h.rules_ & BulletEntity::kOverlapsInterval) ? h.overlapsDamageInterval_ : h.damageInterval_;
    h.lastHitCount = 0;
    const float elaspe = frame.now - h.startTime;
    const float moved = move.magnitude();
    // The hits may end the bullet and move its flight state out of the row: from here on, the entity.
    BulletEntity& b = *h.entity;
    if (moved > 0) {
        b.DoMoveDamage(move, moved, elaspe, owner);
    } else {
        b.DoRadiusDamage(elaspe, owner);
    }
    b.FrameEnd(elaspe);
    return true;
}

bool BulletPass::Track(BulletHot& h, const BulletEntityData& d, float speed, const Frame& frame) {
    // Only the steering part of a tracking cycle: its waits, picks and cycle ends may draw chance and
    // run events, and the aim ahead of a player's target reads the owner: the whole update takes them.
    if (frame.aimAhead) return false;
    const float i = d.trackInterval;
    const float u = d.trackDuration;
    const float t = h.trackTime;
    const float dt = frame.dt;
    if (i > 0 && t < i) return false;
    if (u <= 0 || t <= i + u) {
        const float next = t + dt;
        if (u > 0 && next >= u + i && (d.trackAmount < 0 || h.trackCount < d.trackAmount)) return false;
        h.trackTime = next;
        IDamageable* tracked = engine::CachedCast<IDamageable>(h.Target.Get());
        // Without a live target the bullet keeps its facing.
        if (tracked && tracked->IsAliving()) {
            // Plus the update's aim offset, none here, which keeps the sign of a zero as it does.
            Vector3 dir = tracked->BodyPosition() + Vector3() - h._position;
            if (d.isXZPlane) dir.y = 0;
            // A direction too short to normalise gives no way to turn.
            if (dir.sqrMagnitude() > 1e-10f) h.TurnFacing(turns::TurnTowards(h._facing, dir.normalized(), d.turnSpeed * dt));
        }
    }
    h.move_ = h._facing * (speed * dt);
    return true;
}

bool BulletPass::Circle(BulletHot& h, float ownerSpeed, float dt) {
    // Circling the holder or a root is the whole update's.
    engine::Component* around = h.AroundTarget.Get();
    if (!around) return false;
    const Vector3 centre = around->transform()->position();
    const Vector3 from = h._position;
    const Vector3 next = centre + turns::YawBy(h.CircleDegrees(ownerSpeed, dt)) * (from - centre);
    if (Quaternion outwards; turns::FacesOutwards(centre, next, outwards)) h.SetInstancedRotation(outwards);
    h.move_ = next - from;
    return true;
}

void BulletPass::CountDown(BulletHot& h, float deltaTime) {
    if (h.DestroyTime >= 0) {
        h.DestroyTime -= deltaTime;
        if (h.DestroyTime <= 0) h.entity->OnDestroy();
    }
}

void BulletPass::Run() {
    const float deltaTime = BattleContext::DeltaTime();
    // The frame's clocks and the physics world, looked up once for the whole pass.
    const BulletEntity::UpdatePass pass;
    const engine::Physics::QueryPass queries;
    const Frame frame{BulletEntity::FrameDeltaTime(), BulletEntity::EngineDeltaTime(), GameWorld::GameTime,
                      MenuContext::IsPresent() && MenuContext::CurrentMapCategory() == MapCategory::Hopeless};
    // The row's flight states in place order; no squeeze moves them while the walk is open. Bullets filed
    // during the pass land behind the places counted here and wait for the next frame; one that
    // leaves empties its place, which no later filing takes.
    const Bullets::Walk walk;
    const std::size_t count = Bullets::Places();
    for (std::size_t i = 0; i < count; ++i) {
        BulletHot& h = Bullets::At(i);
        BulletEntity* const bullet = h.entity;
        if (!bullet) continue;
        // A bullet with no group (most object bullets) goes straight to its whole update: it builds
        // no flight.
        // The place stays where it is while the walk is open: a bullet that left has emptied it.
        if (h.passGroup_ != kGroups && Step(h, frame)) {
            if (h.entity != bullet) continue;
        } else if (h.gameObject) {
            bullet->OnUpdate();
            // Ended by its own update: its destruction has run already.
            if (h.entity != bullet) continue;
        }
        CountDown(h, deltaTime);
    }
}

void BulletEntity::UpdateAll() { BulletPass::Run(); }

}  // namespace Game::Weapon
