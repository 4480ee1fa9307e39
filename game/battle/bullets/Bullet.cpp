/*
 * Runs a bullet that lives as a component on a scene object by handing flight, hits and shields to
 * an inner entity that works on the component's own tuning record. Bind ties the two together and
 * is repeated wherever the object or the record may have changed. A spawned child goes through
 * Reset, the spawner's values, enabling and Init, in that order; after that its updates run while
 * it has an owner. Awake and Init lay row data over the tuning only while a data switch is on.
 */
#include "game/battle/bullets/Bullet.h"

#include <algorithm>
#include <string>

#include "engine/base/Debug.h"
#include "engine/object/CloneMap.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BatchPool.h"
#include "game/core/BattleContext.h"
#include "game/core/MathUtils.h"
#include "game/core/SceneObjectUtils.h"
#include "game/data/GameDataManager.h"

namespace Game::Weapon {

namespace {

// Falls back to 1, the neutral factor, so scales multiplied by it stay unchanged without an owner
// or stats.
float OwnerArea(const Agent* owner) { return owner && owner->StatsInfo ? owner->StatsInfo->area : 1.0f; }

// The overlap interval of a weapon's cool-down: none while the owner has no cool-down.
float OverlapInterval(Agent* owner, float cooldown, float intervalSeconds) {
    if (!owner || !owner->StatsInfo || owner->IsNoCoolDown()) return 0;
    // The three cool-down figures are summed before scaling: 1 - 0.2 + 0 over an interval of 0.5 s
    // gives 0.4 s.
    return (owner->StatsInfo->cooldown + cooldown + owner->GetCoolDownFactor()) * intervalSeconds;
}

// What a hit line's cast met, copied out of the shared cast buffer before any damage runs: a hit's
// triggers may cast again.
struct LineHit {
    // Held as a Ref because an earlier hit's triggers may destroy this target before its turn
    // comes.
    engine::Ref<engine::Component> component;
    engine::Vector3 point;
    engine::Vector3 normal;
};
// One list serves nested calls as a stack: each call appends above the size it found and cuts back
// to it when done.
std::vector<LineHit>& LineHits() {
    static std::vector<LineHit> hits;
    return hits;
}

}  // namespace

Bullet::Bullet() {
    // Room for the targets of a typical life, kept across uses, as the entities' free list does.
    core_.cacheHitAgents.reserve(32);
    Bind();
}

// Copies the tuning but not the core's per-life state; the new core is bound to the new record,
// never to the source's.
Bullet::Bullet(const Bullet& other) : BatchBehaviour(other), RenderGroupId(other.RenderGroupId) {
    other.tuning_.CopyTo(tuning_);
    core_.cacheHitAgents.reserve(32);
    Bind();
}

Bullet::~Bullet() {
    // The core never joined the entities' registry; leave it nothing to undo on this object.
    core_._enabled = false;
    core_.component_ = nullptr;
    core_.Hot().gameObject.Reset();
    core_.transform.Reset();
    // Drops the pointer to tuning_, which is a member of this object and not the core's to keep.
    core_.Hot().Data = nullptr;
}

// Can be called repeatedly. The core's Data is a shared_ptr with no owner behind it, so releasing
// it never deletes tuning_. Without a game object yet, the object and transform references are
// left for a later call.
void Bullet::Bind() {
    core_.component_ = this;
    core_.RulesChanged();
    // The core works on the component's own fields, which it never gives back to a record pool.
    if (core_.Hot().Data.get() != &tuning_) core_.Hot().Data = std::shared_ptr<BulletEntityData>(std::shared_ptr<void>(), &tuning_);
    if (engine::GameObject* own = gameObject()) {
        core_.Hot().gameObject = engine::Ref<engine::GameObject>(own);
        core_.transform = engine::Ref<engine::Transform>(own->transform());
        tuning_.gameObject = core_.Hot().gameObject;
        tuning_.transform = core_.transform;
    }
    // Never drawn instanced: the group id is kept apart from the rules that would read it.
    if (tuning_.RenderGroupId != 0) {
        // Moved out once and then zeroed; the test for 0 keeps a repeated Bind from overwriting
        // the saved id with 0.
        RenderGroupId = tuning_.RenderGroupId;
        tuning_.RenderGroupId = 0;
    }
}

void Bullet::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    BatchBehaviour::OnAfterClone(source, map);
    // The copied references still name the template's children. Without the remap, a copy would
    // drive the template's trail, lines and colliders instead of its own.
    tuning_.trail = map.Remap(tuning_.trail);
    tuning_.lineRenderer = map.Remap(tuning_.lineRenderer);
    for (auto& line : tuning_.OnlyScaleLineRenderers) line = map.Remap(line);
    for (auto& line : tuning_.HitLines) line = map.Remap(line);
    tuning_.LightLineHitAnchor = map.Remap(tuning_.LightLineHitAnchor);
    tuning_.rotationTarget = map.Remap(tuning_.rotationTarget);
    tuning_.animPlayer = map.Remap(tuning_.animPlayer);
    tuning_.animator = map.Remap(tuning_.animator);
    tuning_.damageCollider = map.Remap(tuning_.damageCollider);
    tuning_.radiusCollider = map.Remap(tuning_.radiusCollider);
    // Binds last, so the core takes its rules from the remapped fields and points at the copy's
    // object.
    Bind();
}

