#pragma once
// The one battle actor: hero, enemies of every grade, troops, summons, buildings and avatars. What
// it is comes from its troop record, its group, its enemy grade and the flags its spawner sets. It
// lives on a pooled scene object: creation (Awake) runs once per object, Init at every spawn, and
// ForceDestroy or DoDestroy return the object to the pool.
//
// Split by aspect: Agent.cpp (derived properties), Agent.Init.cpp (creation, initialisation,
// enable, disable, destruction), Agent.Update.cpp (frame update, states, walking, positions),
// Agent.Anim.cpp (animation back ends), Agent.Render.cpp (material values, fade-in, stealth, effects),
// Agent.Weapons.cpp and Agent.Triggers.cpp (the weapon and trigger calls of the set-up).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/ClipState.h"
#include "engine/animation/VertexAnimator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "game/battle/actor/AgentAIState.h"
#include "game/battle/actor/AgentCustomData.h"
#include "game/battle/actor/AgentState.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/BattleHero.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/actor/IViewTipItem.h"
#include "game/battle/actor/MovementType.h"
#include "game/battle/actor/ShieldRef.h"
#include "game/battle/bullets/BulletBuffData.h"
#include "game/battle/bullets/BulletBuffType.h"
#include "game/battle/movement/AgentController.h"
#include "game/battle/movement/AnimGroup.h"
#include "game/battle/movement/MoveAgent.h"
#include "game/battle/movement/StackType.h"
#include "game/battle/spawn/BoxZone.h"
#include "game/core/BatchBehaviour.h"
#include "game/data/JsonRecord.h"
#include "game/data/AttackType.h"
#include "game/data/EquipInfo.h"
#include "game/data/FindTargetType.h"
#include "game/data/StatsInfo.h"
#include "game/data/TroopInfo.h"
#include "game/data/TroopMoveType.h"

class AgentRadiusChecker;
class BulletAgent;
class ChangeAgentController;
class ActorBuffManager;
class IBullet;
class WobblingStack;
enum class BulletEventPlace : int;
class MountController;
class PropInfo;
class ResourceMachine;
class Unit;
namespace Game::Weapon {
class BulletEntity;
class BulletEventTrigger;
}  // namespace Game::Weapon

// A named anchor point set on the template.
struct AnchorInfo {
    std::string name;
    engine::Ref<engine::Transform> transform;
};

// A renderer whose material values the actor drives, with its shared materials.
struct RendererInfo {
    engine::Ref<engine::Renderer> renderer;
    std::vector<std::shared_ptr<engine::Material>> materials;
};

class Agent : public BatchBehaviour, public IDamageable, public IViewTipItem {
public:
    using StringClipDictionary = std::unordered_map<std::string, AnimGroup>;
    using FxsDictionary = std::unordered_map<std::string, engine::Ref<engine::GameObject>>;
    using SoundFxsDictionary = std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>>;
    using MaterialsById = std::unordered_map<int, std::vector<std::shared_ptr<engine::Material>>>;

    // Out of line: the members are many and large, and every unit that adds or copies an actor would
    // otherwise make its own copy of these.
    Agent();
    // Copies are made from templates, whose runtime fields are still at their defaults; references
    // into the template's own hierarchy are moved to the copy's (OnAfterClone).
    Agent(const Agent& other);
    ~Agent() override;

    using TriggerList = std::vector<std::shared_ptr<Game::Weapon::BulletEventTrigger>>;
    using BuffLists = std::map<BulletBuffType, std::vector<BulletBuffData>>;
    using StandingBullets = std::map<int, Game::Weapon::BulletRef>;
    using RadiusChecks = std::optional<std::vector<std::shared_ptr<AgentRadiusChecker>>>;

    // What decides whether the frame update has work goes through these: a change that may give it
    // work wakes the actor's batch entry (see OnUpdate). Mutable access wakes it too.
    ::AgentState AgentState() const { return agentState_; }
    void SetAgentState(::AgentState state);
    float InvincibleDuration() const { return invincibleDuration_; }
    void SetInvincibleDuration(float seconds) {
        invincibleDuration_ = seconds;
        frameWake_.Wake();
    }
    float DangerDuration() const { return dangerDuration_; }
    void SetDangerDuration(float seconds) {
        dangerDuration_ = seconds;
        frameWake_.Wake();
    }
    // The running bullet buffs by type.
    const BuffLists& BuffDict() const { return buffDict; }
    BuffLists& BuffDict() {
        frameWake_.Wake();
        return buffDict;
    }
    // The standing bullet that carries each trigger without weapon or bullet ids, by trigger id.
    const StandingBullets& DictBullets() const { return dictBullets; }
    StandingBullets& DictBullets() {
        frameWake_.Wake();
        return dictBullets;
    }
    // Triggers whose place is Update alone, run each frame; all others, run at events. In the order added.
    const TriggerList& UpdateTriggers() const { return updateEventTriggers; }
    TriggerList& UpdateTriggers() {
        frameWake_.Wake();
        return updateEventTriggers;
    }
    // Radius checkers of the Inside and Outside triggers, one per trigger id; made on first use.
    const RadiusChecks& AgentInOutChecks() const { return agentInOutChecks; }
    // Something outside the fields above may give the frame update work again (a buff runtime growing).
    void WakeFrame() { frameWake_.Wake(); }
    // Read by the batch manager: the update walk passes over the actor while this sleeps.
    const BatchWake& batchWake() const { return frameWake_; }

private:
    // ---- Read by every frame's update (kept together, at the front, so that a frame touches few
    // cache lines of this large object) ----
    // The state and the feet first, beside the interface's group and radius: a bullet's hit test,
    // the crowd step and the animator step read them of every actor.
    ::AgentState agentState_ = ::AgentState::Idle;
    float invincibleDuration_ = 0;
    float dangerDuration_ = 0;
    bool lastFrameIsMoving = false;

