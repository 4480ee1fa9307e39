/*
 * Runs a destructible object through hits, fall, hiding and regrowth. Each tool hit in OnHurt
 * takes a point and shakes the object, until the last one starts the fall tween. The tween's
 * callback, OnFallDownComplete, frees the physics parts, grants rewards and queues two timed
 * tasks, one to hide the unit and one to bring it back. Tweens and tasks hold a Ref and check it
 * before use, since the unit may be gone when they run. The poses recorded in Awake are what the
 * way back relies on.
 */
#include "game/battle/movement/Unit.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "engine/math/Random.h"
#include "engine/tween/Shake.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/core/BatchPool.h"
#include "game/core/GameTaskDispatcher.h"
#include "game/data/GameDataManager.h"
#include "game/defense/DefenseResInfo.h"
#include "game/server/GameHelper.h"

namespace {

// A kinematic body ignores gravity and forces, so a part stays in place until the fall releases
// it.
engine::Rigidbody* KinematicBody(engine::GameObject& object) {
    engine::Rigidbody* body = object.GetOrAddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    return body;
}

// Without a resource row a unit grows back after this long and grants nothing.
constexpr float kDefaultRegrowSeconds = 30;
// Counted from the end of the fall tween, not from the felling hit.
constexpr float kHideDelaySeconds = 1;
constexpr float kSinkSeconds = 3;

}  // namespace

void Unit::Init(const TroopInfo& info) {
    troopInfo = info;
    // isDead and the pose are left alone here. The regrowth task therefore calls Reset first and
    // Init second, an order that also lets the kind's HP replace the 2 points Reset gives.
    Health = MaxHealth = info.HP();
    isShaking = false;
    IsDroppingOff = false;
}

// ---- Creation ----

void Unit::Awake() {
    UniqueId = AgentUtils::NextUniqueId();
    GameHelper::SetLayer(gameObject(), GameHelper::ObstacleLayer, true);
    IsPropDropped = false;
    Health = MaxHealth = 2;
    // A copy made mid-shake or carrying a prop must not stop the original's shakes or claim its prop.
    shakeRotation = {};
    shakePosition = {};
    isShaking = false;
    carriedProp.Reset();
    baseCollider = gameObject()->GetComponent<engine::Collider>();
    CollectParts();
    // Kept in local space, so a unit whose parent has moved still returns to its place under that
    // parent.
    initPos = transform()->localPosition();
    initRot = transform()->localRotation();
    // Comes last, so the world receives a unit whose parts, poses and health are already set.
    if (GameWorld* world = GameWorld::Instance()) world->OnUnitSpawned(this);
}

void Unit::CollectParts() {
    // A copied unit wakes again: its lists describe the copy, not the original.
    childRigs.clear();
    childPos.clear();
    childRots.clear();
    childColliders.clear();
    subMeshRenderes.clear();
    rig.Reset();
    // The three lists grow together, so index i means the same part in each. childColliders is
    // filled apart and can be shorter, as a barrel mesh without a collider adds nothing to it.
    const auto addPart = [this](engine::GameObject& part) {
        childRigs.emplace_back(KinematicBody(part));
        childPos.push_back(part.transform()->localPosition());
        childRots.push_back(part.transform()->localRotation());
    };
    engine::GameObject& self = *gameObject();
    if (self.CompareTag("Barrel")) {
        std::vector<engine::MeshRenderer*> meshes;
        self.GetComponentsInChildren(meshes, true);
        for (engine::MeshRenderer* mesh : meshes) {
            subMeshRenderes.emplace_back(mesh);
            engine::GameObject& part = *mesh->gameObject();
            addPart(part);
            if (engine::Collider* collider = part.GetComponent<engine::Collider>()) childColliders.emplace_back(collider);
        }
    } else {
        const engine::Transform& own = *transform();
        for (int i = 0; i < own.childCount(); ++i) {
            engine::GameObject& child = *own.GetChild(i)->gameObject();
            if (child.GetComponent<engine::Collider>()) addPart(child);
        }
    }
    // Without loose parts the unit's own object is the body. Thus rig is set only while childRigs
    // is empty, and the fall, reset and sinking code branch on that.
    if (childRigs.empty()) rig = KinematicBody(self);
}

