// The actions of fired triggers: damage in an area, spawned bullets, actors and effects, buffs, the
// pull of enemies and the changes to the bullet itself.

#include <cmath>
#include <deque>
#include <string_view>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/bullets/Bullet.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/BulletUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/core/BatchPool.h"
#include "game/core/BattleManager.h"
#include "game/data/GameDataManager.h"
#include "game/server/GameHelper.h"

namespace Game::Weapon {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Per nesting level of actions: an action's damage raises events whose triggers run queries of their
// own into the shared buffers, so each level copies its results out first. A deque keeps the outer
// levels' lists in place while inner ones are added; after warm-up nothing is allocated.
template <class T>
class LevelLists {
public:
    // Holds one level's list for as long as an action runs. Leases must end in the reverse order
    // of their start, which a local variable ensures. When a bomb's damage sets off a second bomb,
    // the outer one walks list 0 while the inner one fills list 1, so the outer loop's entries are
    // left alone.
    class Lease {
    public:
        explicit Lease(LevelLists& owner) : owner_(owner) {
            // A list is added only when this depth is reached for the first time. With two lists
            // stored, depth 1 reuses the second, while depth 2 adds a third.
            if (owner_.levels_.size() <= owner_.depth_) owner_.levels_.emplace_back();
            list_ = &owner_.levels_[owner_.depth_++];
            list_->clear();
        }
        ~Lease() {
            // Drops the references at once but keeps the vector's capacity, so the next lease at
            // this depth can fill it without allocating.
            list_->clear();
            --owner_.depth_;
        }
        // A copied lease would step the depth back twice, and two running actions could then end
        // up with the same list.
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& list() { return *list_; }