    // In the hopeless mode the hero's feet are pinned to HopelessPos.
    bool isHopelessMode_ = false;
    engine::Ref<::MountController> mountController_;
    // What the controller was last told by TellControllerFeet; -1 when it is to be told again.
    int feetTold_ = -1;
    // The object's transform, found on first use: a component stays on its object, and the object
    // keeps its transform for the component's whole life. A copy looks its own up again.
    struct TransformCache {
        engine::Transform* transform = nullptr;
        TransformCache() = default;
        TransformCache(const TransformCache&) {}
        TransformCache& operator=(const TransformCache&) { return *this; }
    };
    mutable TransformCache ownTransform_;
    engine::Transform* OwnTransform() const {
        if (!ownTransform_.transform) ownTransform_.transform = transform();
        return ownTransform_.transform;
    }

    // A frame reads only the maps' sizes, which they keep at their ends.
    StandingBullets dictBullets;
    BuffLists buffDict;

public:
    // What moves the feet away from the object's own position goes through these, so that the
    // controller can be told whether it may read that position itself (see AgentController).
    bool IsHopelessMode() const { return isHopelessMode_; }
    void SetHopelessMode(bool hopeless);
    const engine::Ref<::MountController>& MountController() const { return mountController_; }
    void SetMountController(::MountController* mount);

private:
    engine::Ref<AgentController> agentController;
    // Wakes the frame update whenever the controller's move direction starts or stops.
    BatchWake frameWake_;
    TriggerList updateEventTriggers;
    // Held shared so that a check keeps its checker while a firing edits the list.
    RadiusChecks agentInOutChecks;

public:
    // The controller whose move direction IsMoving reads; it wakes this actor when it starts or stops.
    void SetAgentController(AgentController* controller);
    // Made by Init; none on a display avatar.
    std::shared_ptr<::ActorBuffManager> ActorBuffManager;

    // ---- Read of every actor by each crowd step and controller frame (steering, Speed, the
    // animator's parameters): together after the front block, so that those passes touch few lines
    // of it. Speed's factors follow the stat block, whose last fields and engaged flag it reads ----
    std::shared_ptr<::MoveAgent> MoveAgent;

private:
    std::shared_ptr<const TroopInfo> _info;

public:
    std::vector<engine::Ref<BulletAgent>> weapons;
    engine::Vector3 MovementVelocity;
    engine::Vector3 PushForce;
    float PushForceDuration = 0;
    float freezeDuration = 0;
    float stealthDuration = 0;
    // Lifetime in seconds of battle time from startTime; 0 or less is unlimited.
    float Life = -1;
    ::TroopMoveType _troopMoveType = ::TroopMoveType::None;
    int fireWeaponIdx = 0;
    // The actor's own stat block.
    std::optional<::StatsInfo> StatsInfo;
    float speedFactor = 1;
    float debuffSpeedFactor = 0;
    // Copied from the buff runtime by its own refreshes, so that Speed reads no line of it.
    void SetBuffMoveSpeedFactor(float factor) { buffMoveSpeedFactor_ = factor; }

private:
    float buffMoveSpeedFactor_ = 0;

public:
    // Also the playback speed of animations.
    float SpeedMul = 1;
    float TurnSpeed = 360;
    bool IsDestroyed = false;
    bool IsResetORCAPos = false;
    bool IsUseTool = false;

private:
    engine::Vector3 target_;
    float targetRadius_ = 0;

public:
    float stateDuration = 0;
    float SpawnDuration = 1;
    engine::Vector3 HopelessPos;