std::shared_ptr<const BulletData> Bullet::SwitchedRow() const {
    // Null covers three cases alike: both switches off, no table loaded, or no row for this Id.
    // Callers then keep the template's tuning.
    if (!GameDataManager::SupportDataTest && !GameDataManager::SupportDataBullet) return nullptr;
    const auto& rows = GameDataManager::BulletDatasDict();
    if (!rows) return nullptr;
    const auto found = rows->find(tuning_.Id);
    return found == rows->end() ? nullptr : found->second;
}

// ---- Life ----

void Bullet::Awake() {
    UniqueId = _uniqueId++;
    Bind();
    core_.UniqueId = UniqueId;
    // The row goes in before the core's set-up, which therefore works from the row's values and
    // not the template's.
    if (std::shared_ptr<const BulletData> row = SwitchedRow()) OnRestoreData(row);
    core_.SetUpFromRecord();
}

void Bullet::OnEnable() {
    Register<Bullet>();
    BatchPool<Bullet>::Register(this);
    core_._enabled = true;
}

void Bullet::OnDisable() {
    UnRegister<Bullet>();
    BatchPool<Bullet>::Unregister(this);
    core_.StopTween();
    core_._enabled = false;
}

void Bullet::OnRestoreData(const std::shared_ptr<const BulletData>& row) {
    if (!row) return;
    Bind();
    tuning_.RestoreValues(row);
    tuning_.BulletData = row;
    // The restore may have brought in a new RenderGroupId and new rule values; this second Bind
    // moves the id out again and marks the rules as changed.
    Bind();
    tuning_.ResolveNamedChildren(*row);
    // Init can apply the row again on each use, so the old triggers are handed back and the list
    // emptied first; otherwise they would pile up.
    for (auto& old : tuning_.eventTriggers) BulletEventTrigger::Recycle(std::move(old));
    tuning_.eventTriggers.clear();
    for (const DataBulletEventTrigger& trigger : row->eventTriggers) {
        tuning_.eventTriggers.push_back(ToEventTrigger(transform(), trigger));
    }
    // An empty list in the row is stored as no list at all.
    if (row->BuffIds.empty()) {
        core_.BuffIds.reset();
    } else {
        core_.BuffIds = row->BuffIds;
    }
    // The row's stored masks, not the one its layer names make: creation puts its own in force after
    // this, initialisation does not.
    core_.originGroundLayerMask = row->groundLayer;
    core_.originCullingLayerMask = row->cullingLayer;
}

