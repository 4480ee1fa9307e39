#pragma once
// The component form of a bullet: a batched component on a bullet template, so every pooled copy of
// the template is a bullet. It follows the bullet entity's rules for flight, hits, shields and
// triggers; it runs them through an entity of its own (Core) that works on this component's object
// and tuning fields, so one implementation serves both forms and the places where the forms differ
// are marked there. Its tuning fields are set on the template by its authors and are taken from the
// bullet's row only while one of game data's two data switches is on. Children are copies of
// template objects (its own spawnProp and BounceBulletPrefab, or a trigger's SpawnBullet). Its casts
// share the entity's result buffers, one query at a time.
//
// Enabling files it with the batch manager and in BatchPool<Bullet>; the object pool's return
// disables it. A copy acts only once it has an owner (SpawnBullet hands on the spawner's). Main
// thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/actor/IShield.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/BulletEntityData.h"
#include "game/battle/bullets/DataBulletEventTrigger.h"
#include "game/battle/bullets/EffectAnchor.h"
#include "game/core/BatchBehaviour.h"

class Agent;
class IDamageable;

namespace Game::Weapon {

class Bullet : public BatchBehaviour, public IShield, public IDamageable {
public:
    Bullet();
    // A copy of a template: the copy's own tuning fields and trigger records, references to the
    // template's children pointing at the copy's (see OnAfterClone).
    Bullet(const Bullet& other);
    Bullet& operator=(const Bullet&) = delete;
    ~Bullet() override;

    // ---- Tuning fields ----
    // The working record's fields, carried by the component itself. Its bounce and spawn bullets are
    // the template objects BounceBulletPrefab and spawnProp; the ids beside them are not used.
    const BulletEntityData& tuning() const { return tuning_; }
    // For writing them: the rules a frame reads are taken from them again before the next frame.
    BulletEntityData& EditTuning() {
        core_.RulesChanged();
        return tuning_;
    }
    // Taken from the row with the rest; the component is never drawn instanced.
    int RenderGroupId = 0;

    // ---- State ----
    // The entity whose rules this bullet runs, on this component's object and tuning fields. Its
    // Owner, Holder, Origin (an Agent), Target (an Agent), stats and per-life state are this bullet's.
    BulletEntity& Core() { return core_; }
    const BulletEntity& Core() const { return core_; }
    // UniqueId (IDamageable) is taken from the component's counter when its object is created: 1
    // for the first. Its group is its holder's, taken at initialisation.
    // Called with the bullet when it ends; handed on to children unless they are spawned without it.
    std::function<void(Bullet*)> OnBulletDestroy;
    // Set by the spawner: while true the distance limit does not apply.
    bool IsSpawnAtUI() const { return tuning_.IsSpawnAtUI; }
    void SetIsSpawnAtUI(bool value) { EditTuning().IsSpawnAtUI = value; }
    bool IsForever() const { return tuning_.isForever; }
    bool IsNotDamage() const { return tuning_.isNoDamage; }

    // ---- Life ----
    // Applies a row to the tuning fields (no templates or sounds loaded, children named in the row
    // looked up below this object, triggers converted anew); nothing for none.
    void OnRestoreData(const std::shared_ptr<const BulletData>& row);
    // The runtime trigger of a row: the entity's conversion without the bullet ids, speeds, duration,
    // shared cool-down key and ready-first start.
    static std::shared_ptr<BulletEventTrigger> ToEventTrigger(engine::Transform* holder, const DataBulletEventTrigger& row);
    // Clears the per-life state for a new use; the radius goes back to its creation value.
    void Reset();
    void ResetTrails() { core_.ResetTrails(); }
    void SetTrailsActive(bool active) { core_.SetTrailsActive(active); }
    // Prepares the bullet for flight once its owner and values are set.
    void Init();
    // Aims a ballistic bullet from start at target.
    void Launch(engine::Vector3 start, engine::Vector3 target, float baseAngle) { core_.Launch(start, target, baseAngle); }
    // A child copy of `spawnGo` (or of spawnProp without one), set up with this bullet's owner and
    // values; none, logged, without a template or when the copy carries no Bullet.
    Bullet* SpawnBullet(Agent* origin, engine::Vector3 position, engine::Quaternion rotation, engine::Transform* anchor,
                        engine::Quaternion targetRotation, engine::GameObject* spawnGo, bool noDestroyAction,
                        Agent* enemy, float BulletMaxDist, float life, float power, float damageDelay);
    // Where a child starts. Spawning at the origin without an Origin falls back to the bullet's own
    // position at the holder's height, and says so.
    engine::Vector3 SpawnPos(IDamageable* hitAgent, bool forceAtTarget, bool forceAtGround) const {
        return core_.SpawnPos(hitAgent, forceAtTarget, forceAtGround);
    }
    // Shows a muzzle effect at the anchor chosen by `fireMuzzleAnchor`, parented to that anchor.
    void DoFireMuzzle(engine::GameObject* fireMuzzle, engine::Transform* firePoint, EffectAnchor fireMuzzleAnchor,
                      Agent* target, float life);
    // Ends the bullet once: without force with its Destroy place, sound and end spawn.
    void ToDestroy(bool forceDestroy) { core_.ToDestroy(forceDestroy); }
    void ForceDestroy() { ToDestroy(false); }
    void ForceDespawn() override { ToDestroy(true); }
    // A change of the weapon's equipment record: the overlap interval, the scale, the charge origins.
    void OnInfoChanged();
    static bool getAngle(float height, float distance, float velocity, float gravity, float& angle,
                         bool preferMaxAngle) {
        return BulletEntity::GetAngle(height, distance, velocity, gravity, angle, preferMaxAngle);
    }