    // ---- What a death or a force-clear reads and writes (kept together, so that clearing a crowd
    // touches few lines of each actor) ----
    bool isDiedSent = false;
    bool IsDroppingOff = false;
    bool IsDeathThorough = false;
    bool IsExtraAgent = false;
    bool IsAvatarShow = false;
    bool IsExistMainWeapon = false;
    ::AgentAIState AgentAIState = ::AgentAIState::Idle;
    int MasterUniqueId = -1;

    std::vector<std::shared_ptr<EquipInfo>> slotWeapons;
    std::vector<std::shared_ptr<EquipInfo>> slotEquips;
    engine::Ref<BulletAgent> MainWeapon;
    // Equip requests of each weapon and skill by id, counting repeats: the level a battle asked for.
    std::map<int, int> WeaponLevels;
    // The triggers of every other place, run at events; in the order added.
    TriggerList bulletEventTriggers;

private:
    // At the end of a life the weapons are parked for this pooled body's next life instead of
    // destroyed; the loader takes a parked one made from the same template.
    struct SpareWeapon {
        engine::Ref<engine::GameObject> prefab;
        engine::Ref<BulletAgent> weapon;
        // Its last record, refilled from the table for the next life when nothing else holds it.
        std::shared_ptr<EquipInfo> record;
    };
    std::vector<SpareWeapon> spareWeapons_;
    // Where the actor registry and the crowd's queue of joining actors last put this actor (their
    // own bookkeeping; each checks that the entry still holds the actor).
    friend class Agents;
    friend class AgentManager;
    int registryPlace_ = -1;
    int crowdQueueSlot_ = -1;
    // The registry's map entry of this actor's object, while the registry's drop count stands at
    // `at` (no entry has left the map since, so the entry is still there). Not carried to a copy.
    struct RegistryEntry {
        engine::Ref<Agent>* entry = nullptr;
        std::uint64_t at = 0;
        RegistryEntry() = default;
        RegistryEntry(const RegistryEntry&) {}
        RegistryEntry& operator=(const RegistryEntry&) {
            entry = nullptr;
            return *this;
        }
    };
    RegistryEntry registryEntry_;

public:

    // ---- Identity and kind (UniqueId, GroupId, BodyRadius, EnemyGrade: IDamageable) ----
    int SpawnId = 0;
    int AgentId = -1;
    int FollowAgentId = -1;
    int ArrayIndex = -1;
    engine::Ref<Agent> MasterAgent;
    std::vector<engine::Ref<Agent>> SummonsAgents;
    engine::Ref<::ChangeAgentController> MasterChangeAgentController;

    // ---- Records and stats ----
    // The shared troop record; never changed.
    const std::shared_ptr<const TroopInfo>& Info() const { return _info; }
    std::shared_ptr<EquipInfo> SoulInfo;
    std::shared_ptr<EquipInfo> MountInfo;
    int MainWeaponId = 0;
    int MainEquipId = 0;

    // ---- Health, damage and timers ----
    float cacheMaxHealth = 0;
    float Health = 0;
    float attack = 0;
    int Exp = 0;
    int ReliveCount = 0;
    int Revivals = 0;
    float HurtInvincibleDuration = 0.2f;
    float lastHurtTime = 0;
    float CirtPowerRiskFactor = 0;
    float startTime = 0;
    float healthFactor = 1;
    float maxStealthDuration = 1;
    float lastDotTime = 0;
    // Damage taken by attacker BatchUID; only for records that target the most damaging attacker.
    std::optional<std::unordered_map<int, float>> DamageByAgentDict;
    bool IsLevelUpChecking = false;
    engine::RoutineHandle reliveRoutine;

    // ---- State and attack flags ----
    bool IsAttacking = false;
    bool IsBlockFire = false;
    bool IsStandAttack = false;
    bool IsSendAttackEvent = false;
    bool IsObserveActors = false;
    bool IsTriggeredFlying = false;

    // ---- Movement and targets ----
    ::MovementType MovementType = ::MovementType::Agent;
    // Attackers already aiming at this actor; target queries pass over busy targets.
    int AimCount = 0;
    const engine::Vector3& Target() const { return target_; }
    float TargetRadius() const { return targetRadius_; }
    // The target the actor is locked on; nullptr when none or gone.
    IDamageable* FirstTarget() const;
    // The same, inline and through the cast cache, for callers that ask at every shot.
    IDamageable* CachedFirstTarget() const { return engine::CachedCast<IDamageable>(firstTarget_.Get()); }
    engine::Vector3 spawnPos;
    const engine::Vector3& SpwanPos() const { return spawnPos; }
    // The zone the crowd movement keeps the actor in, when it is valid.
    BoxZone WalkZone;
    bool IsIgnoreKnockback = false;
    engine::Ref<engine::Transform> AroundRoot;