    private:
        LevelLists& owner_;
        std::vector<T>* list_;
    };

private:
    std::deque<std::vector<T>> levels_;
    std::size_t depth_ = 0;
};

// Shared by the actions of every bullet and used without a lock, so actions have to run on one
// thread. Area and enemy lists count their depth separately.
LevelLists<engine::Ref<engine::Component>> areaLists;
LevelLists<engine::Ref<Agent>> enemyLists;

// Looks on the collider's own object. The result is null for a null collider as well as for one
// whose object has no damageable part, so callers need a single test.
IDamageable* DamageableOn(engine::Collider* collider) {
    return collider ? collider->gameObject()->GetComponent<IDamageable>() : nullptr;
}

// The trigger's FirePosition is an offset in the bullet's own frame. For a bullet at (10, 0, 0)
// turned half round about the up axis, an offset of (0, 0, 2) gives (10, 0, -2).
Vector3 FirePosition(const BulletEntity& bullet, const BulletEventTrigger& trigger) {
    return bullet.Position() + bullet.Rotation() * trigger.FirePosition;
}
Quaternion FireRotation(const BulletEntity& bullet, const BulletEventTrigger& trigger) {
    return bullet.Rotation() * trigger.FireRotation;
}
Vector3 SpawnPoint(const BulletEntity& bullet, const BulletEventTrigger& trigger, IDamageable* target) {
    return bullet.SpawnPos(target, trigger.IsSpawnAtEnenmy, trigger.IsSpawnAtGround);
}
// Picks where children start. The component form reads the live fire point, which may have moved
// relative to the bullet. The entity form only asks whether a fire point is set and then works
// from the stored offset. Without a fire point both fall back to SpawnPoint.
Vector3 SpawnPosition(const BulletEntity& bullet, const BulletEventTrigger& trigger, IDamageable* target) {
    if (bullet.ComponentForm()) {
        // The component form starts at the fire point itself.
        const engine::Transform* point = trigger.FirePoint.Get();
        return point ? point->position() : SpawnPoint(bullet, trigger, target);
    }
    return trigger.FirePoint ? FirePosition(bullet, trigger) : SpawnPoint(bullet, trigger, target);
}

// A positive amount on the trigger wins outright. Otherwise the amounts of owner and bullet are
// added and multiplied by one plus their powers: amounts 1 and 2 with powers 1 and 0 give 3 * 2 =
// 6. A missing owner or missing stats count as 0, so the result can be 0 and callers must cope
// with no children.
int SpawnAmount(const BulletEntity& bullet, const BulletEventTrigger& trigger) {
    if (trigger.SpawnAmount > 0) return trigger.SpawnAmount;
    const Agent* owner = bullet.Hot().Owner.Get();
    const int amount = owner && owner->StatsInfo ? owner->StatsInfo->amount : 0;
    const int amountPower = owner && owner->StatsInfo ? owner->StatsInfo->amountPower : 0;
    return (amount + bullet.Amount) * (amountPower + bullet.amountPower + 1);
}

// With no id of its own the trigger spawns the bullet's own kind.
int BulletIdOf(const BulletEntity& bullet, const BulletEventTrigger& trigger) {
    return trigger.SpawnBulletDataId > 0 ? trigger.SpawnBulletDataId : bullet.BulletId();
}

engine::Component* TargetActor(IDamageable* target) { return target ? target->Owner() : nullptr; }

// Spawns a child and ties it to the trigger that made it. The spawning actions for bullets all
// come through here, so what every child needs belongs in this place.
void SpawnOne(BulletEntity& bullet, BulletEventTrigger& trigger, Vector3 position, Quaternion rotation, int id,
              engine::Component* target, float maxDistance) {
    BulletEntity* child = bullet.SpawnChild(trigger.SpawnBullet.Get(), id, false, bullet.Origin.Get(), position, rotation,
                                            bullet.Anchor.Get(), rotation, target, maxDistance, trigger.SpawnBulletLife,
                                            trigger.Power, trigger.DamageDelay, trigger.IsAroundTarget);
    // SpawnChild may give nothing back, and then there is no child to mark or cache.
    if (!child) return;
    // weak_from_this().lock() yields null when no shared_ptr owns the trigger, where
    // shared_from_this() would throw.
    child->SourceTrigger = trigger.weak_from_this().lock();
    child->IsEquipTrigger = bullet.IsEquipTrigger;
    // The component form keeps no cache of what its triggers spawn.
    if (trigger.IsCacheBullet && !bullet.ComponentForm()) trigger.AddToCache(child);
}
void SpawnOne(BulletEntity& bullet, BulletEventTrigger& trigger, Vector3 position, Quaternion rotation, int id,
              engine::Component* target) {
    SpawnOne(bullet, trigger, position, rotation, id, target, trigger.BulletMaxDist);
}

// Children of the component form that aim at an enemy fly a fixed distance.
constexpr float ComponentAimedDistance = 15;

// Plays the trigger's muzzle effect, or does nothing if it has none. Both forms choose whom to
// anchor to in the same way, the origin or the holder, but the entity form has to pass a computed
// position and rotation, and it hands over the trigger's effect cache as well.
void ShowEffect(BulletEntity& bullet, BulletEventTrigger& trigger) {
    engine::GameObject* muzzle = trigger.FireMuzzle.Get();
    if (!muzzle) return;
    if (Bullet* component = bullet.ComponentForm()) {
        Agent* anchorOwner = bullet.Hot().Data && bullet.Hot().Data->isBulletSpawnAtOrigin ? engine::CachedCast<Agent>(bullet.Origin.Get())
                                                                              : bullet.Holder.Get();
        component->DoFireMuzzle(muzzle, trigger.FirePoint.Get(), trigger.FireMuzzleAnchor, anchorOwner,
                                trigger.FireMuzzleLife);
        return;
    }
    IDamageable* anchorOwner = bullet.Hot().Data && bullet.Hot().Data->isBulletSpawnAtOrigin ? bullet.OriginDamageable()
                                                                                : bullet.Holder.Get();
    bullet.DoFireMuzzle(muzzle, FirePosition(bullet, trigger), FireRotation(bullet, trigger), trigger.FireMuzzleAnchor,
                        anchorOwner, trigger.FireMuzzleLife, &trigger.cachedSpawnFXs);
}

// The area query of the trigger, copied out of the shared buffer.
void AreaQuery(BulletEntity& bullet, const BulletEventTrigger& trigger, std::vector<engine::Ref<engine::Component>>& out) {
    // A radius of 0 or less means the bullet's own body radius, so a trigger without a radius
    // still reaches what the bullet touches.
    const float radius = trigger.Radius > 0 ? trigger.Radius : bullet.BodyRadius();
    // _colliderHits is shared, so nothing between this query and the end of the copy loop may run
    // another query.
    const int found = bullet.OverlapAreaNonAlloc(bullet.Position(), bullet.Rotation(), BulletEntity::_colliderHits, radius);
    for (int i = 0; i < found; ++i) {
        if (IDamageable* target = DamageableOn(BulletEntity::_colliderHits[i])) {
            out.emplace_back(dynamic_cast<engine::Component*>(target));
        }
    }
}

// The enemy query around the bullet, copied out; false when it found nothing at all.
bool EnemyQuery(const BulletEntity& bullet, float radius, std::vector<engine::Ref<Agent>>& out) {
    const Agent* owner = bullet.Hot().Owner.Get();
    std::vector<Agent*>* found = AgentUtils::FindTargetsWithinSphere(
        bullet.Position(), radius, GameHelper::ActorLayerMask, owner ? owner->GroupId : -1, bullet.MinTargetRadius);
    // Only a null result counts as a failed search. An empty list still returns true, and callers
    // then go on with no enemies.
    if (!found) return false;
    for (Agent* actor : *found) out.emplace_back(actor);
    return true;
}

// Heading from one point to another with height left out. Points directly above each other give no
// heading, so that case returns identity and does not ask LookRotation for one.
Quaternion GroundLook(Vector3 from, Vector3 to) {
    Vector3 direction = to - from;
    direction.y = 0;
    return direction == Vector3::zero ? Quaternion::identity : Quaternion::LookRotation(direction);
}

// The normal points from the target's feet towards the bullet. If the two coincide there is no
// direction to normalise, and the target's own forward is used.
void DamageOne(BulletEntity& bullet, IDamageable& target) {
    const Vector3 direction = bullet.Position() - target.FeetPosition();
    const Vector3 point = bullet.Hot().Data && bullet.Hot().Data->isHitAtFeet ? target.FeetPosition() : target.BodyPosition();
    const Vector3 normal = direction == Vector3::zero ? target.Forward() : direction.normalized();
    bullet.DamageAgent(&target, point, normal, false);
}

// Passes living actors of another side, except the one left out. Without an owner there is no side
// to compare and any other living actor passes. Comparing actor with leftOut first converts the
// actor to IDamageable, so the test holds even though the two pointer types differ.
bool Eligible(const BulletEntity& bullet, Agent* actor, const IDamageable* leftOut) {
    const Agent* owner = bullet.Hot().Owner.Get();
    if (!actor || !actor->IsAliving() || actor == leftOut) return false;
    return !owner || actor->GroupId != owner->GroupId;
}

}  // namespace

