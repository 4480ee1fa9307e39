#pragma once
// A destructible map object (a tree, a rock, a barrel, a door) that only the hero's tools wear down.
// Map tiles make and initialise units; the hero's per-frame rules hurt them; a felled unit hands out
// its kind's resources, hides, and grows back after its kind's interval.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/flow/IPropMaster.h"
#include "game/battle/flow/SurvivalPropBase.h"
#include "game/battle/movement/StackType.h"
#include "game/core/BatchBehaviour.h"
#include "game/data/TroopInfo.h"

struct DefenseResInfo;

namespace engine {
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

class Unit : public BatchBehaviour, public IDamageable, public IPropMaster {
public:
    Unit() = default;
    Unit(const Unit& other) = default;

    // Set by the tile: the enemy group for trees, rocks and dynamic objects, the friend group for doors.
    // (UniqueId, GroupId, EnemyGrade and BodyRadius are the target identity of IDamageable.)
    // Saved with the unit; 0 unless set.
    int SpawnId = 0;
    // The resource tools take from it.
    ::StackType StackType = ::StackType::None;
    float BodyHeight = 1;
    // Tool hits left, and at full health. A unit that was never initialised takes two.
    int Health = 2;
    int MaxHealth = 2;
    // The current fall grants nothing.
    bool IsDroppingOff = false;
    // A battle prop lies on the unit.
    bool IsPropDropped = false;
    // Fallen and not yet back.
    bool isDead = false;
    // A hit shake is playing; a shake is not restarted while it plays.
    bool isShaking = false;

    // Takes a copy of the kind: full health is the kind's HP (0 without stats, so one hit fells it).
    void Init(const TroopInfo& troopInfo);
    // The kind; null for dynamic objects that were never initialised.
    const TroopInfo* Info() const { return troopInfo ? &*troopInfo : nullptr; }

    // ---- Target ----
    int ClassId() const override { return troopInfo ? troopInfo->Id : 0; }
    ::TroopType TroopType() const override { return troopInfo ? troopInfo->TroopType : ::TroopType::None; }
    TDamageable DamageableType() const override { return TDamageable::Unit; }
    Agent* Owner() override { return nullptr; }
    engine::Vector3 BodyPosition() const override;
    engine::Vector3 FeetPosition() const override;
    engine::Quaternion Orientation() const override;
    engine::Vector3 Forward() const override;
    bool IsAliving() const override { return !isDead; }
    bool GetAnchor(std::string_view name, engine::Transform*& anchor) const override;
    bool GetAnchor(EffectAnchor name, engine::Transform*& anchor) const override;
    // Only tool hits count, one point each; 1 when the hit felled the unit.
    int OnHurt(Agent* attacker, IBullet* bullet, engine::Vector3 hitPoint, engine::Vector3 hitForce, bool isDrop,
               bool isFirstTarget, const std::vector<int>* buffIds, bool isTool) override;
    void OnKnockback(engine::Vector3) override {}

    // Destroys the unit's object.
    void ForceDespawn() override;
    // Waits `delay` seconds, sinks for 3 s, hides and tells the battle the unit is gone.
    void ForceDestroy(float delay);
    // Brings a fallen unit back with 2 health (its kind's full health comes with the regrowth).
    void Reset();
    // Tips the unit over with a bounce, then it falls apart.
    void DoFallDownAnimation(bool isDrop);

    // ---- Props lying on the unit ----
    void OnPropAdded(SurvivalPropBase& prop) override;
    void OnPropAdded(const PropInfo& info) override;
    SurvivalPropBase* OnPropRemoved(SurvivalPropBase& prop, IPropMaster* newMaster) override;
    void OnPropDestroyed(SurvivalPropBase& prop) override;

protected:
    // Takes an id, goes on the obstacle layer, makes its loose parts kinematic and reports itself.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::optional<TroopInfo> troopInfo;
    // Loose parts of a multi-part unit with their local poses at creation.
    std::vector<engine::Ref<engine::Rigidbody>> childRigs;
    std::vector<engine::Vector3> childPos;
    std::vector<engine::Quaternion> childRots;
    // A barrel's part colliders and meshes.
    std::vector<engine::Ref<engine::Collider>> childColliders;
    std::vector<engine::Ref<engine::MeshRenderer>> subMeshRenderes;
    // The body of a single-part unit.
    engine::Ref<engine::Rigidbody> rig;
    engine::Ref<engine::Collider> baseCollider;
    engine::Vector3 initPos;
    engine::Quaternion initRot = engine::Quaternion::identity;

    // Counts the falls, so that the hiding meant for an earlier fall leaves a later one alone.
    int fallCount = 0;
    // The prop lying on the unit, whose master is cleared when the unit goes.
    engine::Ref<SurvivalPropBase> carriedProp;
    // The hit shakes, ended when the unit falls so that they do not set it upright again.
    engine::TweenHandle shakeRotation;
    engine::TweenHandle shakePosition;

    void CollectParts();
    bool IsTree() const;
    bool IsBarrel() const;
    void DoShake();
    void OnFallDownComplete();
    void GrantRewards(const DefenseResInfo& row);
    void BackToInitPose();
    engine::Routine Sink(float delay);
};