    // ---- Body and anchors ----
    engine::Vector3 bodyOffset{0, 1.8f, 0};
    float bodyHeigt = 1.4f;
    engine::Vector3 initLocalScale = engine::Vector3::one;
    std::vector<AnchorInfo> anchorInfos;
    // A dozen entries at most, refilled at every spawn: flat, so that a refill reads adjacent lines.
    json_record::InsertionMap<std::string, engine::Ref<engine::Transform>> EPDic;
    json_record::InsertionMap<EffectAnchor, engine::Ref<engine::Transform>> EADict;
    engine::Ref<engine::Transform> BodyAnchor;
    engine::Ref<engine::Transform> TopAnchor;
    engine::Ref<engine::GameObject> MountWidgetPoint;
    engine::Ref<engine::Transform> AimObj;
    engine::Ref<engine::Transform> FirePoint;

    // ---- Weapons and bullet buffs ----
    int EquipDefenseSkillCount = 0;
    float AttackMaxRadius = 20;
    float AttackInterval = 0.2f;
    ::ActorBuffManager* BuffManager() const { return ActorBuffManager.get(); }
    // The buffs' cooldown factor; 0 without a buff manager.
    float GetCoolDownFactor() const;
    // The buffs say the actor's weapons have no cooldown.
    bool IsNoCoolDown() const;

    // ---- Looks, sound and effects ----
    StringClipDictionary Animations;
    SoundFxsDictionary SoundFxs;
    FxsDictionary Fxs;
    std::string walkAnim = "Walk";
    std::string idleAnim = "Idle";
    std::string hitAnim = "Hit";
    std::optional<std::string> customWalkAnim;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ClipPlayer> clipPlayer;
    std::shared_ptr<engine::ClipState> clipPlayerState;
    engine::Ref<engine::VertexAnimator> vertexAnimator;
    // The actor's own sound source, found when the object is created.
    engine::Ref<engine::AudioSource> source;
    std::vector<RendererInfo> rendererInfos;
    engine::MaterialPropertyBlock propertyBlock;
    std::shared_ptr<engine::Material> stealthMat;
    // The hero's own and stealth materials by renderer instance id; none for every other actor.
    std::optional<MaterialsById> rendersMats;
    std::optional<MaterialsById> rendersStealthMats;
    bool isDieToThin = false;
    engine::Ref<engine::GameObject> DieEffect, FragEffect, LevelUpEffect, ReliveEffect, InvincibleEffect, DangerEffect;
    std::shared_ptr<const engine::AudioClip> DieSound;
    engine::Ref<engine::Transform> invincibleFX, dangerFX, freezeFX, shadowFX;

    // ---- Controllers and tools ----
    AgentController* Controller() const { return agentController.Get(); }
    engine::Ref<::ChangeAgentController> ChangeAgentController;
    StackType UseToolStackType = StackType::None;
    float UseToolDuration = 0;
    float UseToolElapse = 0;
    // The output machine of a resource building; none for other actors.
    engine::Ref<::ResourceMachine> ResourceMachine;
    // Tool models by the resource they gather, made on first use; none before.
    std::optional<std::map<StackType, engine::Ref<engine::GameObject>>> useToolInstances;

    // ---- Kinds ----
    // The battle's hero: the actor held as the world's current player.
    bool IsPlayer() const {
        // The hero itself (the usual attacker) is known by its own handle, without the object table.
        const engine::ObjectHandle hero = BattleHero::handle.handle();
        if (hero.slot != 0 && hero == handle()) return !engine::Object::IsDestroyed();
        const Agent* player = BattleHero::handle.Get();
        return engine::IsAlive(player) && player->UniqueId == UniqueId;
    }
    bool IsFriend() const { return GroupId == AgentUtils::GroupPlayerId; }
    bool IsEnemy() const { return !IsFriend(); }
    bool IsElite() const { return EnemyGrade == ::EnemyGrade::Elite; }
    bool IsBoss() const { return EnemyGrade == ::EnemyGrade::Boss; }
    // A record whose troop type is neither None nor Normal.
    bool IsBuilding() const {
        return _info && _info->TroopType != ::TroopType::None && _info->TroopType != ::TroopType::Normal;
    }
    bool IsRepairable() const { return IsBuilding(); }
    bool IsMoveRestricted() const { return IsBuilding() || IsFreeze(); }

    // ---- Derived state ----
    bool IsActive() const { return IsAliving(); }
    bool IsSpawning() const { return agentState_ == ::AgentState::Spawn; }
    bool IsIdling() const { return agentState_ == ::AgentState::Idle; }
    bool IsWalking() const { return agentState_ == ::AgentState::Walk; }
    bool IsHitting() const { return agentState_ == ::AgentState::Hit; }
    bool IsDamaged() const { return Health < MaxHealth(); }
    bool IsInjured() const { return IsDamaged(); }
    bool IsStealth() const { return stealthDuration > 0; }
    bool IsFreeze() const { return freezeDuration > 0; }
    bool IsKnockbacking() const { return MovementType == ::MovementType::Knockback; }
    bool IsPushing() const { return PushForce.sqrMagnitude() > 0; }
    bool IsMoving() const;
    bool IsPushable() const;
    // The record's move type unless overridden.
    ::TroopMoveType TroopMoveType() const;
    ::AttackType AttackType() const;
    ::FindTargetType FindTargetType() const;
    int IgnoreGroupId() const { return GroupId; }

