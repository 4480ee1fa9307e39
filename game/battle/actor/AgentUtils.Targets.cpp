// Relation tests and target queries over the physics world and the live actors.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/Agents.h"
#include "game/battle/movement/Unit.h"
#include "game/core/BatchPool.h"
#include "game/core/Extensions.h"
#include "game/data/StaticDatas.h"
#include "game/data/ToolSystem.h"

using engine::Vector3;

namespace {

// Scores are mostly squared distances, so a closest-target query takes candidates up to roughly
// 316 units away; a score of this value or more is not picked.
constexpr float StartScore = 99999;

// A target that is also an engine object must still exist. Other implementations of the interface
// have no such state, so a non-null pointer is enough for them.
bool IsPresent(const IDamageable* target) {
    const auto* object = dynamic_cast<const engine::Object*>(target);
    return target && (!object || engine::IsAlive(object));
}

Agent* AgentOf(const engine::Collider* collider) {
    return collider ? Agents::Get(collider->gameObject()) : nullptr;
}

// A null list lets every tag pass, whereas an empty list lets none pass.
bool HasTag(const std::vector<std::string>* tags, const engine::GameObject& object) {
    return !tags || std::find(tags->begin(), tags->end(), object.tag) != tags->end();
}

float AimPenalty(const Agent& agent) {
    // One aim adds 9 to the squared distance, two add 36 and three add 81, so targets spread out
    // over the candidates more strongly with each aim.
    const float aim = static_cast<float>(agent.AimCount) * 3;
    return std::max(0.0f, aim * aim);
}

// Walks the live batched actors in pool order, with the filters the registry queries share.
template <class Visit>
void ForEachCandidate(const std::vector<std::string>* tags, int ignoreGroupId, const AgentUtils::TargetFilter& filter,
                      Agent* const& best, Visit visit) {
    for (Agent* agent : BatchPool<Agent>::All()) {
        // Existence is tested first because the next calls go through the actor's game object.
        if (!engine::IsAlive(agent) || !agent->gameObject()->activeInHierarchy()) continue;
        if (!HasTag(tags, *agent->gameObject()) || !agent->IsAliving() || agent->GroupId == ignoreGroupId) continue;
        // best is a reference to the caller's pointer, so the filter sees the choice as updated by
        // the previous visits, not the null it began with.
        if (filter && !filter(agent, best)) continue;
        visit(*agent);
    }
}

// Dropping the height before normalising keeps a slope or a tall target from widening the angle.
Vector3 Flat(Vector3 v) { return Vector3(v.x, 0, v.z).normalized(); }

// Visits the battle's living units in id order that lie within range and the front angle, with
// their distance from the centre.
template <class Accepts, class Visit>
void ForEachUnitInFront(Vector3 center, Vector3 forward, float range, float frontAngle, Accepts accepts, Visit visit) {
    GameWorld* world = GameWorld::Instance();
    if (!world) return;
    const Vector3 flatForward = Flat(forward);
    for (const auto& [id, ref] : world->currentUnitEnemies) {
        Unit* unit = ref.Get();
        if (!unit || !unit->IsAliving() || !accepts(*unit)) continue;
        const Vector3 d = unit->FeetPosition() - center;
        const float distance = d.magnitude();
        // The distance includes height while the angle is measured on the ground. A range of 5
        // reaches a unit of body radius 1 at 6. The angle limit applies to each side of forward,
        // so the whole arc is twice as wide.
        if (distance > unit->BodyRadius + range || Vector3::Angle(flatForward, Flat(d)) > frontAngle) continue;
        visit(*unit, distance);
    }
}

}  // namespace

// A missing target is neither enemy nor friend, so the negation of one test does not imply the
// other.
bool AgentUtils::IsEnemyOf(const Agent& agent, const Agent* target) {
    return engine::IsAlive(target) && agent.GroupId != target->GroupId;
}

bool AgentUtils::IsFriendOf(const Agent& agent, const Agent* target) {
    return engine::IsAlive(target) && agent.GroupId == target->GroupId;
}