std::shared_ptr<BulletEventTrigger> Bullet::ToEventTrigger(engine::Transform* holder, const DataBulletEventTrigger& row) {
    // The shared conversion fills the whole record, then the fields below are put back to their
    // start values, so a row's settings for them have no effect on this form.
    std::shared_ptr<BulletEventTrigger> trigger = BulletEntity::ToEventTrigger(holder, row);
    // The component's conversion leaves these at the record's start values.
    static const BulletEventTrigger fresh;
    trigger->BulletIds = fresh.BulletIds;
    trigger->BaseSpeed = fresh.BaseSpeed;
    trigger->BaseTurnSpeed = fresh.BaseTurnSpeed;
    trigger->Duration = fresh.Duration;
    trigger->Speed = fresh.Speed;
    trigger->GlobalCDKey = fresh.GlobalCDKey;
    trigger->ReadyFirst = fresh.ReadyFirst;
    trigger->TriggeredTime = fresh.TriggeredTime;
    return trigger;
}

void Bullet::Reset() {
    Bind();
    // Counting up here is what makes handles from the previous use read empty.
    ++life_;
    core_.Reset();
    // A spawner may have scaled it in an earlier use.
    tuning_.radius = core_.initRadius;
}

void Bullet::Init() {
    Bind();
    // With a switch on, this runs after the spawner has set its values, so the row's BuffIds
    // replace the ones SpawnBullet copied.
    if (std::shared_ptr<const BulletData> row = SwitchedRow()) OnRestoreData(row);
    const Agent* holder = core_.Holder.Get();
    // Without a holder the bullet counts as friendly, the same default CleanOtherSides uses.
    GroupId = holder ? holder->GroupId : AgentUtils::GroupFriendId;
    // Taken after the row and any spawner scaling, so the body matches the radius this use starts
    // with.
    BodyRadius = tuning_.radius;
    core_.Init();
}

Agent* Bullet::Owner() { return core_.Hot().Owner.Get(); }

bool Bullet::GetAnchor(std::string_view name, engine::Transform*& anchor) const {
    // The output is written on failure too: an empty or unknown name leaves it null and returns
    // false.
    anchor = name.empty() ? nullptr : SceneObjectUtils::FindInChildren(*transform(), name);
    return anchor != nullptr;
}

bool Bullet::GetAnchor(EffectAnchor name, engine::Transform*& anchor) const {
    return GetAnchor(json_record::detail::FindEnumName(name), anchor);
}

int Bullet::OnHurt(Agent* attacker, IBullet* bullet, engine::Vector3, engine::Vector3, bool, bool,
                   const std::vector<int>* buffIds, bool) {
    return core_.OnHurt(attacker, bullet, buffIds);
}

void Bullet::OnUpdate() {
    // A copy nobody fired neither moves nor ends.
    if (!core_.Hot().Owner) return;
    core_.HoldPose();
    core_.OnUpdate();
    core_.ReleasePose();
}

void Bullet::OnLateUpdate() { core_.OnLateUpdate(); }