    // ---- Health and attack ----
    // The stored maximum; a friendly actor without one gets it computed in a battle from its troop, the
    // talents, the equipment and the hero's influences.
    float MaxHealth() const;
    void SetMaxHealth(float value) { cacheMaxHealth = value; }
    float BaseAttack() const { return attack; }
    // The base attack with the buff factor; a world boss's grows with the battle's length.
    float Attack() const;

    // ---- Damage intake, shields, heal and knockback (Agent.Damage.cpp) ----
    // In the order registered: weapons (components implementing IShield) and shield bullets; gone ones
    // are skipped.
    std::vector<ShieldRef> shields;
    // Weapons and bullets that raise or lose a shield around the actor; `shield` implements IShield.
    void OnShieldSpawned(engine::Component* shield);
    void OnShieldDestroyed(engine::Component* shield);
    void OnShieldSpawned(Game::Weapon::BulletEntity& shield);
    void OnShieldDestroyed(Game::Weapon::BulletEntity& shield);
    bool IsInvincible() const;
    // Only the hero and friends are spared by this; enemies are hurt regardless.
    bool IsDamageable() const;
    // A bullet hit; `attacker` must be present. Returns the damage taken.
    int OnHurt(Agent* attacker, IBullet* bullet, engine::Vector3 hitPoint, engine::Vector3 hitForce, bool isDrop,
               bool isFirstTarget, const std::vector<int>* buffIds, bool isTool) override;
    // Contact, damage over time, reflection and queued hits; `attacker` may be absent.
    int OnHurt(Agent* attacker, float damage, engine::Vector3 hitPoint, engine::Vector3 hitForce, bool isDrop,
               bool isIgnoreReflect);
    // Returns the health actually gained.
    float OnHeal(float recoverHp, bool triggerEvent);
    void CheckKnockback(float knockback, engine::Vector3 hitForce);
    void ToKnockback(engine::Vector3 hitForce);
    void OnKnockback(engine::Vector3 hitForce) override { ToKnockback(hitForce); }
    void ToFreeze(bool active);
    // The hit buffs of this actor and of its attacker.
    void OnBuffHit(Agent* attacker, float damage, engine::Vector3 hitPos, IBullet* bullet);
    // The actor's event at `currentEventPlace` for its triggers of the bullet list; `fromBullet` caused
    // it (none for plain damage).
    void DoAgentEventTriggers(IBullet* fromBullet, BulletEventPlace currentEventPlace, IDamageable* target,
                              float damage);
    // The carried stack and its capacity: none and 0 without a controller.
    WobblingStack* Stack() const;
    int StackCapacity() const;
    bool IsStackFull() const;
    // Items waiting in the resource machine's pile; 0 without one.
    int GetFactoryStockCount() const;
    bool IsHaveResource() const { return GetFactoryStockCount() >= 1; }

    // ---- Movement figures and positions ----
    float Speed() const;
    float ForceScale() const;
    engine::Vector3 CurrentVelocity() const;
    float BodyScale() const;
    float CurrentAttackRadius() const { return AttackMaxRadius; }
    // The hero searches within its attack range; others within the next weapon's search radius when it has one.
    float SearchRadius() const;
    engine::Vector3 HeadPosition() const;
    engine::Quaternion OrientationXZ() const;
    int WeaponSlotEmptyCount() const;
    int EquipSlotEmptyCount() const;

    // ---- IDamageable ----
    int ClassId() const override;
    ::TroopType TroopType() const override;
    TDamageable DamageableType() const override { return TDamageable::Agent; }
    Agent* Owner() override { return this; }
    engine::Vector3 BodyPosition() const override;
    engine::Vector3 FeetPosition() const override;
    engine::Quaternion Orientation() const override;
    engine::Vector3 Forward() const override;
    bool IsAliving() const override { return agentState_ != ::AgentState::Died; }
    bool GetAnchor(std::string_view name, engine::Transform*& anchor) const override;
    bool GetAnchor(EffectAnchor name, engine::Transform*& anchor) const override;

    // ---- IViewTipItem ----
    int ViewTipId() const override { return UniqueId; }
    engine::Vector3 TipPos() const override;
    // Buildings keep their marker after death.
    bool IsViewing() const override { return IsAliving() || IsBuilding(); }
    ViewTipType TipType() const override { return IsFriend() ? ViewTipType::Friend : ViewTipType::Enemy; }
    std::shared_ptr<const engine::Sprite> Icon() const override;
    bool IsRemoveInView() const override { return TroopType() == ::TroopType::Normal; }
    bool IsShowInOutView() const override { return TroopType() == ::TroopType::Normal; }
    void OnTipRemoved() override {}