// Carries out one fired trigger according to its event type. The target may be null, and actions
// that cannot do without one return early. The area is read by the two adsorption cases alone; the
// rest take their sizes from the trigger or the bullet. A new type needs a case in the main
// switch, and also one in the first switch if the component form is to perform it.
void BulletEntity::DoAction(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target, float area) {
    if (bullet.component_) {
        // The component form carries out only these; any other type counts as fired and does nothing.
        switch (trigger.eventType) {
            case BulletEventType::AdsorptionProps:
            case BulletEventType::BombDamage:
            case BulletEventType::SpawnBulletAround:
            case BulletEventType::SpawnBulletNormal:
            case BulletEventType::Buff:
            case BulletEventType::SpawnBulletEnemy:
            case BulletEventType::Adsorption:
            case BulletEventType::ChangePathType:
            case BulletEventType::Knockback:
            case BulletEventType::SpawnBulletTarget:
            case BulletEventType::ChangeHitBounce: break;
            default: return;
        }
    }
    switch (trigger.eventType) {
        case BulletEventType::AdsorptionProps: DoAdsorptionProps(bullet, area); break;
        case BulletEventType::BombDamage: DoBombDamage(bullet, trigger, target); break;
        case BulletEventType::SpawnBulletAround: DoSpawnBulletAround(bullet, trigger, target); break;
        case BulletEventType::SpawnBulletNormal: DoSpawnBulletNormal(bullet, trigger, target); break;
        case BulletEventType::Buff: DoBuff(bullet, trigger, target); break;
        case BulletEventType::SpawnBulletEnemy: DoSpawnBulletEnemy(bullet, trigger, target); break;
        // Passes on twice the area, so an area of 3 arrives as 6, while AdsorptionProps uses the
        // area as it stands.
        case BulletEventType::Adsorption:
            BulletUtils::DoAdsorption(&trigger, target, bullet.Hot().Owner.Get(), bullet.Holder.Get(), bullet.Position(),
                                      2 * area, bullet.MinTargetRadius);
            break;
        case BulletEventType::ChangePathType: DoChangePathType(bullet, trigger, target); break;
        case BulletEventType::Knockback: DoKnockback(bullet, trigger, target); break;
        case BulletEventType::SpawnBulletTarget: DoSpawnBulletTarget(bullet, trigger, target); break;
        case BulletEventType::SpawnActor: DoSpawnActor(bullet, trigger, target); break;
        case BulletEventType::SpawnBulletToRandomTarget: DoSpawnBulletToRandomTarget(bullet, trigger, target); break;
        case BulletEventType::SpawnEffect: DoSpawnEffect(bullet, trigger, target); break;
        case BulletEventType::SpawnProp: DoSpawnProp(bullet, trigger, target); break;
        case BulletEventType::ChangeHitBounce: DoChangeHitBounce(bullet, trigger, target); break;
        case BulletEventType::AutoRepair: DoAutoRepair(bullet, trigger, target, true); break;
        case BulletEventType::PickCount: DoPickCount(bullet, trigger, target); break;
        case BulletEventType::SummonFromResource: DoSummonFromResource(bullet, trigger, target); break;
        default: break;  // None and anything outside the table
    }
}