    // ---- As a target (IDamageable) ----
    int ClassId() const override { return tuning_.Id; }
    ::TroopType TroopType() const override { return ::TroopType::None; }
    TDamageable DamageableType() const override { return TDamageable::Prop; }
    Agent* Owner() override;
    engine::Vector3 BodyPosition() const override { return transform()->position(); }
    engine::Vector3 FeetPosition() const override { return transform()->position(); }
    engine::Quaternion Orientation() const override { return transform()->rotation(); }
    engine::Vector3 Forward() const override { return transform()->forward(); }
    bool IsAliving() const override { return !core_.Hot().used; }
    // The descendant of that name (an anchor value by its name).
    bool GetAnchor(std::string_view name, engine::Transform*& anchor) const override;
    bool GetAnchor(EffectAnchor name, engine::Transform*& anchor) const override;
    // Wears down the durability; returns the damage, 0 once used up.
    int OnHurt(Agent* attacker, IBullet* bullet, engine::Vector3 hitPoint, engine::Vector3 hitForce, bool isDrop,
               bool isFirstTarget, const std::vector<int>* buffIds, bool isTool) override;
    void OnKnockback(engine::Vector3) override {}

    // ---- Batched updates ----
    void OnUpdate() override;
    void OnLateUpdate() override;

    // ---- Shields ----
    int OnShieldHandler(Agent* attacker, IBullet* bullet) override { return core_.OnShieldHandler(attacker, bullet); }
    void OnHurtHandler(Agent* attacker, float damage, IBullet* bullet) override {
        core_.OnHurtHandler(attacker, damage, bullet);
    }
    void OnHitHandler(Agent* attacker, float damage, IBullet* bullet) override { core_.OnHitHandler(attacker, damage, bullet); }
    void AddShieldCharge(int charge) { core_.AddShieldCharge(charge); }
    bool HasDarkShieldChargeOrigin() const { return core_.HasDarkShieldChargeOrigin(); }

    // ---- Used by the shared rules ----
    // The initialisation's casts along the hit lines, damaging what they meet.
    void HitLineCasts();
    // Tells OnBulletDestroy, once the bullet ends.
    void NotifyDestroyed();
    // Force-despawns, from the end of the registry, every other live component bullet whose holder is
    // not of `group`.
    static void CleanOtherSides(Bullet& self, int group);
    // How many times the bullet was set up for a use; a handle made in one use reads empty in the next.
    int Life() const { return life_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    // Points the core at this component's object and tuning fields.
    void Bind();
    // The row of the component's Id while a data switch is on; none otherwise.
    std::shared_ptr<const BulletData> SwitchedRow() const;

    BulletEntityData tuning_;
    BulletEntity core_;
    int life_ = 0;
    static inline int _uniqueId = 1;
};

// The component's own procedure for one of its trigger records: the entity's firing test without the
// troop and class filters, the shared cool-down and the chance; a friendly target is one of the
// friendly group; a clamp of any value but 0 is lent. True when the action ran.
bool DoComponentEventTrigger(BulletEntity& bullet, BulletEventPlace place, IDamageable* target, float elapse,
                             float area, BulletEventTrigger& trigger);

}  // namespace Game::Weapon