// Sets up a child in a fixed order: reset, copied values, enabling, parent and scale, offset,
// Init, then the aim. Values and position must be in place before Init, which prepares the flight
// and casts the hit lines from where the child stands. Returns null when there is no template or
// the copy has no Bullet.
Bullet* Bullet::SpawnBullet(Agent* origin, engine::Vector3 position, engine::Quaternion rotation,
                            engine::Transform* anchor, engine::Quaternion targetRotation, engine::GameObject* spawnGo,
                            bool noDestroyAction, Agent* enemy, float BulletMaxDist, float life, float power,
                            float damageDelay) {
    engine::GameObject* from = spawnGo ? spawnGo : tuning_.spawnProp.Get();
    if (!from) {
        engine::Debug::LogError("Bullet.SpawnBullet: bullet " + std::to_string(tuning_.Id) + " has no template to spawn");
        return nullptr;
    }
    engine::GameObject* copy = GameWorld::SpawnEffect(from, position, rotation, 0);
    Bullet* child = copy ? copy->GetComponent<Bullet>() : nullptr;
    if (!child) {
        engine::Debug::LogError("Bullet.SpawnBullet: template " + from->name + " of bullet " + std::to_string(tuning_.Id) +
                                " carries no Bullet component");
        // The copy already exists at this point, so it is given back rather than left in the
        // scene.
        if (copy) GameWorld::DestroyEffect(copy);
        return nullptr;
    }

    // Must come before the copying below, since it clears per-life state and would wipe the
    // inherited values.
    child->Reset();
    BulletEntity& own = core_;
    BulletEntity& to = child->core_;
    to.MinTargetRadius = own.MinTargetRadius;
    to.Hot().Owner = own.Hot().Owner;
    to.Holder = own.Holder;
    to.Info = own.Info;
    to.AroundRoot = own.AroundRoot;
    to.WeaponId = own.WeaponId;
    to.Amount = own.Amount;
    to.SetPenetrating(own.Penetrating());
    to.ClampDamage = own.ClampDamage;
    to.Cooldown = own.Cooldown;
    to.SetArea(own.Area());
    to.SetSpeed(own.Speed());
    to.SetBaseSpeed(own.BaseSpeed());
    to.SetBaseTurnSpeed(own.BaseTurnSpeed());
    to.SetChance(own.Chance());
    to.Charges = own.Charges;
    to.Interval = own.Interval;
    to.SearchRadius = own.SearchRadius;
    to.Knockback = own.Knockback;
    to.CritMul = own.CritMul;
    to.CritChance = own.CritChance;
    to.BuffIds = own.BuffIds;
    to.Anchor = engine::Ref<engine::Transform>(anchor);
    to.Origin = engine::Ref<engine::Component>(origin);
    to.Hot().Target = engine::Ref<engine::Component>(enemy);
    // The arguments are in seconds and the stored times in milliseconds: a life of 2.5 becomes
    // 2500. Zero or less means not given, and the parent's value is inherited.
    to.SetDuration(life > 0 ? life * 1000 : own.Duration());
    // A given life also sets the invulnerability time, but only for a child that is itself a
    // shield.
    to.ShieldInvulTime = child->tuning_.isShield && life > 0 ? life * 1000 : own.ShieldInvulTime;
    to.SetHitDelay(damageDelay > 0 ? damageDelay * 1000 : own.HitDelay());
    to.Power = power > 0 ? power : own.Power;
    child->OnBulletDestroy = noDestroyAction ? nullptr : OnBulletDestroy;

    child->SetEnabled(true);

    Agent* owner = own.Hot().Owner.Get();
    to.SetOverlapsDamageInterval(OverlapInterval(owner, own.Cooldown, own.Interval / 1000));

    engine::Transform* placed = child->transform();
    // Keeps the world pose while attaching. If the skill group is used below, that parent replaces
    // this one.
    if (engine::Transform* root = own.AroundRoot.Get(); root && child->tuning_.attachToAroundRoot) {
        placed->SetParent(root, true);
    }
    // Stays null when the bullet does not spawn at the UI or there is no skill group; both then
    // take the world-space scaling.
    engine::Transform* skills = tuning_.isBulletSpawnAtUI ? MenuContext::SkillGroup() : nullptr;
    if (skills) {
        placed->SetParent(skills, false);
        placed->SetLocalPosition(engine::Vector3());
        placed->SetLocalRotation(engine::Quaternion::identity);
        // Under the skill group the parent's creation scale and last area factor count as well: 2
        // x (1.5 x 1 x 1.2) gives 3.6.
        placed->SetLocalScale(child->tuning_.isIgnoreScale
                                  ? own.initScale
                                  : own.initScale * (own.Area() * own.Hot().lastAreaFactor * OwnerArea(owner)));
    } else {
        // In the world the base scale is one, so area 1.5 with owner area 1.2 gives 1.8, whatever
        // scale the pooled copy had before.
        placed->SetLocalScale(child->tuning_.isIgnoreScale ? engine::Vector3::one
                                                          : engine::Vector3::one * (own.Area() * OwnerArea(owner)));
    }
    child->SetIsSpawnAtUI(tuning_.isBulletSpawnAtUI);
    to.TargetRotation = targetRotation;
    to.SetIsLerpToTargetRotation(own.IsLerpToTargetRotation());
    // Leaves the child exactly two points, hence one segment, from the parent's last point to the
    // spawn position. With fewer than two parent points the child keeps its own.
    if (tuning_.HitLinesPos.size() > 1) child->EditTuning().HitLinesPos.assign({tuning_.HitLinesPos.back(), position});
    // Multiplies the child's own radius: 0.5 x 2 x 1.2 gives 1.2. Reset restores the creation
    // radius, so reuse does not compound it.
    if (tuning_.isBulletSpawnSyncRadius) child->EditTuning().radius *= tuning_.radius * own.Hot().lastAreaFactor;
    placed->SetPosition(placed->position() + MathUtils::TransformVectorUnscaled(*placed, child->tuning_.spawnOffset));

    child->Init();
    const engine::Vector3 aim = placed->position() + (rotation * own.Forward()) * BulletMaxDist;
    to.TargetPosition = aim;
    if (to.PathType() == BulletPathType::Trajectory) {
        child->Launch(placed->position(), aim, 15);
        // Set again so that the aim point stands whatever Launch stored there.
        to.TargetPosition = aim;
    }
    return child;
}

