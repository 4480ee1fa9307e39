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

bool BulletPass::Step(BulletEntity& b, const Frame& frame) {
    // The first frame after the record changed takes the whole update, which takes its rules again.
    const BulletEntityData* d = b.Hot().Data.get();
    if (!d || b.Hot().rulesOf_ != d) return false;
    if (b.Hot().used || b.Hot().isLerpToTargetRotation_ || b.Hot().isTruning || b.Hot().isBraked || !b.Hot().gameObject) return false;
    Agent* owner = b.Hot().Owner.Get();
    if (!owner) return false;
    const float dt = frame.dt;
    const float ownerSpeed = flight::OwnerSpeed(owner);
    // A plain flight has no speed curve.
    const float speed = (b.Hot().baseSpeed_ > 0 ? b.Hot().baseSpeed_ : StaticDatas::WeaponSpeed) * b.Hot().speed_ * ownerSpeed;
    // In memory, not in registers: the cast divides it by its length, and a wide load of a value just
    // stored in narrower parts stalls.
    Vector3& move = b.Hot().move_;
    switch (static_cast<Group>(b.Hot().passGroup_)) {
        case kStraight: move = b.Hot()._facing * (speed * dt); break;
        case kTracking:
            if (!Track(b, *d, speed, frame)) return false;
            break;
        case kCircling:
            if (!Circle(b, ownerSpeed, dt)) return false;
            break;
        case kHelical: move = b.HelicalMove(b.Hot()._facing, b.Hot()._position, b.Hot()._facing, b.CircleDegrees(ownerSpeed, dt), speed, dt); break;
        case kStanding: move = Vector3::zero; break;
        default: return false;
    }
    b.Hot().attackInterval = (b.Hot().rules_ & BulletEntity::kOverlapsInterval) ? b.Hot().overlapsDamageInterval_ : b.Hot().damageInterval_;
    b.Hot().lastHitCount = 0;
    const float elaspe = frame.now - b.Hot().startTime;
    const float moved = move.magnitude();
    if (moved > 0) {
        b.DoMoveDamage(move, moved, elaspe, owner);
    } else {
        b.DoRadiusDamage(elaspe, owner);
    }
    b.FrameEnd(elaspe);
    return true;
}

bool BulletPass::Track(BulletEntity& b, const BulletEntityData& d, float speed, const Frame& frame) {
    // Only the steering part of a tracking cycle: its waits, picks and cycle ends may draw chance and
    // run events, and the aim ahead of a player's target reads the owner: the whole update takes them.
    if (frame.aimAhead) return false;
    const float i = d.trackInterval;
    const float u = d.trackDuration;
    const float t = b.Hot().trackTime;
    const float dt = frame.dt;
    if (i > 0 && t < i) return false;
    if (u <= 0 || t <= i + u) {
        const float next = t + dt;
        if (u > 0 && next >= u + i && (d.trackAmount < 0 || b.trackCount < d.trackAmount)) return false;
        b.Hot().trackTime = next;
        IDamageable* tracked = b.TargetDamageable();
        // Without a live target the bullet keeps its facing.
        if (tracked && tracked->IsAliving()) {
            // Plus the update's aim offset, none here, which keeps the sign of a zero as it does.
            Vector3 dir = tracked->BodyPosition() + Vector3() - b.Hot()._position;
            if (d.isXZPlane) dir.y = 0;
            // A direction too short to normalise gives no way to turn.
            if (dir.sqrMagnitude() > 1e-10f) b.TurnFacing(turns::TurnTowards(b.Hot()._facing, dir.normalized(), d.turnSpeed * dt));
        }
    }
    b.Hot().move_ = b.Hot()._facing * (speed * dt);
    return true;
}

bool BulletPass::Circle(BulletEntity& b, float ownerSpeed, float dt) {
    // Circling the holder or a root is the whole update's.
    engine::Component* around = b.Hot().AroundTarget.Get();
    if (!around) return false;
    const Vector3 centre = around->transform()->position();
    const Vector3 from = b.Hot()._position;
    const Vector3 next = centre + turns::YawBy(b.CircleDegrees(ownerSpeed, dt)) * (from - centre);
    if (Quaternion outwards; turns::FacesOutwards(centre, next, outwards)) b.SetInstancedRotation(outwards);
    b.Hot().move_ = next - from;
    return true;
}

void BulletPass::CountDown(BulletEntity& bullet, float deltaTime) {
    if (bullet.Hot().DestroyTime >= 0) {
        bullet.Hot().DestroyTime -= deltaTime;
        if (bullet.Hot().DestroyTime <= 0) bullet.OnDestroy();
    }
}

void BulletPass::Run(const std::vector<Mark>& marks, std::uint64_t changes) {
    const float deltaTime = BattleContext::DeltaTime();
    // The frame's clocks and the physics world, looked up once for the whole pass.
    const BulletEntity::UpdatePass pass;
    const engine::Physics::QueryPass queries;
    const Frame frame{BulletEntity::FrameDeltaTime(), GameWorld::GameTime,
                      MenuContext::IsPresent() && MenuContext::CurrentMapCategory() == MapCategory::Hopeless};
    const std::size_t count = marks.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Mark mark = marks[i];
        BulletEntity* bullet = Bullets::At(mark, changes);
        if (!bullet) continue;
        // A bullet with no group (most object bullets) goes straight to its whole update: it builds
        // no flight.
        if (bullet->Hot().passGroup_ != kGroups && Step(*bullet, frame)) {
            if (Bullets::At(mark, changes) != bullet) continue;
        } else if (bullet->Hot().gameObject) {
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