bool AgentUtils::IsSame(const IDamageable* target1, const IDamageable* target2) {
    const bool present1 = IsPresent(target1);
    const bool present2 = IsPresent(target2);
    if (!present1 || !present2) return present1 == present2;
    // Compared by id, so two different interface pointers to one actor still match.
    return target1->UniqueId == target2->UniqueId;
}

bool AgentUtils::IsPlayer(const IDamageable* target) {
    // Without a current hero nobody is the player, even when the target is valid.
    const Agent* hero = GameWorld::CurrentPlayer.Get();
    return engine::IsAlive(hero) && IsPresent(target) && hero->UniqueId == target->UniqueId;
}

int AgentUtils::GetGroupIdByRelationType(RelationType relationType) {
    // Every relation other than Enemy maps to the friend group, which has the same id as the
    // player's group.
    return relationType == RelationType::Enemy ? GroupEnemyId : GroupFriendId;
}

int AgentUtils::OverlapConeNonAlloc(Vector3 position, Vector3 forward, float angle, float height, float dist,
                                    std::span<engine::Collider*> hits, int layerMasks) {
    // A coarse sphere gathers candidates for the exact tests below. For dist 10 it is centred 5
    // ahead with radius 6, assuming a forward of length 1.
    const int found = engine::Physics::OverlapSphereNonAlloc(position + forward * (dist * 0.5f), dist * 0.5f + 1,
                                                             _bufferHits, layerMasks,
                                                             engine::QueryTriggerInteraction::Ignore);
    // Hits and distances are written at the same index, so the smaller of the two buffers sets the
    // limit.
    const int room = static_cast<int>(std::min(hits.size(), _hitDistances.size()));
    int kept = 0;
    for (int i = 0; i < found && kept < room; ++i) {
        engine::Collider* collider = _bufferHits[static_cast<std::size_t>(i)];
        const Vector3 point = collider->ClosestPoint(position);
        // The height is centred on the position: a height of 2 accepts points up to 1 above or
        // below.
        if (std::fabs(point.y - position.y) > height * 0.5f) continue;
        const Vector3 v = point - position;
        // The angle is the full opening, so 90 accepts 45 degrees to either side.
        if (v.magnitude() > dist || Vector3::Angle(forward, v) > angle * 0.5f) continue;
        // Stored at the collider's index because Sort moves both arrays in step.
        _hitDistances[static_cast<std::size_t>(kept)] = v.magnitude();
        hits[static_cast<std::size_t>(kept)] = collider;
        ++kept;
    }
    if (kept > 1) Sort(hits, 0, kept, std::span<float>(_hitDistances), CompareHits);
    return kept;
}

// The overlap order is the result order: sorting here would compare whatever distances the last cone
// query left behind.
std::vector<Agent*>* AgentUtils::FindTargetsWithinSphere(Vector3 position, float dist, int layerMasks,
                                                         int ignoreGroupId, float minRadius) {
    const int found = engine::Physics::OverlapSphereNonAlloc(position, dist, _bufferHits, layerMasks,
                                                             engine::QueryTriggerInteraction::Ignore);
    // Null means no collider overlapped; if the filters below drop everything, the result is an
    // empty list instead. Callers need to handle both. The shared list keeps its old content on
    // this path.
    if (found == 0) return nullptr;
    cacheTargets.clear();
    for (int i = 0; i < found; ++i) {
        Agent* agent = AgentOf(_bufferHits[static_cast<std::size_t>(i)]);
        if (!agent || (ignoreGroupId >= 0 && agent->GroupId == ignoreGroupId)) continue;
        // Measured to the feet, although the overlap itself is against colliders, so an actor can
        // overlap the sphere and still be too near.
        if (Vector3::Distance(agent->FeetPosition(), position) < minRadius) continue;
        cacheTargets.push_back(agent);
    }
    return &cacheTargets;
}