// Works for a bullet held by a player; for other holders, or with no world, it does nothing.
void BulletEntity::DoAdsorptionProps(BulletEntity& bullet, float area) {
    GameWorld* world = GameWorld::Instance();
    const Agent* holder = bullet.Holder.Get();
    if (!world || !holder || !holder->IsPlayer()) return;
    world->DoPlayerPick(area, static_cast<int>(PropAction::All));
}

// Damages what the trigger reaches and then gives it the trigger's buff, if that is of a real
// type. The muzzle effect is shown even when nothing was hit.
void BulletEntity::DoBombDamage(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target) {
    auto hitOne = [&](IDamageable& hit) {
        DamageOne(bullet, hit);
        if (trigger.buffData && trigger.buffData->BuffType != BulletBuffType::None) {
            hit.OnBuff(trigger.buffData, bullet.Hot().Owner.Get(), &bullet);
        }
    };
    // The sign of the radius selects the mode. A positive radius is used as given, 0 searches the
    // bullet's body radius, and a negative one skips the search and hits the target alone. In the
    // area modes the target has no special standing and is hit only if the query finds it.
    if (trigger.Radius >= 0) {
        LevelLists<engine::Ref<engine::Component>>::Lease lease(areaLists);
        AreaQuery(bullet, trigger, lease.list());
        for (const auto& ref : lease.list()) {
            // The reference is resolved again on every turn because damage to an earlier entry can
            // set off further actions; an entry that no longer resolves is skipped.
            IDamageable* hit = dynamic_cast<IDamageable*>(ref.Get());
            if (hit && bullet.IsDamageable(hit)) hitOne(*hit);
        }
    } else if (target && bullet.IsDamageable(target)) {
        hitOne(*target);
    }
    ShowEffect(bullet, trigger);
}

// Runs the bomb action unchanged, so the same radius modes, buff and muzzle effect apply.
void BulletEntity::DoKnockback(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target) {
    DoBombDamage(bullet, trigger, target);
}

// Spreads the children evenly over a full circle around the up axis: four of them face 0, 90, 180
// and 270 degrees. The angles are world angles and ignore the bullet's own heading. With an amount
// of 0 the loop never runs, so the division by n is not reached.
void BulletEntity::DoSpawnBulletAround(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target) {
    const int n = SpawnAmount(bullet, trigger);
    const int id = BulletIdOf(bullet, trigger);
    engine::Component* aimed = trigger.IsAroundTarget ? TargetActor(target) : nullptr;
    const Vector3 position = SpawnPosition(bullet, trigger, target);
    for (int i = 0; i < n; ++i) {
        const Quaternion rotation = Quaternion::AngleAxis(360.0f / n * i, Vector3::up);
        // Overwritten for each child, so after the loop the parent keeps the last child's
        // rotation.
        bullet.TargetRotation = rotation;
        SpawnOne(bullet, trigger, position, rotation, id, aimed);
    }
    ShowEffect(bullet, trigger);
}