void Bullet::DoFireMuzzle(engine::GameObject* fireMuzzle, engine::Transform* firePoint, EffectAnchor fireMuzzleAnchor,
                          Agent* target, float life) {
    if (!fireMuzzle) return;
    engine::Transform* anchor = nullptr;
    // Settles only the anchor. None and Ground leave it null, and so does a named anchor that the
    // target lacks; the bullet's own transform is then used.
    switch (fireMuzzleAnchor) {
        case EffectAnchor::FirePoint: anchor = firePoint; break;
        case EffectAnchor::None:
        case EffectAnchor::Ground: break;
        default:
            if (target && !target->GetAnchor(fireMuzzleAnchor, anchor)) anchor = nullptr;
            break;
    }
    engine::Transform* own = transform();
    const engine::Transform* at = anchor ? anchor : own;
    engine::GameObject* effect = GameWorld::SpawnEffect(fireMuzzle, at->position(), at->rotation(), life);
    if (!effect) return;
    engine::Transform* placed = effect->transform();
    // Ground takes just the height from the holder's feet and leaves the effect unparented, so it
    // does not travel with the bullet.
    if (fireMuzzleAnchor == EffectAnchor::Ground) {
        if (const Agent* holder = core_.Holder.Get()) {
            engine::Vector3 p = placed->position();
            p.y = holder->FeetPosition().y;
            placed->SetPosition(p);
        }
    } else if (fireMuzzleAnchor != EffectAnchor::None) {
        placed->SetParent(anchor ? anchor : own, true);
    }
    placed->SetLocalScale(own->localScale());
    const engine::Vector3 w = tuning_.areaFactorWeight;
    if (!tuning_.isIgnoreScale && w != engine::Vector3::one) {
        // Blends per axis between the bullet's scale and the area: scale 2, weight 0.25 and area
        // 1.8 give 2 x 0.75 + 0.25 x 1.8 = 1.95. A weight of one on all axes skips this and keeps
        // the bullet's scale.
        placed->SetLocalScale(engine::Vector3::Scale(placed->localScale(), engine::Vector3::one - w) +
                              w * (core_.Area() * OwnerArea(core_.Hot().Owner.Get())));
    }
}