    // ---- Creation and lifetime (Agent.Init.cpp) ----
    // On a body made ahead and still asleep: the storage its first life would allocate as it fills
    // its tables (anchors, buff runtimes, weapon lists, the animator's parameters), and its weapons parked.
    // Takes no id, draws no chance and registers nothing: the first life plays as on a body made at its spawn.
    void PrepareAsleep(const TroopInfo& troop);
    // The routines a life starts, its fade-in and its parked weapons' attack loops, made and never
    // started: a reserve drops them together, so that their frames wait in the routines' store.
    void MakeLifeRoutines(std::vector<engine::Routine>& routines);
    // Every battle actor, at each spawn. Callers set EnemyGrade before, and IsExtraAgent,
    // MasterUniqueId and AgentId after.
    virtual void Init(std::shared_ptr<const TroopInfo> info, int groupId, int mainWeaponId, int mainEquipId,
                      const EquipInfo* soulInfo, const EquipInfo* mountInfo, AgentCustomData customData,
                      ::ChangeAgentController* masterChangeAgentController);
    // A display avatar in a screen: no buff manager, movement handle or weapons.
    void SimpleInit(std::shared_ptr<const TroopInfo> info, const std::vector<int>& showTriggerIds);
    // A restored id; the id counter moves past it.
    void SetUniqueId(int uid);
    // Despawns at once without death rewards; the death is reported once.
    void ForceDestroy();
    void ForceDespawn() override { ForceDestroy(); }
    // The last step of the death routine.
    void DoDestroy();
    // Expires the actor once its Life has passed.
    void UpdateLife();
    void ExitBattle();
    void ResetWeaponsAndEquips();
    // Asked by the battle object manager; an actor has nothing to pause.
    void PauseAI() {}
    void ResumeAI() {}

    // ---- Frame update, states and positions (Agent.Update.cpp) ----
    void OnUpdate() override;
    // No rule of OnUpdate has work while nothing changes.
    bool IsFrameIdle() const;
    void ToState(::AgentState state);
    void ToState(::AgentAIState state) { AgentAIState = state; }
    void ToIdle();
    void ToWalk();
    void ToCustomWalk(std::string anim);
    std::string GetCurrentWalkAnim() const;
    void ToNavigation(bool ignoreAttackState);
    void UpdateMoveType(bool isFlying);
    void SetPosition(engine::Vector3 position);
    void SetTarget(engine::Vector3 point, float radius);
    // `target` must be a component (an actor, unit or prop), or null.
    void SetFirstTarget(IDamageable* target);

    // ---- Animation (Agent.Anim.cpp) ----
    void PlayAnim(const std::string& key, int index);
    void StopAnim();
    bool IsAnimAvailable(std::string_view key) const;
    float PlayAnimReturnDuration(const std::string& key, int index);
    float GetAnimDuration(std::string_view key) const;

    // ---- Material values, fade-in, stealth and effects (Agent.Render.cpp) ----
    void UpdateCacheRenderers(bool force);
    void UpdateHighlightColor(int toggle);
    void UpdateDissolveProgress(float progress);
    void UpdateAlphaProgress(float progress);
    // A spawn's look: hit off, dissolve full and the fade-in's first step, in one walk of the blocks;
    // the fade-in routine goes on from there.
    void StartFadeIn();
    engine::Routine InitAlpha(float alpha);
    void ToStealth(bool active);
    void ExitStealth();
    void UpdateStealth(int toggle);
    // The keyed sound through the battle's sound-effect player, and the keyed effect.
    void PlayFx(const std::string& key);
    // Plays the clip through the battle's sound-effect player, when there is one; null plays nothing.
    static void PlaySoundFx(const std::shared_ptr<const engine::AudioClip>& clip);