// Fires a fan around the heading of the fire point, or of the bullet if there is none. With a step
// of 10, three children go to -10, 10 and -20 degrees; a single child goes straight ahead. A step
// of 0 or less sends them all along the base heading.
void BulletEntity::DoSpawnBulletNormal(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target) {
    const int n = SpawnAmount(bullet, trigger);
    const int id = BulletIdOf(bullet, trigger);
    engine::Component* aimed = trigger.IsAroundTarget ? TargetActor(target) : nullptr;
    const Vector3 position = SpawnPosition(bullet, trigger, target);
    const engine::Transform* firePoint = trigger.FirePoint.Get();
    const Quaternion base = !firePoint                 ? bullet.Rotation()
                            : bullet.ComponentForm() ? firePoint->rotation()
                                                     : FireRotation(bullet, trigger);
    for (int i = 0; i < n; ++i) {
        // Steps -1, +1, -2, +2 ...: a fan of odd size has no centre bullet and leans one step negative.
        const int k = n == 1 ? 0 : (i + 2) / 2 * (i % 2 == 1 ? 1 : -1);
        const Quaternion rotation = trigger.SpawnBulletAngleStep > 0
                                        ? base * Quaternion::AngleAxis(trigger.SpawnBulletAngleStep * k, Vector3::up)
                                        : base;
        bullet.TargetRotation = rotation;
        SpawnOne(bullet, trigger, position, rotation, id, aimed);
    }
    ShowEffect(bullet, trigger);
}

// Gives the trigger's buff to one side only. With the tag Self that is the owner's group;
// otherwise it is the player group for an enemy owner and the enemy group for any other. A bullet
// without an owner counts as the player's. A given target is the sole candidate, and the area is
// searched only when there is none.
void BulletEntity::DoBuff(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target) {
    if (!trigger.buffData) {
        engine::Debug::LogError("trigger.buffData " + std::to_string(trigger.Id) + " " + trigger.Desc + " 的buffData为空");
        return;
    }
    const Agent* owner = bullet.Hot().Owner.Get();
    const int ownerGroup = owner ? owner->GroupId : AgentUtils::GroupPlayerId;
    bool self = false;
    if (trigger.Tags) {
        for (const std::string& tag : *trigger.Tags) self = self || tag == "Self";
    }
    const int group = self ? ownerGroup
                           : (ownerGroup == AgentUtils::GroupEnemyId ? AgentUtils::GroupPlayerId : AgentUtils::GroupEnemyId);
    auto give = [&](IDamageable& to) {
        // The group must match exactly, so a given target of another group gets nothing and no
        // substitute is looked for.
        if (to.GroupId == group) to.OnBuff(trigger.buffData, bullet.Hot().Owner.Get(), &bullet);
    };
    if (target) {
        give(*target);
        return;
    }
    LevelLists<engine::Ref<engine::Component>>::Lease lease(areaLists);
    AreaQuery(bullet, trigger, lease.list());
    for (const auto& ref : lease.list()) {
        if (IDamageable* hit = dynamic_cast<IDamageable*>(ref.Get())) give(*hit);
    }
}

// Fires one child at each eligible enemy in the order the query returned them, up to the amount.
// With an amount of 5 and three eligible enemies, three are fired. A failed search returns before
// the muzzle effect, but a search whose actors are all ineligible still shows it.
void BulletEntity::DoSpawnBulletEnemy(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target) {
    LevelLists<engine::Ref<Agent>>::Lease lease(enemyLists);
    if (!EnemyQuery(bullet, trigger.BulletMaxDist, lease.list())) return;
    // Without a target, the actor hit last is left out in its place.
    const IDamageable* leftOut = target ? target : dynamic_cast<IDamageable*>(bullet.lastHitAgent.Get());
    const int n = SpawnAmount(bullet, trigger);
    const int id = BulletIdOf(bullet, trigger);
    const Vector3 position = SpawnPoint(bullet, trigger, target);
    const bool component = bullet.ComponentForm() != nullptr;
    const Agent* holder = bullet.Holder.Get();
    int spawned = 0;
    for (const auto& ref : lease.list()) {
        if (spawned >= n) break;
        Agent* actor = ref.Get();
        if (!Eligible(bullet, actor, leftOut)) continue;
        // The component form also leaves out its holder's side.
        if (component && holder && actor->GroupId == holder->GroupId) continue;
        SpawnOne(bullet, trigger, position, GroundLook(bullet.Position(), actor->FeetPosition()), id, actor,
                 component ? ComponentAimedDistance : trigger.BulletMaxDist);
        ++spawned;
    }
    ShowEffect(bullet, trigger);
}