void Unit::OnEnable() {
    Register<Unit>();
    BatchPool<Unit>::Register(this);
}

void Unit::OnDisable() {
    UnRegister<Unit>();
    BatchPool<Unit>::Unregister(this);
}

// ---- Target ----

engine::Vector3 Unit::FeetPosition() const { return transform()->position(); }
engine::Vector3 Unit::BodyPosition() const { return transform()->position() + engine::Vector3::up; }
engine::Quaternion Unit::Orientation() const { return transform()->rotation(); }
engine::Vector3 Unit::Forward() const { return transform()->forward(); }

bool Unit::GetAnchor(std::string_view name, engine::Transform*& anchor) const {
    anchor = GameHelper::FindChildByRecursion(transform(), name);
    return anchor != nullptr;
}

// The enum's name doubles as the child's name in the hierarchy, so renaming either one breaks the
// lookup.
bool Unit::GetAnchor(EffectAnchor name, engine::Transform*& anchor) const {
    return GetAnchor(json_record::EnumName(name), anchor);
}

int Unit::OnHurt(Agent*, IBullet*, engine::Vector3, engine::Vector3, bool isDrop, bool, const std::vector<int>*,
                 bool isTool) {
    // Ignoring hits on a fallen unit keeps a second fall from starting during the first. A unit
    // without a kind cannot be invincible.
    if (isDead || !isTool || (troopInfo && troopInfo->IsInvincible)) return 0;
    // From 2 points, the first hit leaves 1 and shakes, and the second reaches 0 and fells. A kind
    // with 0 HP goes to -1 and falls at once.
    if (--Health > 0) {
        DoShake();
        return 0;
    }
    isDead = true;
    // Decides whether this fall pays: with isDrop false, OnFallDownComplete skips GrantRewards.
    IsDroppingOff = !isDrop;
    ++fallCount;
    DoFallDownAnimation(isDrop);
    return 1;
}

// ---- Shaking, falling and growing back ----

bool Unit::IsTree() const { return gameObject()->CompareTag("Tree"); }
bool Unit::IsBarrel() const { return gameObject()->CompareTag("Barrel"); }

void Unit::DoShake() {
    if (isShaking) return;
    isShaking = true;
    const bool barrel = IsBarrel();
    const engine::Vector3 strength = barrel ? engine::Vector3(8, 3, 8) : engine::Vector3(5, 2, 5);
    const float duration = barrel ? 0.6f : 0.2f;
    shakeRotation = engine::Shake::LocalRotation(transform(), strength, duration);
    // The position shake lasts 70% of the rotation's time, 0.42 s for a barrel and 0.14 s
    // otherwise, and its end is what allows the next shake.
    shakePosition = engine::Shake::LocalPosition(transform(), {0.05f, 0.02f, 0.05f}, duration * 0.7f, [self = engine::Ref<Unit>(this)] {
        if (Unit* unit = self.Get()) unit->isShaking = false;
    });
}

void Unit::DoFallDownAnimation(bool) {
    using engine::Random;
    shakeRotation.Kill();
    shakePosition.Kill();
    // Cleared here rather than left to the callback of a killed tween, because a flag stuck at
    // true would make DoShake return at once.
    isShaking = false;
    engine::Vector3 to;
    float duration = 0.8f;
    if (IsTree()) {
        to = {90, 0, Random::Range(-15.0f, 15.0f)};
        duration = 1.2f;
    } else if (IsBarrel()) {
        to = {Random::Range(70.0f, 110.0f), Random::Range(-30.0f, 30.0f), Random::Range(-30.0f, 30.0f)};
        duration = 0.6f;
    } else {
        to = {Random::Range(80.0f, 100.0f), Random::Range(-20.0f, 20.0f), Random::Range(-20.0f, 20.0f)};
    }
    engine::LocalRotate::To(transform(), to, duration, engine::Ease::OutBounce, [self = engine::Ref<Unit>(this)] {
        if (Unit* unit = self.Get()) unit->OnFallDownComplete();
    });
}