    // ---- Weapons (Agent.Weapons.cpp) ----
    // Fills a slot, or upgrades the one of the same id; returns the upgraded passive or weapon record
    // (none when a slot was filled or nothing was equipped).
    std::shared_ptr<EquipInfo> EquipWeapon(int weaponId, bool applyStats);
    void EquipEnemyWeapon(int weaponId);
    void EquipDefenseSkill(int skillId);
    bool UpgradeEquip(EquipInfo& record, bool applyStats);
    void UpgradeWeapon(BulletAgent* weapon, bool applyStats);
    // Loads and binds the weapon object of the record; false when its resource is missing.
    bool LoadWeapon(const std::shared_ptr<EquipInfo>& record, bool isAutoFire, bool isEnemy);
    // The hero's weapons among these records and the weapons they evolve into, read and made ahead
    // at the battle's start: one parked copy of each with its record, so that a weapon chosen later
    // reads no file and makes no object.
    void PrepareHeroWeapons(const std::vector<int>& equipIds);
    void ApplyTriggerAndBuff(const EquipInfo& record);
    std::shared_ptr<EquipInfo> GetSlotInfo(int weaponId) const;
    // A named anchor, else a weapon's fire point of that name.
    engine::Transform* GetAnchor(std::string_view name, int weaponId) const;
    void UnequipWeapon(int weaponId);
    void UnequipWeapons();
    void StopWeapons();
    void DoChangeWeaponInfo();
    void OnWeaponAttackStart(BulletAgent* weapon, bool isBlockFire, bool isStandAttack);
    void OnWeaponAttackEnd(BulletAgent* weapon, bool isBlockFire, bool isStandAttack);
    // Lets the next weapon fire: in turn, or every waiting one for parallel skills.
    void UpdateFireWeapon();
    // Raises a slot record one level, applying each step's stats, triggers and buffs to this actor.
    bool RaiseSlotLevel(EquipInfo& record, bool applyStats);

    // ---- Summons, carriers, avatars and tools (Agent.Carriers.cpp) ----
    // Listed once however often it is added.
    void AddSummons(Agent* summon);
    void RemoveSummons(Agent* summon);
    void AddSummonsLife(int troopId, float life);
    // Kills every summon of that troop at once.
    void DestroySummonsById(int troopId);
    // Unbinds any mount first; a record whose mount object lacks a MountController leaves the actor
    // unmounted, with an error logged.
    void BindCarrier(std::shared_ptr<EquipInfo> record);
    engine::Routine DoBindCarrier(std::shared_ptr<EquipInfo> record);
    void UnbindCarrier();
    engine::Routine DoUnbindCarrier();
    // A transformation hides the actor; a celestial avatar stands beside it.
    void EnterChangeAgent(int troopId);
    void ExitChangeAgent();
    void EnterCelestialAvatar(int troopId);
    void ExitCelestialAvatar();
    // Starts gathering the unit's resource (wood or stone); other resources do nothing.
    void UseTool(const Unit* resource);
    // A tool hit: the gathering animation of the current resource.
    void DoUseTool();
    void ResetUseTool();

    // ---- Triggers, buffs and death (Agent.Triggers.cpp) ----
    // An id without a configured row is logged and ignored.
    void AddEventTrigger(int triggerId);
    void AddEventTriggers(const std::vector<int>& triggerIds) override;
    void RemoveEventTriggers(int triggerId);
    // Keeps the triggers whose ids are listed, removes the others and adds the listed ids not held.
    // The caller's list is left as it is.
    void UpdateEventTriggers(const std::vector<int>& triggerIds);
    void ClearEventTriggers();
    void ResetEventTriggers();
    // Shows the cool-downs of the fire and skin-skill triggers while the battle runs.
    void InitUIEventTriggers();
    void DoUpdateEventTriggers();
    // One trigger at an actor event (also from the radius checkers); true when the event reset it, by
    // its reset place or because it is used up and clears, so that the caller's list drops it.
    bool DoAgentEventTrigger(Game::Weapon::BulletEventTrigger& trigger, IBullet* fromBullet,
                             BulletEventPlace currentEventPlace, IDamageable* target, float damage);
    // One event of one of the actor's bullets, for its triggers that listen to bullet events (any place
    // but Update alone), filtered by their weapon and bullet ids; the update triggers see its reset and
    // buff places.
    void DoBulletEventTriggers(Game::Weapon::BulletEntity& bullet, BulletEventPlace place, IDamageable* target,
                               float elapse, float area, float damage);
    // The standing bullet of a trigger: a pooled entity without an object of its own, which the
    // trigger update places; none without a trigger.
    Game::Weapon::BulletEntity* SpawnBullet(engine::Component* origin, engine::Vector3 position,
                                            engine::Quaternion rotation, engine::Transform* anchor,
                                            engine::Quaternion targetRotation,
                                            const std::shared_ptr<Game::Weapon::BulletEventTrigger>& trigger,
                                            engine::Component* enemy, float maxDistance);
    void ResetRadiusChecks();
    void RemoveRadiusCheck(int triggerId);

    void OnBuff(const std::shared_ptr<BulletBuffData>& buff, Agent* attacker, IBullet* bullet) override;
    void DoUpdateBuff();
    void DestroyBuff(BulletBuffData& buff);
    // Returns the buffs' effects; the buffs and the triggers stay (reset).
    void ResetBuffs();
    void CleanBuffs();
    static int BuffAction(BulletBuffAction action, int value, int baseValue);
    static float BuffAction(BulletBuffAction action, float value, float baseValue);
    void ForceDead();