void Bullet::OnInfoChanged() {
    Agent* owner = core_.Hot().Owner.Get();
    const EquipInfo* info = core_.Info.get();
    // The record's interval is in milliseconds, so 500 becomes 0.5 s. Without a record the overlap
    // interval drops to 0 and the scale is left alone.
    core_.SetOverlapsDamageInterval(
        info ? OverlapInterval(owner, info->cooldown, static_cast<float>(info->interval) * 0.001f) : 0.0f);
    if (!tuning_.isIgnoreScale && info) {
        // Sets the scale afresh instead of multiplying the current one, so repeated changes do not
        // add up.
        transform()->SetLocalScale(engine::Vector3::one * (info->area * OwnerArea(owner)));
    }
    if (tuning_.isChargedShieldManager) core_.UpdateChargeOriginsOnInfoChanged();
}

// ---- Used by the shared rules ----

void Bullet::HitLineCasts() {
    const auto& points = tuning_.HitLinesPos;
    for (const auto& ref : tuning_.HitLines) {
        if (!ref || points.empty()) continue;
        for (const engine::Vector3& point : points) {
            engine::Debug::Log("HitLinesPos (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ", " +
                               std::to_string(point.z) + ") " + gameObject()->name);
        }
        // The pose is read once per line, so a hit that moves the bullet does not shift the
        // segments still to be cast.
        const engine::Vector3 at = core_.Position();
        const engine::Quaternion facing = core_.Rotation();
        // Points work in pairs: three give two segments, a single one gives none.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            std::vector<LineHit>& found = LineHits();
            // Marks where this call's hits begin; entries below it belong to an outer call still
            // working through them.
            const std::size_t base = found.size();
            const int count = core_.RaycastNonAlloc(at, facing, points[i + 1] - points[i], BulletEntity::_raycastHits,
                                                    tuning_.radius);
            for (int k = 0; k < count; ++k) {
                const engine::RaycastHit& hit = BulletEntity::_raycastHits[static_cast<std::size_t>(k)];
                engine::Collider* collider = hit.collider();
                IDamageable* target = collider ? collider->gameObject()->GetComponent<IDamageable>() : nullptr;
                if (!target) continue;
                // A distance of zero means the cast began inside the collider, where it has no
                // usable contact point or normal; the bullet's position and reversed forward stand
                // in.
                const bool touching = hit.distance <= 0;
                found.push_back({engine::Ref<engine::Component>(engine::CachedCast<engine::Component>(target)),
                                 touching ? at : hit.point, touching ? -core_.Forward() : hit.normal});
            }
            for (std::size_t k = base; k < found.size(); ++k) {
                // Copied by value and reached by index, because damage may run another bullet's
                // casts, which can grow the list and move its elements.
                const LineHit hit = found[k];
                auto* target = engine::CachedCast<IDamageable>(hit.component.Get());
                if (target && core_.IsDamageable(target)) core_.DamageAgent(target, hit.point, hit.normal, false);
            }
            // Removes this segment's hits, leaving an outer call's entries as they were.
            found.resize(base);
        }
    }
}

void Bullet::NotifyDestroyed() {
    // Calling an empty std::function throws, and children spawned without the destroy action have
    // none.
    if (OnBulletDestroy) OnBulletDestroy(this);
}

void Bullet::CleanOtherSides(Bullet& self, int group) {
    // Works on a copy of the registry, because despawning disables bullets and so unregisters them
    // during the loop.
    std::vector<Bullet*> live = BatchPool<Bullet>::Values();
    for (std::size_t i = live.size(); i-- > 0;) {
        Bullet* other = live[i];
        if (!other || other == &self) continue;
        const Agent* holder = other->core_.Holder.Get();
        // A bullet without a holder is treated as friendly, so it goes when the group being kept
        // is any other.
        if ((holder ? holder->GroupId : AgentUtils::GroupFriendId) != group) other->ForceDespawn();
    }
}

}  // namespace Game::Weapon