std::vector<Agent*> AgentUtils::FindTargetsWithinBox(Vector3 forward, Vector3 position, float width, float height,
                                                     float front, int layerMasks, const std::vector<std::string>* tags,
                                                     int ignoreGroupId) {
    // The box starts at the position and extends ahead: a front of 4 puts the centre 2 ahead with
    // a half depth of 2.
    const int found = engine::Physics::OverlapBoxNonAlloc(
        position + forward * (front * 0.5f), Vector3(width * 0.5f, height * 0.5f, front * 0.5f), _bufferHits,
        engine::Quaternion::LookRotation(forward), layerMasks, engine::QueryTriggerInteraction::Ignore);
    cacheTargets.clear();
    for (int i = 0; i < found; ++i) {
        engine::Collider* collider = _bufferHits[static_cast<std::size_t>(i)];
        if (!HasTag(tags, *collider->gameObject())) continue;
        Agent* agent = AgentOf(collider);
        if (!agent || !agent->IsAliving() || (ignoreGroupId >= 0 && agent->GroupId == ignoreGroupId)) continue;
        // One actor may own several overlapping colliders, so it is added at its first one.
        if (std::find(cacheTargets.begin(), cacheTargets.end(), agent) == cacheTargets.end()) cacheTargets.push_back(agent);
    }
    // Returned by value, so the caller's list survives the next query even though it was built in
    // the shared one.
    return cacheTargets;
}

Agent* AgentUtils::FindClosestetTarget(Vector3 position, float maxDist, int layerMasks, int ignoreGroupId,
                                       const TargetFilter& filter, Vector3 forward) {
    const int found = engine::Physics::OverlapSphereNonAlloc(position, maxDist, _bufferHits, layerMasks,
                                                             engine::QueryTriggerInteraction::Ignore);
    Agent* best = nullptr;
    float bestScore = StartScore;
    // A zero forward turns the weighting off, and the score is the plain squared distance.
    const bool weighted = forward != Vector3::zero;
    for (int i = 0; i < found; ++i) {
        Agent* agent = AgentOf(_bufferHits[static_cast<std::size_t>(i)]);
        if (!agent || !agent->IsAliving() || agent->GroupId == ignoreGroupId) continue;
        if (filter && !filter(agent, best)) continue;
        const Vector3 v = agent->BodyPosition() - position;
        const float dot = weighted ? Vector3::Dot(forward, v.normalized()) : 0.0f;
        // Being ahead lowers the score and being behind raises it. With a weight of 0.5 and a unit
        // forward, an actor 10 away scores 50 straight ahead, 100 at the side and 150 behind.
        const float score = v.sqrMagnitude() * (1 - dot * StaticDatas::BattleClosestTargetWeightByForward);
        if (score < bestScore) {
            bestScore = score;
            best = agent;
        }
    }
    return best;
}

Agent* AgentUtils::FindClosestetActor(Vector3 position, float maxDist, int, const std::vector<std::string>* tags,
                                      int ignoreGroupId, const TargetFilter& filter) {
    Agent* best = nullptr;
    float bestScore = StartScore;
    ForEachCandidate(tags, ignoreGroupId, filter, best, [&](Agent& agent) {
        const float score = (agent.BodyPosition() - position).sqrMagnitude() + AimPenalty(agent);
        // The aim penalty counts towards the range limit too. With maxDist 5 the limit is 25: an
        // actor 4 away passes with one aim (16 + 9), but not with two (16 + 36).
        if (score < bestScore && score <= maxDist * maxDist) {
            bestScore = score;
            best = &agent;
        }
    });
    return best;
}

Agent* AgentUtils::FindActorByAttackRadius(Vector3 position, float, int, const std::vector<std::string>* tags,
                                           int ignoreGroupId, const TargetFilter& filter) {
    Agent* held = nullptr;
    float heldRadius = 0;
    float heldScore = StartScore;
    ForEachCandidate(tags, ignoreGroupId, filter, held, [&](Agent& agent) {
        const float score = (agent.BodyPosition() - position).sqrMagnitude() + AimPenalty(agent);
        // A clearly larger attack radius takes over whatever the distance or aim count. The score
        // is replaced along with it, so later ties are judged against the new holder.
        if (agent.AttackMaxRadius > heldRadius) {
            held = &agent;
            heldRadius = agent.AttackMaxRadius;
            heldScore = score;
        } else if (Extensions::Approximately(agent.AttackMaxRadius, heldRadius) &&
                   (!held || agent.AimCount < held->AimCount || score < heldScore)) {
            // Among nearly equal radii, fewer aims or a lower score is enough on its own.
            // heldRadius stays as it was, so a run of small differences cannot make it drift. An
            // actor of radius 0 can enter here while nothing is held.
            held = &agent;
            heldScore = score;
        }
    });
    return held;
}