    // ---- Death, revival, pick-ups and level-up (Agent.Death.cpp) ----
    // Health reached 0 or the actor was killed outright: death buffs, then the death routine.
    void OnDied(Agent* attacker, engine::Vector3 hitForce, float damage);
    void Die() { ForceDead(); }
    // Reports the death to the battle, once per life.
    void OnDiedSend(Agent* attacker);
    // The stat block's revivals plus the buffs'.
    int AllowedRevivals() const;
    void ClampRevivals();
    int GetRevivals() const;
    // Revives after `delay` real seconds, replacing a pending revival.
    void OnBuffRelive(float health, bool isRemovedFromList, float delay);
    void Relive(float health);
    void RelivePrepare();
    // The hero picked up a prop; `result` is the value fixed when it dropped.
    void OnDropPicked(const PropInfo& info, int result);
    void CheckLevelUp(int exp);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    // Anchors after Init (`avatar` false) or SimpleInit.
    void FillAnchors(bool avatar);
    void InitHealthAndAttack(const AgentCustomData& customData);
    void InitStealthMaterials();
    // Plays every effect of the list at the feet, each released after its life (3 s by default).
    void SpawnStateEffects(const std::vector<std::string>& paths);
    // Returns a live effect instance to the pool, detached, and forgets it.
    static void ReleaseFx(engine::Ref<engine::Transform>& fx);
    // Keeps a live effect while `duration` runs and releases it when it is over.
    void UpdateTimedFx(float& duration, engine::Ref<engine::Transform>& fx, const engine::Ref<engine::GameObject>& effect,
                       engine::Vector3 position);
    // The group of the key, else the idle group; nullptr when neither exists.
    const AnimGroup* FindAnimGroup(const std::string& key) const;
    void OnClipPlayerFinished();
    void OnVertexAnimationFinished();
    void ForEachMaterialBlock(const engine::PropertyId& property, float value);
    void ForEachMaterialBlock(std::span<const engine::Renderer::FloatWrite> writes);

    engine::Routine die(engine::Ref<Agent> attacker, bool revivable);
    engine::Routine ForceDie(engine::Ref<Agent> attacker, bool revivable);
    engine::Routine DelayBuffRelive(float health, bool isRemovedFromList, float delay);
    engine::Routine DoCheckLevelUp();
    void MarkDestroyed();
    void ReviveAfterDeath();
    void ToCorpse();

    // The mount's object back to the pool, forgotten.
    void ReleaseMount();
    // Tells the controller whether the feet are the object's own position on a living actor.
    void TellControllerFeet();
    // The buff runtime of the life before the current one, made new again for the next life.
    std::shared_ptr<::ActorBuffManager> spareBuffManager_;
    // One made ahead for the second life, which has no life before the last to take one from.
    std::shared_ptr<::ActorBuffManager> preparedBuffManager_;
    // What FillAnchors' walk found below the body, by sought name, with the body's children then
    // (compared, never followed), their subtree stamps and the rename count: while the same
    // children stand in the same order with the same stamps and no object was renamed, a walk would
    // find the same objects, which are then still below the body (so the pointers hold). Its own
    // children, not the body's stamp: a weapon goes to and from the end of them every life. Not
    // carried over to a copy. Held apart, made at the first fill: the actor's every frame walks
    // past it.
    struct FoundAnchors {
        static constexpr int kChildren = 8;
        int childCount = -1;  // -1: nothing kept
        std::uint64_t names = 0;
        std::array<const engine::GameObject*, kChildren> children{};
        std::array<std::uint64_t, kChildren> stamps{};
        std::array<engine::Transform*, 9> found{};
    };
    struct KeptAnchors {
        std::unique_ptr<FoundAnchors> kept;
        KeptAnchors() = default;
        KeptAnchors(const KeptAnchors&) {}
        KeptAnchors& operator=(const KeptAnchors&) {
            kept.reset();
            return *this;
        }
    };
    KeptAnchors foundAnchors_;
    void UnequipWeapons(bool park);
    void RemoveWeapon(int weaponId, bool park);
    BulletAgent* TakeSpareWeapon(const engine::GameObject* prefab);
    // A new copy of the enemy skill's row, in a spare record when one is free; none without a row.
    std::shared_ptr<EquipInfo> CopyEnemySkill(int skillId);
    // What a clone of `row` holds, written into the free spare record of id `id`; none when no
    // spare record of that id is free.
    std::shared_ptr<EquipInfo> SpareRecord(int id, const EquipInfo& row);
    // Destroys the parked weapons that this life did not take again.
    void DropSpareWeapons();
    // The troop's weapons made ahead and parked, with their records, for the first life to take.
    void PrepareWeapons(const TroopInfo& troop);
    void ShowToolModel();


    engine::Ref<engine::Component> firstTarget_;
    // The vertex animator's finished subscription; 0 when none.
    int vertexFinishedToken_ = 0;
};
