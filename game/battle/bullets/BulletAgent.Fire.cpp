// A weapon's bursts: the steps of one attack, the placing of each step's bullets by the configured
// pattern, and the creation of the bullets themselves.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/object/Time.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/BulletEventPlace.h"
#include "game/battle/bullets/weapon/ShotPattern.h"
#include "game/battle/bullets/weapon/ShotTurns.h"
#include "game/battle/bullets/weapon/WeaponSoundManager.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/core/BattleManager.h"
#include "game/data/GameDataManager.h"

using engine::Quaternion;
using engine::Vector3;
using Game::Weapon::BulletEntity;
using Game::Weapon::ShotPattern;
namespace ShotTurns = Game::Weapon::ShotTurns;

namespace {

// Drops the height, leaving a direction along the ground. A vector that points straight up or down
// comes out as zero, so a caller that needs a direction has to test for that first.
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Casts across from the interface to the component side of the object. The result is null for null
// input and also for a damageable that is no component.
engine::Component* AsComponent(IDamageable* damageable) { return dynamic_cast<engine::Component*>(damageable); }

void LogNoRecord(int dataId) { engine::Debug::LogError("SpawnBullet: " + std::to_string(dataId) + " 子弹数据为空"); }

}  // namespace

// The same figures taken once a set-up; each run of fields is copied in the bullet's order.
[[gnu::always_inline]] inline void BulletAgent::SpawnBasis::Figures::CopyTo(BulletEntity& bullet) const {
    // A copy of its own: the bullet cannot overlap it, so each run loads and stores as a block.
    const Figures f = *this;
    bullet.SetArea(f.area);
    bullet.SetDuration(f.duration);
    bullet.SetSpeed(f.speed);
    bullet.SetBaseSpeed(f.baseSpeed);
    bullet.SetBaseTurnSpeed(f.baseTurnSpeed);
    bullet.SetHitDelay(f.hitDelay);
    bullet.Amount = f.amount;
    bullet.ClampDamage = f.clampDamage;
    bullet.Cooldown = f.cooldown;
    bullet.Charges = f.charges;
    bullet.ShieldInvulTime = f.shieldInvulTime;
    bullet.Interval = f.interval;
    bullet.SearchRadius = f.searchRadius;
    bullet.WeaponId = f.weaponId;
    bullet.Power = f.power;
    bullet.CritMul = f.critMul;
    bullet.CritChance = f.critChance;
    bullet.Knockback = f.knockback;
    bullet.SetPenetrating(f.penetrating);
    bullet.SetChance(f.chance);
    bullet.IsClearArea = f.isClearArea;
}

// Reads the equipment once per set-up, converting three of the figures to float here so that the
// bullets get plain copies. A new figure has to be added both here and in CopyTo, or it never
// reaches a bullet.
BulletAgent::SpawnBasis::Figures BulletAgent::SpawnBasis::Figures::Of(const EquipInfo& info) {
    Figures f;
    f.area = info.area;
    f.duration = info.duration;
    f.speed = info.speed;
    f.baseSpeed = info.baseSpeed;
    f.baseTurnSpeed = info.baseTurnSpeed;
    f.hitDelay = static_cast<float>(info.hitBoxDelay);
    f.amount = info.amount;
    f.clampDamage = info.clampDamage;
    f.cooldown = info.cooldown;
    f.charges = info.charges;
    f.shieldInvulTime = static_cast<float>(info.shieldInvulTime);
    f.interval = static_cast<float>(info.interval);
    f.searchRadius = info.SearchRadius;
    f.weaponId = info.ID;
    f.power = info.power;
    f.critMul = info.critMul;
    f.critChance = info.critChance;
    f.knockback = info.knockback;
    f.penetrating = info.penetrating;
    f.chance = info.chance;
    f.isClearArea = info.IsClearArea;
    return f;
}

// Keeps one set-up for the bullets spawned while it lives; the outermost scope drops it.
class BulletAgent::BurstScope {
public:
    // Scopes nest. TryFireNow opens one around the burst and FireStep opens another in each step,
    // so the depth goes 1, 2, 1 and the set-up lasts from step to step. Under DoFire only
    // FireStep's scope exists, so each step starts with a fresh set-up.
    explicit BurstScope(BulletAgent& weapon) : weapon_(weapon) { ++weapon_.burstDepth_; }
    ~BurstScope() {
        if (--weapon_.burstDepth_ == 0) weapon_.DropBasis();
    }
    // A copy would lower the depth twice for one raise and drop the set-up under a scope that is
    // still open.
    BurstScope(const BurstScope&) = delete;
    BurstScope& operator=(const BurstScope&) = delete;

private:
    BulletAgent& weapon_;
};

// Marks the set-up stale without freeing anything. The new epoch makes every kind be checked again
// and stops a kept shot from matching. The yaw and mirror turns stay, since they are compared with
// their own angles before use.
void BulletAgent::DropBasis() {
    spawnBasis_.ready = false;
    spawnBasis_.aimOwner = nullptr;
    ++basisEpoch_;
}