void Unit::OnFallDownComplete() {
    // Triggers do not block anything, so the parts turn solid before their bodies are released;
    // otherwise they would drop through the ground.
    for (const auto& collider : childColliders) {
        if (collider) collider->isTrigger = false;
    }
    if (!childRigs.empty()) {
        for (const auto& part : childRigs) {
            if (part) part->isKinematic = false;
        }
    } else if (rig && !IsTree()) {
        // A single-body tree stays kinematic and lies where the tween left it.
        rig->isKinematic = false;
    }
    float regrowSeconds = kDefaultRegrowSeconds;
    const DefenseResInfo* row = nullptr;
    if (GameDataManager::DefenseResInfoDic) {
        // A unit without a kind looks up id 0. A null row counts as no row.
        const auto found = GameDataManager::DefenseResInfoDic->find(ClassId());
        if (found != GameDataManager::DefenseResInfoDic->end() && found->second) row = found->second.get();
    }
    if (row) {
        regrowSeconds = row->IntervalSec();
        if (!IsDroppingOff) GrantRewards(*row);
    }
    // The standing shape stops blocking while the unit is down; Reset makes it solid again.
    if (baseCollider) baseCollider->isTrigger = true;
    // Reported for a fall that grants nothing, too.
    SurvivalQuestsManager::OnBattleEvent(SurvivalCompleteType::Destroy, -1, 1, QuestsOperator::Add, true);

    // Only the fall that queued it may hide the unit: a unit reset early by its tile and felled again
    // would otherwise vanish mid-fall. The regrowth runs at its time whatever came between.
    const int fall = fallCount;
    const engine::Ref<Unit> self(this);
    Game::Utils::GameTaskDispatcher::AddTask(kHideDelaySeconds, [self, fall] {
        Unit* unit = self.Get();
        // Both tasks count from the same moment. With an interval under 1 s the regrowth runs
        // first, and this task then finds isDead false and does nothing.
        if (!unit || unit->fallCount != fall || !unit->isDead) return;
        unit->gameObject()->SetActive(false);
        unit->BackToInitPose();
    });
    Game::Utils::GameTaskDispatcher::AddTask(regrowSeconds, [self] {
        Unit* unit = self.Get();
        if (!unit) return;
        unit->gameObject()->SetActive(true);
        unit->BackToInitPose();
        unit->Reset();
        if (unit->troopInfo) unit->Init(*unit->troopInfo);
    });
}

// A prop reward found in the dictionary lands within 1 unit of the feet on x and z. Other rewards,
// and props with an unknown id or a null entry, go to DoGameReward if it is set. Without a world
// nothing is granted by either way.
void Unit::GrantRewards(const DefenseResInfo& row) {
    GameWorld* world = GameWorld::Instance();
    if (!world) return;
    for (const SurvivalRewardInfo& reward : row.Reward) {
        std::shared_ptr<PropInfo> prop;
        if (reward.Type == SurvivalRewardType::Prop && GameDataManager::PropInfoDict) {
            const auto found = GameDataManager::PropInfoDict->find(reward.Id);
            if (found != GameDataManager::PropInfoDict->end()) prop = found->second;
        }
        if (prop) {
            const float x = engine::Random::Range(-1.0f, 1.0f);
            const float z = engine::Random::Range(-1.0f, 1.0f);
            world->DropPropToWorld(FeetPosition() + engine::Vector3(x, 0, z), prop, false, nullptr);
        } else if (GameWorld::DoGameReward) {
            GameWorld::DoGameReward(reward, SkillGroup::Player);
        }
    }
}

void Unit::BackToInitPose() { transform()->SetLocalPositionAndRotation(initPos, initRot); }