// Switches the bullet's working path type. Asking for the type already in force changes nothing,
// which keeps originPathType from being overwritten with the current type. RulesChanged has to
// come after the write, so that it sees the new value.
void BulletEntity::DoChangePathType(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable*) {
    if (!bullet.Hot().Data || bullet.Hot().Data->bulletPathType == trigger.PathType) return;
    bullet.originPathType = bullet.Hot().Data->bulletPathType;
    bullet.Hot().Data->bulletPathType = trigger.PathType;
    bullet.RulesChanged();
}

// Fires a single child at the target, whatever amount the trigger gives, and shows no muzzle
// effect.
void BulletEntity::DoSpawnBulletTarget(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target) {
    if (!target) return;
    Vector3 direction = target->FeetPosition() - bullet.Position();
    direction.y = 0;
    if (bullet.ComponentForm()) {
        // From its own spawn point, with no target of its own and no forward fallback.
        const Quaternion facing = direction == Vector3::zero ? Quaternion::identity : Quaternion::LookRotation(direction);
        SpawnOne(bullet, trigger, SpawnPoint(bullet, trigger, target), facing, BulletIdOf(bullet, trigger), nullptr,
                 ComponentAimedDistance);
        return;
    }
    const Quaternion rotation =
        Quaternion::LookRotation(direction == Vector3::zero ? Vector3::forward : direction);
    SpawnOne(bullet, trigger, SpawnPosition(bullet, trigger, target), rotation, BulletIdOf(bullet, trigger),
             TargetActor(target));
}

// Adds actors scattered around the spawn point. The trigger's amount is used directly, without the
// owner's and bullet's bonuses, so 0 adds none. The actors join the owner's group, or the player
// group when there is no owner.
void BulletEntity::DoSpawnActor(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target) {
    if (!trigger.SpawnActorIds || trigger.SpawnActorIds->empty()) return;
    const Vector3 centre = SpawnPoint(bullet, trigger, target);
    const Agent* owner = bullet.Hot().Owner.Get();
    for (int i = 0; i < trigger.SpawnAmount; ++i) {
        // Flattening a point inside a sphere keeps it within Radius on the ground but makes places
        // near the centre more likely.
        Vector3 offset = engine::Random::insideUnitSphere() * trigger.Radius;
        offset.y = 0;
        const auto& ids = *trigger.SpawnActorIds;
        // The upper bound must be exclusive: with three ids the index runs from 0 to 2. The id is
        // drawn anew for every actor, so repeats are possible.
        const int id = ids[engine::Random::Range(0, static_cast<int>(ids.size()))];
        GameWorld::AddAgentToWorld(id, centre + offset, bullet.Rotation(), owner ? owner->GroupId : AgentUtils::GroupPlayerId,
                                   EnemyGrade::Normal, true, owner ? owner->UniqueId : -1, -1, AgentCustomData{});
        if (engine::GameObject* muzzle = trigger.FireMuzzle.Get()) {
            if (Game::Core::BattleManager* manager = Game::Core::BattleManager::Current()) {
                manager->GameFxSpawner(muzzle, centre, Quaternion::identity, 2);
            }
        }
    }
}