namespace {

// Equal to the last bit, so that a signed zero turns as it did.
bool SameAngles(const std::vector<float>& a, const std::vector<float>& b) {
    // Comparing bytes tells 0 from -0, which == would not, and lets a NaN match itself. The empty
    // case is answered first because the data pointer of an empty vector may be null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

// The kept record and prototype are what the bullet tables would give for the kind now: the same
// row under its id, and the same cached prototype of that row, whose template still lives.
bool StillCurrent(const int dataId, const BulletData* record, const BulletEntityData* prototype) {
    const auto& rows = GameDataManager::BulletDatasDict();
    const BulletData* row = nullptr;
    if (rows) {
        if (const auto it = rows->find(dataId); it != rows->end()) row = it->second.get();
    }
    // Compares addresses, not contents: a row replaced by an equal one still counts as changed,
    // and the kind is then fetched again.
    if (row != record) return false;
    // The id was missing before and is missing still, so there is no prototype to compare.
    if (!row) return true;
    const auto& cache = GameDataManager::CacheBulletEntityDatasDict;
    const auto it = cache.find(row->Id);
    if (it == cache.end() || !it->second) return false;
    // A cached prototype whose template is gone counts as null here. It therefore differs from a
    // kept prototype but agrees with a kept null.
    return (it->second->gameObject ? it->second.get() : nullptr) == prototype;
}

}  // namespace

// Returns the weapon's one set-up, built on the first request of a burst and reused until
// DropBasis. The reference stays valid after a drop, but what it shows is old until Basis() is
// called again, so code that may have caused a drop must ask anew.
const BulletAgent::SpawnBasis& BulletAgent::Basis() {
    if (spawnBasis_.ready) return spawnBasis_;
    const Agent* owner = Owner.Get();
    // The weapon's area times the owner's, a missing one counting as 1: 1.2 and 1.5 give 1.8, and
    // a weapon without an owner keeps its 1.2.
    spawnBasis_.area = (Info ? Info->area : 1.0f) * (owner && owner->StatsInfo ? owner->StatsInfo->area : 1.0f);
    // A cooldown sum of 0.8 with an interval of 500 gives 0.4; without Info the result is 0.
    spawnBasis_.overlapsInterval = CooldownSum() * (Info ? static_cast<float>(Info->interval) : 0.0f) * 0.001f;
    spawnBasis_.weaponScale = transform()->localScale();
    // Without Info the figures below keep their former values, so Launch has to look at this flag
    // before copying them.
    spawnBasis_.hasInfo = Info != nullptr;
    if (const EquipInfo* info = Info.get()) {
        spawnBasis_.figures = SpawnBasis::Figures::Of(*info);
    }
    // Most weapons have no local offset; turning a zero vector would only add zeros.
    spawnBasis_.localOffset = !(bulletLocalOffset.x == 0 && bulletLocalOffset.y == 0 && bulletLocalOffset.z == 0) ||
                              !std::isfinite(spawnBasis_.area);
    // True when none of PlaceRarely's three branches would act, which lets FireOnce skip the call.
    // A placement added there needs its condition here as well.
    spawnBasis_.plainPlace =
        bulletAnchorName.empty() && currentSpawnAnchos.empty() && !(bulletRandomOffset != Vector3::zero);
    // The same bargain for TurnRarely. The test is wider than needed for placing around the owner:
    // that flag alone forces the call, though the branch also wants a shared target and an index
    // above 0.
    spawnBasis_.plainTurn = !isLerpToTargetRotation && !isAroundOwner && !(bulletLocalOffsetStep != Vector3::zero) &&
                            !isBulletDestroyWait;
    spawnBasis_.hasTemplates = bulletPrefab || !bulletPrefabs.empty();
    // Looks at the handles without resolving them. One that is set but whose object has gone only
    // costs the longer path, where FireStep resolves and tests each reference again.
    spawnBasis_.quietStep = !fireSound && fireMuzzle.handle().slot == 0 && fireMuzzles.empty() &&
                            bulletDummy.handle().slot == 0 && hitGroundPrefab.handle().slot == 0;
    // Leaves the kind's own attachment to the around root as the one remaining reason for a
    // parent; Launch takes that from the kind.
    spawnBasis_.unparented = fireBulletAnchor == EffectAnchor::None && !isBulletAtUI;
    // Zero when sub amounts are off, which sends FireStep down its plain path.
    spawnBasis_.groupSize = UseSubAmount ? ShotPattern::GroupSize(static_cast<int>(bulletPrefabs.size()), SubAmount) : 0;
    // The mirror turns outlive a dropped set-up and are worked out again only when the configured
    // angles differ from those they were made of.
    if (!SameAngles(spawnBasis_.mirrorTurnsOf, bulletMirrorAngles)) {
        spawnBasis_.mirrorTurns.clear();
        for (const float mirror : bulletMirrorAngles) spawnBasis_.mirrorTurns.push_back(Quaternion::AngleAxis(mirror, Vector3::up));
        spawnBasis_.mirrorTurnsOf = bulletMirrorAngles;
    }
    // Outside a burst the set-up is never marked ready, so each call reads the weapon afresh and
    // no later change can be missed.
    spawnBasis_.ready = burstDepth_ > 0;
    return spawnBasis_;
}

// Finds the record and prototype for a bullet id and returns whether there is a record. kindAt is
// the kind's entry, or one past the last when nothing is kept; Launch takes such an index to mean
// that it must work out scale and place itself.
bool BulletAgent::PrototypeFor(int dataId, BulletEntityData*& prototype, std::size_t& kindAt) {
    static_assert(sizeof(SpawnBasis::Kind) == 64, "a kind's entry is found by a shift");
    std::vector<SpawnBasis::Kind>& kinds = spawnBasis_.kinds;
    kindAt = kinds.size();
    if (burstDepth_ <= 0) {
        // Outside a step nothing is kept: the tables are asked each time.
        auto record = GameDataManager::GetBulletData(dataId);
        if (!record) LogNoRecord(dataId);
        prototype = record ? GameDataManager::GetBulletEntityData(record).get() : nullptr;
        return record != nullptr;
    }
    std::size_t at = 0;
    while (at < kinds.size() && kinds[at].dataId != dataId) ++at;
    // Entries are added but not removed here, so an index stays good while the vector grows.
    // Pointers and references into it do not.
    if (at == kinds.size()) {
        kinds.emplace_back();
        kinds.back().dataId = dataId;
        // Zero marks an entry that was never filled. Without that mark a new entry with its null
        // record would pass StillCurrent whenever the id is missing from the table.
        kinds.back().checkedIn = 0;
    }
    SpawnBasis::Kind& kind = kinds[at];
    // The first use in an epoch compares the kept entry with the tables; later uses in the same
    // epoch skip even that.
    if (kind.checkedIn != basisEpoch_) {
        if (kind.checkedIn == 0 || !StillCurrent(dataId, kind.record.get(), kind.prototype.get())) {
            std::shared_ptr<BulletData> record = GameDataManager::GetBulletData(dataId);
            kind.hasRecord = record != nullptr;
            kind.prototype = record ? GameDataManager::GetBulletEntityData(record) : nullptr;
            // Moved last, because the lines above still need the record.
            kind.record = std::move(record);
        }
        kind.checkedIn = basisEpoch_;
        // Scale depends on the area and the weapon's scale, which a new set-up may have changed
        // even when the record is the same. The next bullet of the kind shapes it again.
        kind.shaped = false;
    }
    kindAt = at;
    // A missing record is reported on each request, not just the first, since AimShot's quick path
    // accepts only kinds that have one.
    if (!kind.hasRecord) LogNoRecord(dataId);
    // The entry shares ownership of the prototype, so this raw pointer holds until the entry is
    // filled again.
    prototype = kind.prototype.get();
    return kind.hasRecord;
}

// Inline: a step's shots usually fire the kind the step fired last, already checked.
[[gnu::always_inline]] inline bool BulletAgent::AimShot(Agent* holder, IDamageable* origin,
                                                        engine::Transform* anchor, IDamageable* target, int dataId,
                                                        Shot& shot) {
    // Fills in what the shots of one origin, target, anchor and id have in common. On a missing
    // record it returns early with the other fields left as they were; found is then false, which
    // keeps ShotFor from reusing them.
    shot.dataId = dataId;
    shot.madeIn = basisEpoch_;
    const std::vector<SpawnBasis::Kind>& kinds = spawnBasis_.kinds;
    // Repeats the conditions under which PrototypeFor would hand back the kept entry untouched.
    // The range test is needed because lastKind_ is one past the end after a shot made outside a
    // burst.
    if (burstDepth_ > 0 && lastKind_ < kinds.size() && kinds[lastKind_].dataId == dataId &&
        kinds[lastKind_].checkedIn == basisEpoch_ && kinds[lastKind_].hasRecord) {
        shot.found = true;
        shot.prototype = kinds[lastKind_].prototype.get();
        shot.kindAt = lastKind_;
    } else {
        shot.found = PrototypeFor(dataId, shot.prototype, shot.kindAt);
        lastKind_ = shot.kindAt;
        if (!shot.found) return false;
    }
    // The holder is the usual origin; it is a component already, without a cast across the hierarchy.
    shot.origin = holder && origin == static_cast<IDamageable*>(holder) ? holder : AsComponent(origin);
    // Cast once per shot, so that mirrors with the same target share the result.
    shot.target = AsComponent(target);
    shot.anchor = anchor;
    return true;
}

// Keeps one turn per bullet index. With fixed angles bullet 3 asks for the same yaw at every step
// and finds it; with random angles its entry is overwritten each time.
[[gnu::always_inline]] inline Quaternion BulletAgent::YawTurn(int i, float yaw) {
    const auto bits = std::bit_cast<std::uint32_t>(yaw);
    std::vector<SpawnBasis::YawTurn>& turns = spawnBasis_.yawTurns;
    const auto at = static_cast<std::size_t>(i);
    // The sign is tested before the size: a negative index turns into a huge unsigned one and must
    // not reach the vector.
    if (i >= 0 && at < turns.size() && turns[at].made && turns[at].yawBits == bits) return turns[at].turn;
    const Quaternion turn = Quaternion::AngleAxis(yaw, Vector3::up);
    // Bullet indexes are few: a pattern's count, or its templates'.
    if (i >= 0 && i < 64) {
        if (at >= turns.size()) turns.resize(at + 1);
        // The made flag tells a real entry from one that resize merely created, whose yaw bits
        // could otherwise pass for an angle of 0.
        turns[at] = {bits, true, turn};
    }
    return turn;
}

// Hands out the kept shot while the id, origin, target, anchor, holder and set-up are the same,
// and aims it again otherwise. The pointer leads to one shared object that the next call may
// overwrite, so use it before asking for another.
[[gnu::always_inline]] inline const BulletAgent::Shot* BulletAgent::ShotFor(Agent* holder, IDamageable* origin,
                                                                          engine::Transform* anchor,
                                                                          IDamageable* target, int dataId) {
    Shot& shot = keptShot_;
    ShotFrom& from = keptShotFrom_;
    if (burstDepth_ > 0 && shot.found && shot.dataId == dataId && shot.madeIn == basisEpoch_ && from.holder == holder &&
        from.origin == origin && from.target == target && from.anchor == anchor) {
        return &shot;
    }
    // Written even if the aiming fails. The failed shot is not found, so these values cannot
    // produce a false match.
    from = {holder, origin, target, anchor};
    return AimShot(holder, origin, anchor, target, dataId, shot) ? &shot : nullptr;
}

// Asked for on most shots and usually answered from the set-up: worth no call.
[[gnu::always_inline]] inline void BulletAgent::OwnerAim(const Agent* owner, Vector3& feet, Vector3& forward) {
    if (!owner) {
        // Without an owner the weapon's own position stands in for the feet, and world forward for
        // the direction.
        feet = transform()->position();
        forward = Vector3::forward;
        return;
    }
    // The feet of a mounted or pinned owner come from elsewhere: those are read each time.
    const bool keep = burstDepth_ > 0 && !owner->IsHopelessMode() && owner->MountController().id() == 0;
    // Read before the owner is asked, so a change that happens during the asking makes the kept
    // aim miss next time instead of passing for current.
    const std::uint64_t stamp = engine::Transform::ChangeCount();
    SpawnBasis& basis = spawnBasis_;
    if (keep && basis.aimOwner == owner && basis.aimStamp == stamp) {
        feet = basis.ownerFeet;
        forward = basis.ownerForward;
        return;
    }
    feet = owner->FeetPosition();
    forward = owner->Forward();
    if (!keep) return;
    basis.aimOwner = owner;
    basis.aimStamp = stamp;
    basis.ownerFeet = feet;
    basis.ownerForward = forward;
}

// Shared start of both ways to fire. It has to run before the first Basis() of the burst, because
// the set-up records whether there are spawn anchors.
void BulletAgent::BeginBurst() {
    if (data && data->spawnAnchors && !data->spawnAnchors->empty()) {
        // The weapon shuffles a copy, so the order in the data stays as configured. With no
        // anchors in the data the weapon's list is left as it was.
        currentSpawnAnchos = *data->spawnAnchors;
        for (std::size_t i = currentSpawnAnchos.size(); i > 1; --i) {
            // The upper bound has to be exclusive, as i itself would lie past the part being
            // shuffled. With three anchors the first draw is from 0 to 2 and swaps into slot 2,
            // the second from 0 to 1 into slot 1.
            const int j = engine::Random::Range(0, static_cast<int>(i));
            std::swap(currentSpawnAnchos[i - 1], currentSpawnAnchos[static_cast<std::size_t>(j)]);
        }
    }
    PlayFireReadyAnim();
}

// Runs one step: the holder's attack, the bullets, then sound, muzzles and ground hit. It returns
// the first shot's look for DoFire to turn towards; a weapon without templates fires no bullet and
// gives back the rotation it was handed.
Quaternion BulletAgent::FireStep(int s, int count, Quaternion shotRotation) {
    const BurstScope scope(*this);
    if (IsRealMainWeapon && ShotPattern::PlaysAction(s, isActionPerFire)) [[unlikely]] {
        PlayFireStartAnim();
        if (AgentController* controller = Holder ? Holder->Controller() : nullptr) {
            // The attacks are taken in turn: with three entries, step 4 uses entry 1.
            const int attack = meleeIdxs.empty() ? 0 : meleeIdxs[static_cast<std::size_t>(s) % meleeIdxs.size()];
            controller->Shoot(this, attack);
        }
    }
    const float yawOffset = ShotPattern::AroundOffset(isBulletAround, count);
    const SpawnBasis& basis = Basis();
    // This and the group size are copied out, because firing below may drop the set-up they come
    // from.
    const bool hasTemplates = basis.hasTemplates;
    const int groupSize = basis.groupSize;
    if (hasTemplates) {
        // Groups need at least one template each; otherwise the step fires plainly.
        if (groupSize >= 1) [[unlikely]] {
            // The template index comes from j and the burst counter, not from the step. The
            // counter moves only in EndBurst, so the steps of one burst repeat the same choice.
            for (int j = 0; j < SubAmount; ++j) {
                const Quaternion r = FireOnce(yawOffset, ShotPattern::SubAmountIndex(j, groupSize, fireCounter), count,
                                              firePreviewDuration <= 0);
                if (j == 0) shotRotation = r;
            }
        } else {
            // With a preview duration set no new targets are searched for here; FireOnce reads the
            // ones already in the lists.
            shotRotation = FireOnce(yawOffset, s, count, firePreviewDuration <= 0);
        }
    }
    // Asked again instead of using the reference above: a trigger during the shots may have
    // dropped the set-up, and this call rebuilds it.
    if (Basis().quietStep) return shotRotation;
    if (ShotPattern::PlaysAction(s, isActionPerFire)) {
        if (fireSound && WeaponSoundManager::Instance()) WeaponSoundManager::Instance()->OnFireEvent(fireSound);
        // Weapons without muzzles need not look up their fire point.
        if (engine::GameObject* muzzle = fireMuzzle.Get(); muzzle || !fireMuzzles.empty()) {
            // Read after the shots, since FireOnce moves firePoint to the bullet's own entry when
            // there are several fire points.
            engine::Transform* at = firePoint.Get();
            if (muzzle) DoFireMuzzle(muzzle, at);
            if (!fireMuzzles.empty()) {
                // Points and muzzles wrap separately, so their lists may differ in length: with k
                // = 5, two points and three muzzles, it is point 1 and muzzle 2.
                const std::size_t k = static_cast<std::size_t>(
                    groupSize >= 1 ? ShotPattern::SubAmountIndex(0, groupSize, fireCounter) : s);
                engine::Transform* point = firePoints.empty() ? at : firePoints[k % firePoints.size()].Get();
                DoFireMuzzle(fireMuzzles[k % fireMuzzles.size()].Get(), point);
            }
        }
    }
    if (bulletDummy) bulletDummy->gameObject()->SetActive(false);
    if (hitGroundPrefab) SpawnGroundHit(s);
    return shotRotation;
}

// Spawns the step's extra bullet from hitDataId, at the step's target or at the owner's feet. The
// target lists are only read, each with its own length check, so a step beyond them falls back to
// the owner.
void BulletAgent::SpawnGroundHit(int s) {
    Agent* owner = Owner.Get();
    if (!owner || s < 0) return;
    const auto at = static_cast<std::size_t>(s);
    IDamageable* target = currentTargets && at < currentTargets->size() ? (*currentTargets)[at] : nullptr;
    const bool atTarget = isOriginAtTarget && currentFeetPositions && at < currentFeetPositions->size();
    const Vector3 position = atTarget ? (*currentFeetPositions)[at] : owner->FeetPosition();
    const Quaternion rotation = isOriginAtTarget && target ? target->Orientation() : owner->OrientationXZ();
    const Vector3 f = Flat(rotation * owner->Forward()).normalized();
    // A minimum radius of zero or less counts as not set, and the aim distance takes its place.
    const float reach = minTargetRadius > 0 ? minTargetRadius : aimDistance;
    const Vector3 targetPosition = target ? target->FeetPosition() : owner->FeetPosition() + f * reach;
    BulletEntity* bullet =
        SpawnBullet(Holder.Get(), position, rotation, nullptr, targetPosition, Quaternion::identity, target, hitDataId);
    // SpawnBullet gives null when hitDataId has no record; the step then simply has no ground hit.
    if (!bullet) return;
    if (bullet->Hot().Data && firePoint) bullet->Hot().Data->LightLineHitAnchor = firePoint;
    bullet->Index = s;
}

// Shared end of both ways to fire. Raising the counter here is what lets the next burst pick other
// templates from the groups.
void BulletAgent::EndBurst() {
    ++fireCounter;
    PlayFireStopAnim();
    if (Info && Info->weaponRegen > 0 && Owner) {
        const float regenStat = Owner->StatsInfo ? Owner->StatsInfo->weaponRegenPower : 0.0f;
        // Maximum health 1000, regen 0.01, and 0.5 each from the weapon's power and the owner's
        // stat give 1000 * 0.01 * 2 = 20. With maximum health 50 and no bonuses the product is
        // 0.5, which is raised to 1.
        const float heal =
            std::max(1.0f, Owner->MaxHealth() * Info->weaponRegen * (Info->weaponRegenPower + 1 + regenStat));
        Owner->OnHeal(heal, true);
    }
}

// When this holds, DoFire waits for a new aim before each step, which is why TryFireNow has to
// decline. Presence is tested before the category is asked for.
bool BulletAgent::HopelessStepAim() const {
    return IsRealMainWeapon && MenuContext::IsPresent() && MenuContext::Category() == MapCategory::Hopeless;
}

// False means that the burst has not begun: the refusals come before BeginBurst, so the same burst
// can still go through DoFire without being counted or healed twice.
bool BulletAgent::TryFireNow(int count, float stepInterval, Vector3 direction) {
    // A burst without a fire animation, step waits, preview or skills runs at once, without a routine.
    if (stepInterval > 0 || (Holder && Info && Holder->GetAnimDuration(FireAnimKey()) > 0)) return false;
    if (firePreviewDuration > 0 || HopelessStepAim()) return false;
    // DoFire starts these skills as routines timed by the fire animation.
    if (Info && (Info->Sprint || Info->Teleport || Info->SummonIds)) return false;
    BeginBurst();
    // A zero direction means none was given, and the weapon keeps the one it had.
    if (direction != Vector3::zero) currentDir = direction;
    {
        // Nothing waits between these steps, so they share one set-up; nothing turns towards the
        // shots' rotation either, so it is not worked out.
        const BurstScope scope(*this);
        for (int s = 0; s < count; ++s) FireStep(s, count, Quaternion::identity);
    }
    EndBurst();
    return true;
}

// The burst as a routine: an optional preview, the fire animation with any skills beside it, then
// the steps with their pauses. The parameters are taken by value because the routine goes on after
// the caller's variables may be gone. For the same reason holder and owner are tested again after
// waits.
engine::Routine BulletAgent::DoFire(int count, float stepInterval, Vector3 direction, bool fromDeath) {
    BeginBurst();
    // Taken before the first wait, as the owner may be gone when the summoning needs it; -1 stands
    // for no owner.
    const int masterId = Owner ? Owner->UniqueId : -1;
    const std::string key = FireAnimKey();
    float animLength = 0;
    // A negative amount puts no limit on previews. With an amount of 2 the first two bursts show
    // one and later bursts skip it, as the counter only rises here.
    if (firePreviewDuration > 0 && (firePreviewAmount < 0 || firePreviewCounter < firePreviewAmount)) {
        ++firePreviewCounter;
        // Sizes the lists for the whole burst; the loop below indexes them without checks.
        InitTargetPositions(count);
        for (int i = 0; i < count; ++i) {
            UpdateTarget(i);
            const auto at = static_cast<std::size_t>(i);
            const Vector3 feetTarget = (*currentFeetPositions)[at];
            const Vector3 ownerFeet = Owner ? Owner->FeetPosition() : transform()->position();
            const Vector3 origin = isPreviewAtOrigin ? ownerFeet : feetTarget;
            // The direction runs from where the shot comes from: the owner when the preview lies
            // at the origin, otherwise the holder.
            const Vector3 from = isPreviewAtOrigin ? origin : (Holder ? Holder->FeetPosition() : ownerFeet);
            // Zero when the target stands on the starting point or straight above it. The rotation
            // is then the identity, as a zero vector gives no direction to look in.
            const Vector3 dir = Flat(feetTarget - from);
            (*originPositions)[at] = origin;
            (*originRotations)[at] = dir != Vector3::zero ? Quaternion::LookRotation(dir.normalized()) : Quaternion::identity;
        }
        if (Holder && Holder->IsAnimAvailable(key)) animLength = Holder->PlayAnimReturnDuration(key, 1);
        co_await OnFirePreview(firePreviewDuration, count);
    }
    // If the holder went away during the preview, animLength keeps the preview's value and the
    // wait below still takes place.
    if (Holder && Holder->IsAnimAvailable(key)) animLength = Holder->PlayAnimReturnDuration(key, 0);
    if (Info) {
        const Vector3 aimed = currentFeetPositions && !currentFeetPositions->empty()
                                  ? currentFeetPositions->front()
                                  : (Owner ? Owner->FeetPosition() : transform()->position());
        // These run beside the burst, which does not wait for them to finish.
        if (Info->Sprint) StartRoutine(DoSprint(aimed, animLength));
        if (Info->Teleport) StartRoutine(DoTeleport(aimed, animLength));
        if (Info->SummonIds) StartRoutine(DoSummon(animLength, fromDeath, masterId));
    }
    if (animLength > 0) {
        // Waits in tenths of a second, rounded up: a length of 0.25 takes three waits, about 0.3
        // seconds.
        const int waits = static_cast<int>(std::ceil(animLength / 0.1f));
        for (int k = 0; k < waits; ++k) co_await engine::WaitForSeconds(0.1f);
    }
    // Applied only after the waits, so the direction given with the call wins over any aim taken
    // meanwhile.
    if (direction != Vector3::zero) currentDir = direction;
    Quaternion shotRotation = Quaternion::LookRotation(currentDir);
    for (int s = 0; s < count; ++s) {
        if (HopelessStepAim()) co_await UpdateTargetAim(MoveDirection(), 0, true);
        // The previous rotation goes in so that a step without templates keeps it. FireStep's own
        // scope gives every step a new set-up, since the weapon may have changed during the pause.
        shotRotation = FireStep(s, count, shotRotation);
        if (stepInterval > 0) {
            float elapsed = 0;
            // Counts in fixed steps and so overshoots slightly: an interval of 0.05 at 0.02 per
            // step ends after three, at 0.06. The pause also follows the last step, so EndBurst
            // comes one interval after the last bullets.
            while (elapsed < stepInterval) {
                if (lookFireTarget) {
                    // At a fixed step of 0.02 the factor is 0.1, so each pass covers a tenth of
                    // the turn that is left. That never quite arrives, which is why the exact
                    // rotation is set after the loop.
                    transform()->SetRotation(
                        Quaternion::Slerp(transform()->rotation(), shotRotation, engine::Time::fixedDeltaTime() * 5));
                }
                co_await engine::WaitForFixedUpdate();
                elapsed += engine::Time::fixedDeltaTime();
            }
            if (lookFireTarget) transform()->SetRotation(shotRotation);
        }
    }
    EndBurst();
}

// Inline in the shots, which ask at every step.
[[gnu::always_inline]] inline void BulletAgent::ChooseTarget(int i) {
    // Cleared even for a negative index, so that no offset from an earlier choice moves this shot.
    targetOffset = Vector3::zero;
    if (i < 0) return;
    // Calls may come with an index the lists do not cover yet; the writes below and FireOnce's
    // read afterwards rely on the slot being there.
    if (!currentTargets || static_cast<std::size_t>(i) >= currentTargets->size()) InitTargetPositions(i + 1);
    // The holder's own target, the usual case of every shot, stays out of the search modes' frame.
    targetType = IsRealMainWeapon && IsManualAim() ? ::TargetType::None : originTargetType;
    // Manual aim with a real main weapon ends up here whatever search mode is configured.
    if (targetType == ::TargetType::None) {
        const Agent* holder = Holder.Get();
        // Without a first target the slot keeps what it held.
        if (IDamageable* first = holder ? holder->CachedFirstTarget() : nullptr) {
            (*currentTargets)[static_cast<std::size_t>(i)] = first;
        }
        return;
    }
    SearchTarget(static_cast<std::size_t>(i));
}

// An ordinary call for the preview, which has no need of the inlined body.
void BulletAgent::UpdateTarget(int i) { ChooseTarget(i); }

// A hand weapon's holder aims its controller at the shot's target.
void BulletAgent::AimController(Agent* holder, IDamageable* target) {
    AgentController* controller = holder->Controller();
    if (!controller) return;
    // Assigned even when the target is null, so the controller lets go of the previous one. The
    // aim point, by contrast, moves only for a real target, and only under auto aim or when there
    // is no world to ask.
    controller->AimTarget = AsComponent(target);
    if (target && (!GameWorld::Instance() || GameWorld::IsAUTOAim())) {
        controller->AimToPosition(this, target->BodyPosition(), false);
    }
}

// The placements few weapons ask for, out of the shots' way: an anchor, spawn anchors, a random offset.
void BulletAgent::PlaceRarely(int i, IDamageable* origin, const Agent* owner, Vector3& position,
                              engine::Transform*& anchor) {
    // The order matters: a named anchor replaces the position, a spawn anchor replaces that again,
    // and the random offset is added to whatever came out.
    if (!bulletAnchorName.empty()) {
        if (origin && origin->GetAnchor(bulletAnchorName, anchor) && anchor) {
            // The target offset is added once more because the position that already held it is
            // replaced.
            position = anchor->position() + targetOffset;
        } else {
            // A failed lookup may still have written to the pointer, and Launch would give that to
            // the bullet.
            anchor = nullptr;
        }
    }
    if (!currentSpawnAnchos.empty() && data && data->spawnAnchors && owner) {
        // Bullets beyond the list start over: with four anchors bullets 4 and 5 share the places
        // of 0 and 1. The list was shuffled in BeginBurst, so the places differ between bursts.
        position = currentSpawnAnchos[static_cast<std::size_t>(i) % currentSpawnAnchos.size()] + owner->spawnPos;
    }
    if (bulletRandomOffset != Vector3::zero) {
        const float area = (owner && owner->StatsInfo ? owner->StatsInfo->area : 1.0f) * (Info ? Info->area : 1.0f);
        const Vector3 v = bulletRandomOffset * area;
        // Drawn into named variables to fix the order x, y, z. As arguments of one call they could
        // be evaluated in any order and use up the random sequence differently.
        const float x = engine::Random::Range(-v.x, v.x);
        const float y = engine::Random::Range(-v.y, v.y);
        const float z = engine::Random::Range(-v.z, v.z);
        position += transform()->rotation() * Vector3(x, y, z);
    }
}

// The turns and waits few weapons ask for: the lerp's random turn, placing around the owner, the step
// offset and the wait for the last bullet.
void BulletAgent::TurnRarely(int i, int count, const Quaternion& look, Quaternion& rotation, Vector3& position) {
    // The random turn starts from the look and goes into rotation alone. The look stays as it was,
    // and Launch receives it as the rotation for the bullet to turn to.
    if (isLerpToTargetRotation) {
        const float x = engine::Random::Range(-lerpRandomAngles.x, lerpRandomAngles.x);
        const float y = engine::Random::Range(-lerpRandomAngles.y, lerpRandomAngles.y);
        const float z = engine::Random::Range(-lerpRandomAngles.z, lerpRandomAngles.z);
        rotation = look * Quaternion::Euler(x, y, z);
    }
    // Bullet 0 keeps its place. The others go to the same flat distance from the weapon, each
    // along its own rotation, so this must follow the random turn above.
    if (i > 0 && isAroundOwner && isBulletOneTarget) {
        const Vector3 at = transform()->position();
        const Vector3 d = Flat(position - at);
        position = at + (rotation * Vector3::forward) * d.magnitude();
    }
    // With an odd count bullet 0 is left without a step offset: of three bullets, 0 stays and 1
    // and 2 are moved. With an even count all are moved.
    if (bulletLocalOffsetStep != Vector3::zero && !(i == 0 && count % 2 == 1)) {
        const int h = ShotPattern::StepIndex(i, count, isBulletYAngleAround, bulletYAngleAroundMode);
        position += rotation * (bulletLocalOffsetStep * static_cast<float>(ShotPattern::SpacingFactor(i, count, h)));
    }
    if (isBulletDestroyWait && lastBullet) {
        if (lastBullet->IsAliving()) {
            lastBullet->ForceDespawn();
            // Its end runs triggers, which may change the owner.
            DropBasis();
        }
        // Cleared whether or not it was still alive, so a finished bullet is not touched again.
        lastBullet = nullptr;
    }
}

// Fires one bullet with its mirrors: target, place, turn, launch, then the mirrors from the same
// place. It returns the look, without any random turn, even if no bullet came of it.
Quaternion BulletAgent::FireOnce(float yawOffset, int i, int count, bool retarget) {
    Agent* holder = Holder.Get();
    Agent* owner = Owner.Get();
    // The step's set-up, for the placements the configuration leaves out.
    const SpawnBasis& plan = Basis();
    // Copied out, because a drop and rebuild later in this call would change what the reference
    // shows.
    const bool plainPlace = plan.plainPlace;
    const bool plainTurn = plan.plainTurn;
    IDamageable* target = nullptr;
    if (!isBulletOneTarget && retarget && i >= 0) {
        // The choice clears the target offset first.
        ChooseTarget(i);
        target = (*currentTargets)[static_cast<std::size_t>(i)];
        if (holder && IsMainWeapon()) [[unlikely]] AimController(holder, target);
    } else if (isBulletOneTarget) {
        target = FirstTarget();
    } else if (currentTargets && i >= 0 && i < static_cast<int>(currentTargets->size())) {
        target = (*currentTargets)[static_cast<std::size_t>(i)];
    }
    // A weapon that needs a target fires nothing without one, but still reports its direction so
    // the weapon can turn.
    if (IsTargetFire() && !target) return Quaternion::LookRotation(currentDir);
    // The choice stays in the member after this call: the muzzle, the ground hit and Launch's
    // parenting read it from there.
    if (!firePoints.empty()) firePoint = firePoints[static_cast<std::size_t>(i) % firePoints.size()];
    IDamageable* origin = isOriginAtTarget && target ? target : static_cast<IDamageable*>(holder);
    engine::Transform* self = transform();
    // Reads the recorded points, not the target itself, and falls back to the holder's feet and
    // then to the weapon when the index has no entry.
    auto targetPoint = [&](bool feet) {
        const auto& points = feet ? currentFeetPositions : currentBodyPositions;
        if (points && i >= 0 && i < static_cast<int>(points->size())) return (*points)[static_cast<std::size_t>(i)];
        return holder ? holder->FeetPosition() : self->position();
    };
    const engine::Transform* point = firePoint.Get();
    const Vector3 firePosition = point ? point->position() : self->position();
    Vector3 base;
    // With a preview the bullet is based on the recorded point, even if the target has since moved
    // or gone.
    if (firePreviewDuration > 0 && isOriginAtTarget) [[unlikely]] {
        base = targetPoint(isBulletAtFeet);
    } else if (firePreviewDuration <= 0 && isOriginAtTarget && target) {
        base = isBulletAtFeet ? origin->FeetPosition() : origin->BodyPosition();
    } else if (isBulletAtFeet && origin) {
        // The origin can only be the holder here, as the branches above take every case in which
        // it is the target.
        base = origin->FeetPosition();
    } else {
        base = firePosition;
    }
    Vector3 position = targetOffset + base;
    engine::Transform* anchor = nullptr;
    if (!plainPlace) [[unlikely]] PlaceRarely(i, origin, owner, position, anchor);
    const Game::Weapon::ShotYawConfig yawConfig{bulletYAngleStep, isBulletYAngleAround, bulletYAngleAroundMode,
                                                isBulletYAngleAccumulation, bulletYAngleRandom, &bulletYAngles};
    // The yaw is relative to currentDir, not to the world. A zero, denormal or NaN yaw fails the
    // test below, and the direction is then used exactly as it is.
    const float yaw = ShotPattern::Yaw(yawConfig, i, count, yawOffset, lastBulletAngle);
    const Vector3 dir =
        std::abs(yaw) >= std::numeric_limits<float>::min() ? ShotTurns::Apply(YawTurn(i, yaw), currentDir) : currentDir;
    const Quaternion look = Quaternion::LookRotation(dir);
    Quaternion rotation = look;
    if (!plainTurn) [[unlikely]] TurnRarely(i, count, look, rotation, position);
    // Only bullets without a target aim at a point ahead of the owner, taken before any spawns.
    const float reach = minTargetRadius > 0 ? minTargetRadius : aimDistance;
    Vector3 ownerFeet;
    Vector3 ownerForward = Vector3::forward;
    // Exactly the cases in which aimless() is called below. A new use of it needs its condition
    // added here, or it would work with feet that were never read.
    if (!target && firePreviewDuration <= 0 && (isBulletOneTarget || !bulletMirrorAngles.empty())) {
        OwnerAim(owner, ownerFeet, ownerForward);
    }
    auto aimless = [&](Quaternion r) { return ownerFeet + ShotTurns::Apply(r, ownerForward) * reach; };
    Vector3 targetPosition;
    if (firePreviewDuration > 0) {
        targetPosition = targetPoint(true);
    } else if (target) {
        targetPosition = target->FeetPosition();
    } else if (isBulletOneTarget) {
        targetPosition = aimless(rotation);
    } else {
        targetPosition = targetPoint(true);
    }
    // Counts the template list only, unlike the set-up's flag, which also accepts the single
    // prefab.
    const bool hasTemplates = !bulletPrefabs.empty();
    const int dataId = ShotPattern::DataId(i, hasTemplates, bulletDataIds, bulletDataId);
    const Shot* shot = ShotFor(holder, origin, anchor, target, dataId);
    BulletEntity* bullet = shot ? Launch(*shot, position, rotation, targetPosition, look) : nullptr;
    // Set even to null, so that a later wait for the last bullet cannot act on an older one.
    lastBullet = bullet;
    if (bullet) {
        // Hit lines start at the fire point the bullet left from; without one, at the template's own anchor.
        if (bullet->Hot().Data && firePoint) bullet->Hot().Data->LightLineHitAnchor = firePoint;
        bullet->Index = i;
        if (holder && ((Info && Info->IsSendAttackEvent) || holder->IsSendAttackEvent)) [[unlikely]] {
            holder->DoAgentEventTriggers(bullet, BulletEventPlace::Attack, target, 0);
            // The triggers may change the owner or the weapon's figures. The new epoch also makes
            // the mirrors below aim their shot again.
            DropBasis();
        }
    }
    // Nothing a bullet's spawn runs changes the weapon's mirrors.
    const std::size_t mirrors = bulletMirrorAngles.size();
    for (std::size_t k = 0; k < mirrors; ++k) {
        // Asked for at every mirror, since launching the previous one may have led to a drop.
        const SpawnBasis& basis = Basis();
        const Quaternion turn = k < basis.mirrorTurns.size() ? basis.mirrorTurns[k]
                                                             : Quaternion::AngleAxis(bulletMirrorAngles[k], Vector3::up);
        // The mirror's angle is added to the bullet's own rotation: a bullet turned by 30 degrees
        // with a mirror of 180 has its mirror at 210.
        const Quaternion mirrored = ShotTurns::Times(rotation, turn);
        // Without the lerp's random turn the rotation is the look itself: the same product.
        const Quaternion lookTurn = isLerpToTargetRotation ? ShotTurns::Times(look, turn) : mirrored;
        // With a target the mirrors fly off another way but keep the same target point; without
        // one each gets a point ahead along its own turn.
        const Vector3 mirrorTarget =
            firePreviewDuration > 0 ? targetPoint(true) : target ? target->FeetPosition() : aimless(mirrored);
        // Chosen by the mirror's number, not the bullet's, so mirror 0 uses the same id for every
        // bullet of the step.
        const int mirrorId = ShotPattern::DataId(static_cast<int>(k), hasTemplates, bulletDataIds, bulletDataId);
        // A mirror of the bullet's own kind takes over its shot while no set-up was dropped since.
        const Shot* mirrorShot = ShotFor(holder, origin, anchor, target, mirrorId);
        if (!mirrorShot) continue;
        // Mirrors carry the index of their bullet. They do not become lastBullet and raise no
        // attack event.
        Launch(*mirrorShot, position, mirrored, mirrorTarget, lookTurn)->Index = i;
    }
    return look;
}

// The way in for single bullets outside the pattern. It aims a shot of its own, so the kept one
// stays as it was, and it also works outside a burst, where set-up and tables are read for this
// one bullet.
BulletEntity* BulletAgent::SpawnBullet(IDamageable* origin, const Vector3& position, const Quaternion& rotation,
                                       engine::Transform* anchor, const Vector3& targetPosition,
                                       const Quaternion& targetRotation, IDamageable* target, int dataId) {
    Shot shot;
    if (!AimShot(Holder.Get(), origin, anchor, target, dataId, shot)) return nullptr;
    return Launch(shot, position, rotation, targetPosition, targetRotation);
}

void BulletAgent::CopyInfoTo(BulletEntity& bullet) const {
    // Takes the figures from Info as it is now, not from the set-up, so it does not depend on a
    // burst.
    if (Info) SpawnBasis::Figures::Of(*Info).CopyTo(bullet);
}

// Inline in the shots: a bullet and its mirrors are each one spawn of a shot.
[[gnu::always_inline]] inline BulletEntity* BulletAgent::Launch(const Shot& shot, const Vector3& position,
                                                               const Quaternion& rotation,
                                                               const Vector3& targetPosition,
                                                               const Quaternion& targetRotation) {
    const SpawnBasis& basis = Basis();
    const float area = basis.area;
    // The offset follows the bullet's rotation and grows with the area: 2 ahead at area 1.5
    // becomes 3. The flag is also set for a non-finite area, because zero times infinity is not
    // zero.
    const Vector3 spawnPosition = basis.localOffset ? position + rotation * (bulletLocalOffset * area) : position;
    BulletEntity* bullet = BulletEntity::Create();
    bullet->Awake(shot.prototype, spawnPosition, rotation, nullptr);
    bullet->Reset();
    bullet->MinTargetRadius = minTargetRadius;
    bullet->Hot().Owner = Owner;
    bullet->Anchor = shot.anchor;
    bullet->Holder = Holder;
    bullet->Origin = shot.origin;
    bullet->Info = Info;
    bullet->AroundRoot = aroundRoot;
    // Bullets may outlive their weapon (its actor gone mid-flight): they tell it only while it lives.
    bullet->FiredBy = engine::Ref<BulletAgent>(this);
    bullet->Hot().Target = shot.target;
    if (basis.hasInfo) basis.figures.CopyTo(*bullet);
    bullet->SetEnabled(true);
    // The bullet's own record, available only after Awake.
    const BulletEntityData* record = bullet->Hot().Data.get();
    std::vector<SpawnBasis::Kind>& kinds = spawnBasis_.kinds;
    // By index: the kinds may have grown since the shot was aimed.
    SpawnBasis::Kind* kind =
        shot.kindAt < kinds.size() && kinds[shot.kindAt].dataId == shot.dataId ? &kinds[shot.kindAt] : nullptr;
    if (kind && !kind->shaped) [[unlikely]] {
        // The kind's first bullet of the step; the step's others are fresh copies of the same record.
        const Vector3 w = record ? record->areaFactorWeight : Vector3::one;
        const Vector3 s = basis.weaponScale;
        // Each axis blends the weapon's scale with the area by its weight: scale 1, area 2 and
        // weight 0.5 give 1.5. Weight 0 keeps the weapon's scale, and weight 1, also used without
        // a record, takes the area alone.
        kind->scale = {s.x * (1 - w.x) + w.x * area, s.y * (1 - w.y) + w.y * area, s.z * (1 - w.z) + w.z * area};
        kind->keepsPlace = record && record->spawnOffset.x == 0 && record->spawnOffset.y == 0 &&
                           record->spawnOffset.z == 0 && bullet->IsInstanced();
        kind->aroundRootAttach = record && record->attachToAroundRoot;
        // Such a bullet needs neither a parent of its kind's making nor a move, which opens the
        // short path below.
        kind->settled = kind->keepsPlace && !kind->aroundRootAttach;
        kind->shaped = true;
    }
    if (!isIgnoreScale) {
        if (kind) {
            bullet->SetLocalScale(kind->scale);
        } else {
            // No entry is kept outside a burst, so the scale is worked out on the spot. The
            // formula must stay the same as the one above, or single bullets would differ in size
            // from a burst's.
            const Vector3 w = record ? record->areaFactorWeight : Vector3::one;
            const Vector3 s = basis.weaponScale;
            bullet->SetLocalScale({s.x * (1 - w.x) + w.x * area, s.y * (1 - w.y) + w.y * area, s.z * (1 - w.z) + w.z * area});
        }
    }
    bullet->SetOverlapsDamageInterval(basis.overlapsInterval);
    if (kind && kind->settled && basis.unparented) [[likely]] {
        // Instanced, unparented and without a spawn offset: it already stands where it is put.
        bullet->SetIsLerpToTargetRotation(isLerpToTargetRotation);
        bullet->TargetRotation = targetRotation;
    } else {
        bool parented = isBulletAtUI;
        if (fireBulletAnchor != EffectAnchor::None) [[unlikely]] {
            parented = true;
            engine::Transform* parent = nullptr;
            // The weapon's fire point comes first, as FireOnce has just chosen it for this bullet.
            // Other anchors, or a missing fire point, are looked up on the holder.
            if (fireBulletAnchor == EffectAnchor::FirePoint && firePoint) {
                parent = firePoint.Get();
            } else if (Holder) {
                Holder->GetAnchor(fireBulletAnchor, parent);
            }
            bullet->SetParent(parent);
            // The place and rotation given to Awake are dropped: the bullet sits on its parent and
            // faces with it.
            bullet->SetLocalRotation(Quaternion::identity);
            bullet->SetLocalPosition(Vector3::zero);
        } else if ((kind ? kind->aroundRootAttach : record && record->attachToAroundRoot) && aroundRoot) [[unlikely]] {
            parented = true;
            bullet->SetParent(aroundRoot.Get());
        }
        if (isBulletAtUI) [[unlikely]] {
            // Comes after the other parents and replaces them. The scale is set anew as well, from
            // the area alone and without the record's weights.
            bullet->SetParent(MenuContext::SkillGroup());
            bullet->SetLocalPosition(Vector3::zero);
            bullet->SetLocalRotation(Quaternion::identity);
            bullet->SetLocalScale(isIgnoreScale ? Vector3::one : Vector3::one * area);
        }
        // Both paths have to set these two values, so a change here belongs in the short path too.
        bullet->SetIsLerpToTargetRotation(isLerpToTargetRotation);
        bullet->TargetRotation = targetRotation;
        // An instanced bullet without a parent and without a spawn offset already stands where it would be put.
        const bool keepsPlace = kind ? kind->keepsPlace
                                     : record && record->spawnOffset.x == 0 && record->spawnOffset.y == 0 &&
                                           record->spawnOffset.z == 0 && bullet->IsInstanced();
        if (record && !(keepsPlace && !parented)) {
            // Added to the current position, so it has to come after the parenting, which may have
            // moved the bullet.
            bullet->SetPosition(bullet->Position() + bullet->TransformVectorUnscaled(record->spawnOffset));
        }
    }
    // Runs once scale, parent and place are final. The target position is written afterwards, so
    // the shot's own value stands whatever Init leaves there.
    bullet->Init();
    bullet->TargetPosition = targetPosition;
    if (bullet->PathType() == BulletPathType::Trajectory) [[unlikely]] {
        // Starts from where the bullet now stands, which may differ from the requested position by
        // the offsets and the parent. The target is then written again, so that this call cannot
        // leave another one behind.
        bullet->Launch(bullet->Position(), targetPosition, trajectoryBaseAngle);
        bullet->TargetPosition = targetPosition;
    }
    return bullet;
}

// Shows one muzzle effect at the configured anchor. The given fire point counts only for the
// FirePoint setting; other settings ask the holder, and the weapon's own transform is the last
// resort.
void BulletAgent::DoFireMuzzle(engine::GameObject* prefab, engine::Transform* anchor) {
    engine::Transform* place = nullptr;
    if (fireMuzzleAnchor == EffectAnchor::FirePoint) {
        place = anchor;
    } else if (Holder) {
        Holder->GetAnchor(fireMuzzleAnchor, place);
    }
    if (!place) place = transform();
    // Called before the prefab is tested, so a listener also hears of a muzzle whose prefab is
    // missing.
    if (OnMuzzleShown) OnMuzzleShown(*this, prefab);
    if (!prefab) {
        engine::Debug::LogError("DoFireMuzzle: " + gameObject()->name + ":" +
                                std::to_string(static_cast<int>(fireMuzzleAnchor)) + " prefab is null");
        return;
    }
    Game::Core::BattleManager* manager = Game::Core::BattleManager::Current();
    engine::GameObject* effect = manager ? manager->GameFxSpawner(prefab, place->position(), place->rotation(), 2.0f) : nullptr;
    if (!effect) return;
    effect->transform()->SetLocalScale(Vector3::one);
    // With no anchor configured the effect stays where it appeared and does not follow the weapon.
    if (fireMuzzleAnchor != EffectAnchor::None) effect->transform()->SetParent(place, true);
}

void BulletAgent::PlayFireReadyAnim() {
    engine::ClipPlayer* player = weaponClipPlayer.Get();
    // Without a player, clips or a ready clip the weapon goes on with whatever it was playing.
    if (!player || !weaponAnimClips) return;
    if (engine::AnimationClipPtr clip = weaponAnimClips->Find(WeaponAnimClipDictionary::Ready)) player->Play(clip);
}

void BulletAgent::PlayFireStartAnim() {
    engine::ClipPlayer* player = weaponClipPlayer.Get();
    if (!player || !weaponAnimClips) return;
    if (engine::AnimationClipPtr clip = weaponAnimClips->Find(WeaponAnimClipDictionary::Fire)) player->Play(clip);
}

void BulletAgent::PlayFireStopAnim() {
    engine::ClipPlayer* player = weaponClipPlayer.Get();
    if (!player || !weaponAnimClips) return;
    engine::AnimationClipPtr clip = weaponAnimClips->Find(WeaponAnimClipDictionary::Stop);
    // A weapon without a stop clip goes back to idle. With neither the player is stopped, so that
    // a fire clip does not run on after the burst.
    if (!clip) clip = weaponAnimClips->Find(WeaponAnimClipDictionary::Idle);
    if (clip) {
        player->Play(clip);
    } else {
        player->Stop();
    }
}