// With loose parts, only the parts' poses are restored here, not the unit's own, so the regrowth
// task calls BackToInitPose beforehand.
void Unit::Reset() {
    IsDroppingOff = false;
    isDead = false;
    Health = 2;
    gameObject()->SetActive(true);
    if (!childRigs.empty()) {
        for (std::size_t i = 0; i < childRigs.size(); ++i) {
            engine::Rigidbody* part = childRigs[i].Get();
            // A destroyed part is skipped by index, so the others still get their own poses.
            if (!part) continue;
            part->isKinematic = true;
            part->transform()->SetLocalPositionAndRotation(childPos[i], childRots[i]);
            // Needed after sinking, which can hide a tree's parts one by one.
            part->gameObject()->SetActive(true);
        }
    } else if (engine::Rigidbody* body = rig.Get()) {
        body->transform()->SetLocalPositionAndRotation(initPos, initRot);
        body->isKinematic = true;
    }
    // Undoes the fall's swap: the part colliders become triggers again and the base collider
    // blocks.
    for (const auto& collider : childColliders) {
        if (collider) collider->isTrigger = true;
    }
    if (baseCollider) baseCollider->isTrigger = false;
    if (GameWorld* world = GameWorld::Instance()) world->OnUnitSpawned(this);
}

void Unit::ForceDestroy(float delay) {
    // The sinking routine needs an active object, so for a hidden unit the delay is ignored and
    // the world is told right away.
    if (!gameObject()->activeInHierarchy()) {
        engine::Debug::LogWarning("Unit " + std::to_string(UniqueId) + " is hidden and cannot sink; it is gone at once");
        if (GameWorld* world = GameWorld::Instance()) world->OnUnitDespawned(this);
        return;
    }
    StartRoutine(Sink(delay));
}

engine::Routine Unit::Sink(float delay) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    float left = kSinkSeconds;
    bool first = true;
    while (left > 0) {
        const float step = GameHelper::deltaTime();
        // 3 units a second whatever the frame rate, so about 9 units over the 3 seconds.
        const engine::Vector3 down(0, -3 * step, 0);
        if (!childRigs.empty()) {
            for (const auto& part : childRigs) {
                if (!part) continue;
                // Repeated every frame, because a fall that completes during the sinking sets the
                // parts free again.
                part->isKinematic = true;
                part->transform()->SetPosition(part->transform()->position() + down);
            }
        } else if (engine::Rigidbody* body = rig.Get()) {
            if (IsTree()) {
                // A single-body tree is handed to physics instead of being moved by hand.
                body->isKinematic = false;
            } else {
                body->isKinematic = true;
                body->transform()->SetPosition(body->transform()->position() + down);
            }
        }
        co_await engine::WaitForNextFrame();
        // The first step comes right after the wait; the count starts with the next frame.
        if (!first) left -= GameHelper::deltaTime();
        first = false;
    }
    // A tree with loose parts hides only those and keeps its own object active; other units hide
    // as a whole.
    if (IsTree() && !childRigs.empty()) {
        for (const auto& part : childRigs) {
            if (part) part->gameObject()->SetActive(false);
        }
    } else {
        gameObject()->SetActive(false);
    }
    if (GameWorld* world = GameWorld::Instance()) world->OnUnitDespawned(this);
}

// ---- Props ----

void Unit::OnPropAdded(SurvivalPropBase& prop) {
    IsPropDropped = true;
    prop.Master = this;
    carriedProp = &prop;
}

// Only the prop's data is given, so there is no object to link and carriedProp stays as it was.
void Unit::OnPropAdded(const PropInfo&) { IsPropDropped = true; }

// The prop leaves with a null Master; the new master is not written to it here.
SurvivalPropBase* Unit::OnPropRemoved(SurvivalPropBase& prop, IPropMaster*) {
    IsPropDropped = false;
    prop.Master = nullptr;
    carriedProp.Reset();
    return &prop;
}

void Unit::OnPropDestroyed(SurvivalPropBase& prop) {
    IsPropDropped = false;
    prop.Master = nullptr;
    carriedProp.Reset();
}

void Unit::OnDestroy() {
    // The Master test matters: a prop that has since passed to another master must keep that one.
    if (SurvivalPropBase* prop = carriedProp.Get(); prop && prop->Master == this) prop->Master = nullptr;
}

void Unit::ForceDespawn() { engine::Object::Destroy(gameObject()); }