// Fires at eligible enemies in random order, each at most once per entry in the list, and sends
// what is left of the amount in random directions. With an amount of 5 and three eligible enemies,
// two children fly at random. A failed search is no reason to stop here: all of them are then
// scattered.
void BulletEntity::DoSpawnBulletToRandomTarget(BulletEntity& bullet, BulletEventTrigger& trigger,
                                               IDamageable* target) {
    LevelLists<engine::Ref<Agent>>::Lease lease(enemyLists);
    std::vector<engine::Ref<Agent>>& enemies = lease.list();
    const bool found = EnemyQuery(bullet, trigger.BulletMaxDist, enemies);
    const int n = SpawnAmount(bullet, trigger);
    const int id = BulletIdOf(bullet, trigger);
    const Vector3 position = SpawnPoint(bullet, trigger, target);
    int spawned = 0;
    if (found) {
        // Shuffles from the back: each step swaps the last open place with a random one at or
        // before it, so every order can come up.
        for (std::size_t i = enemies.size(); i > 1; --i) {
            std::swap(enemies[i - 1], enemies[engine::Random::Range(0, static_cast<int>(i))]);
        }
        const IDamageable* leftOut = target ? target : dynamic_cast<IDamageable*>(bullet.lastHitAgent.Get());
        for (const auto& ref : enemies) {
            if (spawned >= n) break;
            Agent* actor = ref.Get();
            if (!Eligible(bullet, actor, leftOut)) continue;
            SpawnOne(bullet, trigger, position, GroundLook(bullet.Position(), actor->FeetPosition()), id, actor);
            ++spawned;
        }
    }
    // Goes on from the number already fired, so aimed and scattered children together make up n.
    for (; spawned < n; ++spawned) {
        const Vector3 onSphere = engine::Random::onUnitSphere();
        // Multiples of 0.2, halves to even.
        const Vector3 direction(std::nearbyint(onSphere.x * 100 / 20) / 5, 0, std::nearbyint(onSphere.z * 100 / 20) / 5);
        // When both x and z round to 0, as for a point close to a pole of the sphere, no heading
        // is left and identity is used.
        const Quaternion rotation =
            direction == Vector3::zero ? Quaternion::identity : Quaternion::LookRotation(direction);
        SpawnOne(bullet, trigger, position, rotation, id, nullptr);
    }
    ShowEffect(bullet, trigger);
}

void BulletEntity::DoSpawnEffect(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable*) {
    ShowEffect(bullet, trigger);
}

// Drops props at the target's feet in one of two ways. Values holds a prop id and optionally a
// count: 12 and 3 drop three of prop 12, and 12 alone drops one. Only when Values is missing or
// empty is a single random id taken from SpawnPropIds. An unknown id in Values ends the action
// without trying the other list.
void BulletEntity::DoSpawnProp(BulletEntity&, BulletEventTrigger& trigger, IDamageable* target) {
    if (!target) return;
    auto row = [](int id) -> const PropInfo* {
        if (!GameDataManager::PropInfoDict) return nullptr;
        auto found = GameDataManager::PropInfoDict->find(id);
        return found == GameDataManager::PropInfoDict->end() ? nullptr : found->second.get();
    };
    const Vector3 feet = target->FeetPosition();
    if (trigger.Values && !trigger.Values->empty()) {
        const PropInfo* info = row((*trigger.Values)[0]);
        if (!info) return;
        const int count = trigger.Values->size() >= 2 ? (*trigger.Values)[1] : 1;
        // A radius of 0 or less scatters the props within 1, so that several do not land on the
        // same spot.
        const float scatter = trigger.Radius > 0 ? trigger.Radius : 1;
        for (int i = 0; i < count; ++i) {
            Vector3 offset = engine::Random::insideUnitSphere() * scatter;
            offset.y = 0;
            GameWorld::DoDropProp(feet + offset, *info, false, nullptr);
        }
    } else if (trigger.SpawnPropIds && !trigger.SpawnPropIds->empty()) {
        const auto& ids = *trigger.SpawnPropIds;
        if (const PropInfo* info = row(ids[engine::Random::Range(0, static_cast<int>(ids.size()))])) {
            GameWorld::DoDropProp(feet, *info, false, nullptr);
        }
    }
}

// Turns bouncing on in the working data and then announces the change, in the same order as
// DoChangePathType.
void BulletEntity::DoChangeHitBounce(BulletEntity& bullet, BulletEventTrigger&, IDamageable*) {
    if (!bullet.Hot().Data) return;
    bullet.Hot().Data->isHitBounce = true;
    bullet.RulesChanged();
}

