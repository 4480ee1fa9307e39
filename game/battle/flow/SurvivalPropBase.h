#pragma once
// A battle prop lying on the map: a pooled, batched object that bullets may hit, the HUD may point at
// and an actor may pick. Subclasses give the pick its form (a flight to the picker, a teleport, a
// block onto a carried stack). The battle's live props of each action are kept with their drop times.
//
// Lives: spawned from the pool -> Init (live, filed in the cache) -> picking -> ForceDestroy (the
// master told, unfiled, back in the pool). A pooled object is reused, so Init resets what an
// earlier life left, and `Life()` tells lives apart for anything that waits.

#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/actor/IViewTipItem.h"
#include "game/battle/movement/StackType.h"
#include "game/core/BatchBehaviour.h"
#include "game/data/PropAction.h"
#include "game/data/PropInfo.h"

class Agent;
class IPropMaster;
namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

class SurvivalPropBase : public BatchBehaviour, public IDamageable, public IViewTipItem {
public:
    SurvivalPropBase() = default;
    SurvivalPropBase(const SurvivalPropBase& other) = default;

    // The prop's own copy of its row (its Params may change while it lies, as exp is stored in it).
    std::shared_ptr<PropInfo> Info;
    engine::Ref<engine::Rigidbody> Rig;
    // The amount rolled at the drop, handed to the picker.
    int DropResult = 0;
    bool IsPicking = false;
    // A stacking animation holds the prop.
    bool IsActing = false;
    // The current holder; told when the prop leaves or goes.
    IPropMaster* Master = nullptr;
    // Set once returned to the pool; Init clears it.
    bool isDead = true;

    // Makes a pooled prop live: its row (its pick radius is its body radius), its master (told at
    // once), the cache and its drop time.
    virtual void Init(const PropInfo& info, IPropMaster* master);
    // On a prop made ahead and still asleep: the record and the body its first life would make.
    void PrepareAsleep(const PropInfo& row);
    // The picker takes the prop; `target` is where it flies (none: the picker's body anchor).
    virtual void DoPick(Agent* agent, engine::Transform* target);
    // The defense form of picking, onto a carried stack.
    virtual void DoPickResource(Agent* agent, engine::Transform* target, bool sendPickTriggers);
    // Removes the prop from the battle: master told, back to the pool, unfiled and uncounted.
    void ForceDestroy();
    // Back to the pool at once.
    void ForceDespawn() override;

    virtual ::StackType StackType() const { return ::StackType::None; }
    float DropTime() const { return dropTime; }
    // Counts the prop's lives (each Init starts one).
    int Life() const { return life; }

    // ---- Batched object ----
    // Keyed by its scene object, as the pick queries find it.
    int BatchId() const override;
    // A thrown prop comes to rest when it reaches the ground.
    void OnUpdate() override;

    // ---- Target ----
    int ClassId() const override { return Info ? Info->Id : 0; }
    ::TroopType TroopType() const override { return ::TroopType::None; }
    TDamageable DamageableType() const override { return TDamageable::Prop; }
    Agent* Owner() override { return nullptr; }
    engine::Vector3 BodyPosition() const override;
    engine::Vector3 FeetPosition() const override;
    engine::Quaternion Orientation() const override;
    engine::Vector3 Forward() const override;
    bool IsAliving() const override { return !isDead; }
    bool GetAnchor(std::string_view name, engine::Transform*& anchor) const override;
    bool GetAnchor(EffectAnchor name, engine::Transform*& anchor) const override;
    // Destroys the prop (unless it is gone already); it takes no damage.
    int OnHurt(Agent* attacker, IBullet* bullet, engine::Vector3 hitPoint, engine::Vector3 hitForce, bool isDrop,
               bool isFirstTarget, const std::vector<int>* buffIds, bool isTool) override;
    void OnKnockback(engine::Vector3) override {}

    // ---- Position tip ----
    int ViewTipId() const override { return UniqueId; }
    engine::Vector3 TipPos() const override { return BodyPosition(); }
    bool IsViewing() const override { return !isDead && !IsPicking; }
    ViewTipType TipType() const override { return ViewTipType::Prop; }
    std::shared_ptr<const engine::Sprite> Icon() const override;
    bool IsRemoveInView() const override { return false; }
    bool IsShowInOutView() const override { return true; }
    void OnTipRemoved() override {}

    // ---- The battle's live props by action: batch id -> battle time at Init ----
    static void AddToCache(PropAction action, int id);
    static void RemoveFromCache(PropAction action, int id);
    // Null when that action has no entry.
    static const std::map<int, float>* GetPropsFromCache(PropAction action);
    // Forgets every prop (a battle is left).
    static void ClearCache();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The base pick: the master lets go, the battle hears of it, the prop goes.
    void BasePick();

private:
    float dropTime = 0;
    int life = 0;
    // The action the prop was filed under, so a later change of its row still unfiles it.
    std::optional<PropAction> filedAs;
};