Agent* AgentUtils::FindFarthestActor(Vector3 position, float maxDist, int, int ignoreGroupId,
                                     const TargetFilter& filter) {
    Agent* best = nullptr;
    // The comparison is strict, so an actor exactly at the position is not chosen. Aim counts play
    // no part in this query.
    float bestScore = 0;
    ForEachCandidate(nullptr, ignoreGroupId, filter, best, [&](Agent& agent) {
        const float score = (agent.BodyPosition() - position).sqrMagnitude();
        if (score > bestScore && score <= maxDist * maxDist) {
            bestScore = score;
            best = &agent;
        }
    });
    return best;
}

float AgentUtils::GetTargetRealDistance(const Agent& agent, const Agent& target) {
    // Bodies of radius 1 and 1.5 whose centres are 5 apart leave a gap of 2.5.
    return Vector3::Distance(agent.BodyPosition(), target.BodyPosition()) - (agent.BodyRadius + target.BodyRadius);
}

bool AgentUtils::CheckTargetInAngleDistance(const Agent* actor, Vector3 position, Vector3 forward, float distance,
                                            float angle, bool checkRayCast, float& lessAngle) {
    // Written before any test, so each failing return hands back the caller's own limit.
    lessAngle = angle;
    if (!engine::IsAlive(actor)) return false;
    const Vector3 body = actor->BodyPosition();
    const Vector3 v = body - position;
    const float a = Vector3::Angle(forward, v);
    // The angle must be strictly below the limit, while a distance equal to the limit still
    // passes. The negated form also rejects a NaN angle.
    if (!(a < angle) || v.sqrMagnitude() > distance * distance) return false;
    if (checkRayCast) {
        // What blocks fire: actors, props, projectiles, body parts and shields.
        const int fireObjectsLayerMasks =
            engine::LayerMask::GetMask({"Actor", "Prop", "Projectile", "BodyPart", "Shield"});
        engine::RaycastHit hit;
        if (engine::Physics::Linecast(position, body, hit, fireObjectsLayerMasks,
                                      engine::QueryTriggerInteraction::Ignore)) {
            const engine::Transform* hitTransform = hit.collider()->transform();
            // The line ends inside the actor, so its own collider or one of its children may be
            // what is hit; that does not count as cover.
            if (hitTransform != actor->transform() && !hitTransform->IsChildOf(actor->transform())) return false;
        }
    }
    lessAngle = a;
    return true;
}

std::vector<Unit*>& AgentUtils::FindUnitEnemiesInFrontRange(Vector3 center, Vector3 forward, float range,
                                                           StackType targetType) {
    // Clearing the shared list invalidates what an earlier call returned, as both refer to the
    // same vector.
    _unitEnemies.clear();
    ForEachUnitInFront(
        center, forward, range, ToolSystem::GetFrontAngle(targetType),
        [&](const Unit& unit) { return unit.StackType == targetType; },
        [](Unit& unit, float) { _unitEnemies.push_back(&unit); });
    return _unitEnemies;
}

Unit* AgentUtils::FindClosestUnitEnemyInFront(Vector3 center, Vector3 forward, float range, StackType targetType) {
    Unit* closest = nullptr;
    float closestDistance = std::numeric_limits<float>::max();
    ForEachUnitInFront(
        center, forward, range, ToolSystem::GetFrontAngle(targetType),
        [&](const Unit& unit) { return targetType == StackType::None || unit.StackType == targetType; },
        [&](Unit& unit, float distance) {
            // A strict comparison keeps the first unit visited when two are equally far, so the
            // choice is stable from call to call.
            if (distance < closestDistance) {
                closestDistance = distance;
                closest = &unit;
            }
        });
    return closest;
}