// Acts only on a holder that is no longer alive. A building goes through repair, and any other
// holder is revived with its full health.
void BulletEntity::DoAutoRepair(BulletEntity& bullet, BulletEventTrigger&, IDamageable*, bool isRemovedFromList) {
    Agent* holder = bullet.Holder.Get();
    if (!holder || holder->IsAliving()) return;
    if (holder->IsBuilding()) {
        SpawnEventSystem::DoBuildingRepair(holder, holder->FeetPosition());
        return;
    }
    GameWorld::DoAgentRelive(holder, holder->MaxHealth(), isRemovedFromList);
}

void BulletEntity::DoPickCount(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target) {
    if (!target) return;
    SpawnEventSystem::DoPickCount(bullet.Holder.Get(), trigger.Values.get(), target);
}

// The list of summoned actors is created on first use and stays with the trigger, so later firings
// work on the same list.
void BulletEntity::DoSummonFromResource(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable*) {
    if (!trigger.cachedAgents) trigger.cachedAgents = std::make_unique<std::vector<engine::Ref<Agent>>>();
    SpawnEventSystem::DoSummonFromResource(bullet.Holder.Get(), trigger.Values.get(),
                                           *trigger.cachedAgents);
}

// Handles the tags in order, so if several choose a target the last choice stands. A tag that
// finds nobody leaves the current target in place, and unknown tags are passed over.
void BulletEntity::DoTags(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable*) {
    if (!trigger.Tags) return;
    Agent* owner = bullet.Hot().Owner.Get();
    for (const std::string& tag : *trigger.Tags) {
        if (tag == "Boss") {
            GameWorld* world = GameWorld::Instance();
            // An empty map has to be skipped, because there would be no entry for the random step
            // to land on.
            if (!world || world->currentAgentBoss.empty()) continue;
            auto chosen = world->currentAgentBoss.begin();
            std::advance(chosen, engine::Random::Range(0, static_cast<int>(world->currentAgentBoss.size())));
            if (Agent* boss = chosen->second.Get()) bullet.Hot().Target = boss;
        } else if (tag == "Enemy") {
            const Agent* holder = bullet.Holder.Get();
            if (!holder) continue;
            // The bullet's own search radius comes first, then the owner's attack radius, and 0
            // when there is no owner.
            const float radius = bullet.SearchRadius > 0 ? bullet.SearchRadius : (owner ? owner->AttackMaxRadius : 0);
            std::vector<Agent*>* found = AgentUtils::FindTargetsWithinSphere(
                holder->FeetPosition(), radius, GameHelper::ActorLayerMask, owner ? owner->GroupId : -1,
                bullet.MinTargetRadius);
            if (found && !found->empty()) {
                // Reads the shared result directly without a lease, which works because a single
                // entry is taken before anything else can run a query.
                bullet.Hot().Target = (*found)[engine::Random::Range(0, static_cast<int>(found->size()))];
            }
        } else if (tag == "CleanBullet") {
            const Agent* holder = bullet.Holder.Get();
            // Bullets without a holder count as the friend group on both sides of the comparison,
            // so two such bullets never clear each other.
            const int group = holder ? holder->GroupId : AgentUtils::GroupFriendId;
            if (Bullet* self = bullet.ComponentForm()) {
                Bullet::CleanOtherSides(*self, group);
                continue;
            }
            // Works on a copy of the pool's list, so a bullet that leaves the pool when destroyed
            // does not shift the entries still to come.
            std::vector<BulletEntity*> live = BatchPool<BulletEntity>::Values();
            for (std::size_t i = live.size(); i-- > 0;) {
                BulletEntity* other = live[i];
                const Agent* otherHolder = other ? other->Holder.Get() : nullptr;
                const int otherGroup = otherHolder ? otherHolder->GroupId : AgentUtils::GroupFriendId;
                if (other && other != &bullet && otherGroup != group) other->ForceDestroy();
            }
        } else if (bullet.component_) {
            // The walk tags are the entity's alone.
        } else if (tag == "Walk") {
            if (owner) owner->ToWalk();
        } else if (std::string_view(tag).starts_with("Walk->")) {
            // Cuts off the six characters of the prefix, so Walk->Left passes on Left.
            if (owner) owner->ToCustomWalk(tag.substr(6));
        }
    }
}

}  // namespace Game::Weapon
