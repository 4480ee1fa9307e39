#pragma once
// A loaded weapon on an actor: its configuration (from its template, optionally overwritten by a
// row), its binding to the holder, the per-frame carrying work, stopping, restarting after revival
// and the death burst.
//
// Split by aspect: BulletAgent.cpp (configuration and lifecycle), BulletAgent.Fire.cpp (bursts),
// BulletAgent.Targeting.cpp (targets, aim, target areas), BulletAgent.Loop.cpp (the attack loop,
// reload, skill cooldown, the weapon as a shield), BulletAgent.Skills.cpp (sprint, teleport,
// summons, fire previews).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "game/battle/actor/EnemyGrade.h"
#include "game/battle/actor/IShield.h"
#include "game/battle/bullets/BulletAgentData.h"
#include "game/battle/bullets/EffectAnchor.h"
#include "game/battle/bullets/weapon/WeaponAnimClipDictionary.h"
#include "game/battle/bullets/weapon/WeaponEnums.h"
#include "game/core/BatchBehaviourManager.h"
#include "game/data/EquipInfo.h"

class Agent;
class BulletEntityData;
struct BulletData;
class IDamageable;
namespace Game::Weapon {
class BulletEntity;
}

// The attack loop's fire state: read and written as the plain value, and every write sets the flag that
// the loop's wait for a change of it sleeps on. A copy holds the value with a flag of its own.
class LoopFireState {
public:
    LoopFireState() = default;
    LoopFireState(const LoopFireState& other) : value_(other.value_) {}
    LoopFireState& operator=(const LoopFireState& other) { return *this = other.value_; }
    LoopFireState& operator=(::FireState state) {
        value_ = state;
        wake_.Wake();
        return *this;
    }
    operator ::FireState() const { return value_; }
    friend bool operator==(const LoopFireState& a, const LoopFireState& b) { return a.value_ == b.value_; }
    friend bool operator==(const LoopFireState& a, ::FireState b) { return a.value_ == b; }
    // Set by every write; the loop clears it as it starts waiting.
    std::uint8_t& changed() { return *wake_.flag(); }

private:
    ::FireState value_ = ::FireState::Ready;
    BatchWake wake_;
};

class BulletAgent : public engine::MonoBehaviour, public IShield {
public:
    // Out of line, so that a unit adding or copying a weapon does not make its own copy of these.
    BulletAgent();
    BulletAgent(const BulletAgent& other);
    ~BulletAgent() override;

    // ---- Links and state ----
    engine::Ref<Agent> Owner;
    // The actor that carries the weapon.
    engine::Ref<Agent> Holder;
    // Read with the holder by every step of the wait after a burst: on the holder's line.
    float firePreviewDuration = 0;
    bool IsRealMainWeapon = false;
    bool isBulletOneTarget = false;
    bool spawnByAroundRoot = false;

private:
    // The holder's transform, kept with the holder it was read from: a live holder keeps its
    // transform, and the wait after a burst asks for its facing every step.
    mutable engine::ObjectHandle aimHolderOf_;
    mutable const engine::Transform* aimHolderTransform_ = nullptr;

public:
    std::shared_ptr<EquipInfo> Info;
    LoopFireState FireState;
    ::ParallelFireState ParallelFireState = ::ParallelFireState::ParallelWaitFire;
    bool IsAutoFire = false;

    // ---- Run-time state ----
    // Next to the links, with the pooling and loop fields and the head of the configuration below:
    // binding, stopping, parking and reusing a weapon touch these lines and few others.
    bool IsHideWeapon = false;
    bool waitToDestroy = false;
    bool isInfoChanged = false;
    bool running = false;
    bool isReloading = false;
    float lastBulletAngle = 0;
    Game::Weapon::BulletEntity* lastBullet = nullptr;
    int clipCounter = 0;
    int firePreviewCounter = 0;
    engine::Vector3 currentDir = engine::Vector3::forward;
    engine::Vector3 targetOffset;
    bool isReceivedFireEvent = false;
    bool isFireCDStarted = false;
    float fireCD = 0;
    float fireCDCounter = 0;
    float angle = 0;
    int fireCounter = 0;
    float startupTime = 0;
    std::vector<engine::Vector3> currentSpawnAnchos;
    // Candidates of random targeting, kept between the choices of one shot.
    std::vector<engine::Ref<Agent>> cacheTargets;
    // The fire point's position at the last aim.
    engine::Vector3 startPos;
    // The target areas' instances once an area weapon has fired (their templates are below).
    std::optional<std::vector<engine::Ref<engine::GameObject>>> bulletTargetAreas;

    // The timing of a cycle, seconds (count in bullet steps).
    struct CycleTiming {
        int count = 0;
        float interval = 0;
        float bulletInterval = 0;
        float duration = 0;
        float spawnInterval = 0;
        float attackInterval = 0;
        float reloadTime = 0;
    };
    CycleTiming timing;

    // The template the loader made the weapon from; a parked weapon is taken again for it alone.
    engine::Ref<engine::GameObject> madeFrom;

private:
    // Only these two give the per-frame update work: without them the weapon sleeps in the frame
    // loop, so each write goes through its setter, which wakes it.
    bool isFireEventTrigger = false;
    engine::Ref<engine::Transform> aroundRoot;
    engine::RoutineHandle loop_;
    engine::Ref<engine::GameObject> shieldEffect_;
    // Steps of the attack loop around its waits.
    float lastTargetSearch_ = 0;
    // Set by Stop, cleared by Init and Restart: the end of a bullet no longer starts the loop.
    bool stopped_ = false;
    // Set by Park, cleared by Reuse: the run-time fields are already those of a new weapon.
    bool parked_ = false;
    bool subscribed_ = false;

public:
    // ---- Configuration ----
    ::WeaponType weaponType = ::WeaponType::None;
    WeaponHolderType weaponHolderType = WeaponHolderType::Body;
    ::WeaponBodyType weaponBodyType = ::WeaponBodyType::None;
    bool isShield = false;
    ::TargetType targetType = ::TargetType::None;
    ::TargetType originTargetType = ::TargetType::None;
    // Read by aiming, loading and finding renderers, not by binding, stopping, parking or reusing:
    // out of the lines those touch. The five target arrays are taken and let go of together; the
    // first, beside the fields above, tells for all of them.
    std::optional<std::vector<engine::Quaternion>> originRotations;
    std::optional<std::vector<engine::Vector3>> currentBodyPositions;
    std::optional<std::vector<engine::Vector3>> currentFeetPositions;
    std::optional<std::vector<IDamageable*>> currentTargets;
    std::optional<std::vector<engine::Vector3>> originPositions;
    std::optional<std::vector<engine::Ref<engine::Renderer>>> renderers;
    std::vector<engine::Ref<engine::GameObject>> bulletTargetAreaPrefabs;
    std::shared_ptr<const BulletAgentData> data;
    int Id = 0;
    float findTargetInterval = 0.2f;
    engine::Vector3 localOffset;
    std::vector<float> bulletYAngles;
    engine::Vector3 bulletRandomOffset;
    engine::Vector3 bulletLocalOffset;
    float bulletYAngleRandom = 0;
    float bulletYAngleStep = 0;
    bool isBulletYAngleAround = false;
    bool isBulletYAngleAccumulation = false;
    float bulletTargetAreaOffset = 0;
    float bulletTargetAreaRadius = 3;
    float bulletTargetAreaSpeed = 30;
    bool isBulletAround = false;
    bool isBulletDestroyWait = false;
    std::string bulletAnchorName;
    bool isBulletAtFeet = false;
    bool isIgnoreScale = false;
    std::vector<float> bulletMirrorAngles;
    bool isLerpToTargetRotation = false;
    engine::Vector3 lerpRandomAngles;
    engine::Ref<engine::Transform> firePoint;
    std::vector<engine::Ref<engine::Transform>> firePoints;
    engine::Ref<engine::Transform> weaponRegenPoint;
    bool isBulletAtUI = false;
    bool attachToAroundRoot = false;
    EffectAnchor fireMuzzleAnchor = EffectAnchor::FirePoint;
    EffectAnchor fireBulletAnchor = EffectAnchor::None;
    bool aroundRootFollowMoveDir = false;
    bool isDroneHover = false;
    float hoverSpeed = 1;
    float hoverPrimaryRadius = 2;
    float hoverSecondaryRadius = 1;
    bool isOriginAtTarget = false;
    bool isAroundOwner = false;
    float minTargetRadius = 0;
    // Bullet templates, by bullet index; an entry may be absent.
    std::vector<engine::Ref<engine::GameObject>> bulletPrefabs;
    std::optional<std::vector<int>> bulletDataIds;
    bool isIgnoreAmount = false;
    bool isShieldFreeze = false;
    bool UseSubAmount = false;
    int SubAmount = 0;
    float startupDelay = 0;
    engine::Ref<engine::GameObject> fireMuzzle;
    engine::Ref<engine::Transform> handIK;
    engine::Ref<engine::Transform> bulletDummy;
    engine::Ref<engine::Transform> launcher;
    // The weapon's own animator, may be absent; its controller as created, to undo overrides.
    engine::Ref<engine::Animator> weaponAnimator;
    engine::RuntimeAnimatorControllerPtr runningController;
    float trajectoryBaseAngle = 30;
    // A template's own default; rows default to 50.
    float aimDistance = 30;
    bool isTargetFire = false;
    int firePreviewAmount = -1;
    engine::Vector3 bulletLocalOffsetStep;
    std::vector<engine::Ref<engine::GameObject>> fireMuzzles;
    int hitDataId = 0;
    // A bullet template that marks each step's ground hit; the bullet itself is row hitDataId.
    engine::Ref<engine::GameObject> hitGroundPrefab;
    bool lookFireTarget = false;
    std::vector<int> meleeIdxs;
    bool isActionPerFire = false;
    int bulletYAngleAroundMode = 0;
    bool isPreviewAtOrigin = false;
    bool isFireAtMove = false;
    bool isBlockFire = false;
    bool isStandAttack = false;
    std::string weaponName;
    std::optional<std::vector<std::string>> firePointNames;
    bool isFireAtCarry = false;
    // The weapon acts when its holder dies; the holder's death waits for it.
    bool isTriggerOnDied = false;
    engine::Ref<engine::GameObject> bulletPrefab;
    int bulletDataId = 0;

    // Effects and sounds of the template; each may be absent.
    engine::Ref<engine::GameObject> shieldFreezeEffect;
    engine::Ref<engine::GameObject> firePreview;
    engine::Ref<engine::GameObject> summonFX;
    engine::Ref<engine::GameObject> summonSpwanFX;
    std::shared_ptr<const engine::AudioClip> fireSound;
    std::shared_ptr<const engine::AudioClip> reloadSound;

    // ---- Properties ----
    // A skill weapon fired by the skill button, with its cooldown shown on the battle panel.
    bool IsFireEventTrigger() const { return isFireEventTrigger; }
    void SetFireEventTrigger(bool trigger) {
        isFireEventTrigger = trigger;
        WakeUpdate();
    }
    // The root the weapon hovers or spawns around; none for most weapons.
    const engine::Ref<engine::Transform>& AroundRoot() const { return aroundRoot; }
    void SetAroundRoot(engine::Transform* root) {
        aroundRoot = root;
        WakeUpdate();
    }
    WeaponHolderType HolderType() const { return weaponHolderType; }
    bool IsMainWeapon() const {
        return weaponHolderType == WeaponHolderType::Right || weaponHolderType == WeaponHolderType::Left;
    }
    bool IsShootWeapon() const {
        return weaponBodyType == ::WeaponBodyType::Pistol || weaponBodyType == ::WeaponBodyType::Rifle ||
               weaponBodyType == ::WeaponBodyType::Gatling;
    }
    int ClipCount() const { return clipCounter; }
    IDamageable* FirstTarget() const;
    bool IsStarted() const;
    bool IsStopped() const;
    const BulletAgentData* Data() const { return data.get(); }
    bool IsTargetFire() const { return data ? data->isTargetFire : isTargetFire; }
    bool isSuspended() const;
    // Its targets are looked for within this radius; 0 or less leaves it to the holder's attack range.
    float SearchRadius() const { return Info ? Info->SearchRadius : 0.0f; }
    // The key of the holder's fire animation; good until the record or its id changes.
    const std::string& FireAnimKey() const;
    // Bullets per burst, as a cycle of the attack loop counts them.
    int BulletCount() const;
    // The cooldown sum of the owner and the record; 0 when the owner fires without cooldown.
    float CooldownSum() const;
    // The timing from the record and the owner's stats; after a change the 0.1 s duration fallback is gone.
    CycleTiming ComputeTiming(bool afterChange) const;
    // The first step of the fixed cycle on which every cycle starts; -1 without a startup delay.
    int StartupPhaseFrame() const;
    // The real main weapon is aimed by hand: no battle, or auto-aim off.
    bool IsManualAim() const;
    // Where targets are looked for, and how near they must be to be fired at.
    float TargetSearchRadius() const;
    float AttackRadius() const;

    // ---- Lifecycle ----
    // Copies a row over the template's values; transform names are looked up in the weapon object.
    void OnRestoreData(const BulletAgentData& row);
    // Binds the weapon to its holder, after the loader has set Owner, Info and Holder.
    void Init(Agent* holder);
    void OnInfoChanged();
    // Runs the death action; returns how many seconds of game time the death should wait for it.
    virtual float OnDied();
    // Ready again after the holder's revival.
    virtual void Restart();
    virtual void Stop();
    void OnHide();
    void OnShow();
    bool TryUpdateWeaponWeight();
    // The pose's clips over the weapon animator's controller, "Show" = isShow and "Fire" its negation;
    // nothing without an animator, loaded asset references or clips for the pose.
    void OverrideBattleAnimGroup(int poseId, bool isShow);
    // Back to the weapon animator's own controller with "Show" and "Fire" false.
    void ResetBattleAnimGroup();
    void OnRechamber();
    // Target arrays hold at least `amount` + 1 entries; growing them forgets the targets.
    void InitTargetPositions(int amount);

    // ---- Pooling: a weapon kept by its holder from one life to the next ----
    // Lets go of this life as Stop does and switches the weapon off, out of its holder's hierarchy.
    void Park();
    // A copy of the template made ahead and never woken parks as it stands: its fields are a new
    // copy's already. Room for a few aims is kept, as a weapon that has fired keeps its own, and its
    // renderers are found.
    void ParkUnwoken();
    // A parked weapon reads as a new copy of `prefab` placed at `position` and `rotation` under
    // `parent`, ready for the loader to bind; its Start runs again, as a new weapon's would.
    void Reuse(const engine::GameObject* prefab, engine::Vector3 position, engine::Quaternion rotation,
               engine::Transform* parent);

    // ---- Targeting and aiming (BulletAgent.Targeting.cpp) ----
    // Chooses the target, target points and shot direction of bullet index `i` (in BulletAgent.Fire.cpp,
    // next to the shots that ask for it).
    void UpdateTarget(int i);
    // The first target is near enough to fire at (always, without a radius or target fire).
    bool IsTargetFireInRadius(float attackRadius) const;
    // The shot direction before a target is chosen: manual aim, the around root, the move, the facing.
    engine::Vector3 AimedDirection(engine::Vector3 moveDir) const;
    // A random target's offset from the owner: the unit point's x and z in steps of 0.2, times `r`,
    // at least `least` long.
    static engine::Vector3 RandomTargetOffset(engine::Vector3 unitPoint, float r, float least);
    // Creates or re-enables the target areas of an area weapon.
    void ActiveTargetAreas();
    engine::Routine UpdateTargetAim(engine::Vector3 moveDir, float repeatWait, bool fastRotate);
    engine::Routine UpdateControllerAim(IDamageable* target, bool fastRotate);
    engine::Routine UpdateAim(IDamageable* target);
    // Turns the aim object (or the owner) towards `direction` over `duration`, one physics step at a time.
    engine::Routine DoAim(engine::Vector3 direction, float minAngle, float duration);

    // ---- Firing cycle (BulletAgent.Loop.cpp) ----
    // The attack loop: gates, reload, aim, burst and waits, for as long as the weapon runs.
    engine::Routine DoAttack();
    engine::Routine DoReload(float reloadTime);
    engine::Routine DoSuspened();
    bool IsLoopRunning() const;

    // ---- Skills and previews (BulletAgent.Skills.cpp) ----
    // A sprint ends at the goal, at the first target, or where something blocks it.
    engine::Routine DoSprint(engine::Vector3 targetPosition, float animLength);
    engine::Routine DoTeleport(engine::Vector3 targetPosition, float animLength);
    engine::Routine DoSummon(float animLength, bool fromDeath, int masterId);
    void SpawnActor(EnemyGrade grade, int masterId);
    // Shows the markers of a burst and waits before it is released.
    engine::Routine OnFirePreview(float duration, int count);

    // ---- Bursts ----
    // One attack: `count` bullet steps `stepInterval` seconds apart along `direction`.
    virtual engine::Routine DoFire(int count, float stepInterval, engine::Vector3 direction, bool fromDeath);
    // Runs the burst at once when it has nothing to wait for; false leaves it to DoFire.
    bool TryFireNow(int count, float stepInterval, engine::Vector3 direction);
    // One bullet step; returns the shot's look rotation.
    engine::Quaternion FireOnce(float yawOffset, int bulletIndex, int count, bool retarget);
    // A bullet of data id `dataId`; none (logged) without a bullet record.
    Game::Weapon::BulletEntity* SpawnBullet(IDamageable* origin, const engine::Vector3& position,
                                            const engine::Quaternion& rotation, engine::Transform* anchor,
                                            const engine::Vector3& targetPosition,
                                            const engine::Quaternion& targetRotation, IDamageable* target, int dataId);
    void DoFireMuzzle(engine::GameObject* prefab, engine::Transform* anchor);
    // Every bullet's end asks; only the last bullet, or any bullet of a weapon that waits for its
    // bullets, has anything to do.
    void OnBulletDestroy(Game::Weapon::BulletEntity* bullet) {
        if (bullet == lastBullet || isBulletDestroyWait) BulletEnded(bullet);
    }
    // The weapon figures a bullet takes from the record, at its spawn and when the record changes.
    void CopyInfoTo(Game::Weapon::BulletEntity& bullet) const;

    // ---- IShield: a shield weapon caps each hit at its clamp damage and may freeze the attacker ----
    int OnShieldHandler(Agent* attacker, IBullet* bullet) override;
    void OnHurtHandler(Agent*, float, IBullet*) override {}
    void OnHitHandler(Agent*, float, IBullet*) override {}

    // Called for each muzzle shown (the template, or none when it was missing); for tests and tools.
    static inline std::function<void(BulletAgent&, engine::GameObject*)> OnMuzzleShown;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void BulletEnded(Game::Weapon::BulletEntity* bullet);
    // The skill button fired a weapon; only this one's counts.
    void OnFireEventTrigger(BulletAgent* weapon);
    // The frame's share of the skill cooldown shown on the battle panel.
    void UpdateSkillCooldown();

private:
    // The real main weapon on a hopeless map aims again before every step of a burst.
    bool HopelessStepAim() const;
    // The live holder's transform, from the kept one when it is the same holder.
    const engine::Transform* HolderTransform(const Agent& holder) const;
    // UpdateTarget's work, inline in the shots (BulletAgent.Fire.cpp), which ask at every step.
    inline void ChooseTarget(int i);
    // The rarer parts of a shot, out of its way: a hand weapon's controller aim, the placements by an
    // anchor, spawn anchors or a random offset, and the lerp turn, the placing around the owner, the
    // step offset and the wait for the last bullet.
    [[gnu::noinline]] void AimController(Agent* holder, IDamageable* target);
    [[gnu::noinline]] void PlaceRarely(int i, IDamageable* origin, const Agent* owner, engine::Vector3& position,
                                       engine::Transform*& anchor);
    [[gnu::noinline]] void TurnRarely(int i, int count, const engine::Quaternion& look, engine::Quaternion& rotation,
                                      engine::Vector3& position);
    // UpdateTarget's search modes (nearest, farthest, area, random) for bullet index `at`.
    [[gnu::noinline]] void SearchTarget(std::size_t at);
    void SetUpCycle();
    void ApplyInfoChange();
    bool EnemyWithinPlayerSearch() const;
    // The holder's wanted move, or where it faces.
    engine::Vector3 MoveDirection() const;
    // Between reload steps: a new first target when the old one is gone and the search interval passed.
    void SearchWhileReloading();
    void Refill();
    // The parts of a burst around its waits.
    void BeginBurst();
    engine::Quaternion FireStep(int step, int count, engine::Quaternion shotRotation);
    void SpawnGroundHit(int step);
    void EndBurst();
    // Storage of the target arrays of an earlier life, taken again when the arrays are made anew.
    std::vector<engine::Vector3> spareBodyPositions_;
    std::vector<engine::Vector3> spareFeetPositions_;
    std::vector<IDamageable*> spareTargets_;
    std::vector<engine::Vector3> spareOriginPositions_;
    std::vector<engine::Quaternion> spareOriginRotations_;
    // Every run-time field back to what a new weapon holds.
    void ResetLife();
    void Subscribe();
    void Unsubscribe();
    void FindRenderers();
    // A row's bullet template "<file>_<id>" under the weapons' and then the enemy skills' bullets.
    static engine::GameObject* FindBulletTemplate(std::string_view name, int id);
    engine::Transform* FindInHierarchy(engine::Transform* root, std::string_view name) const;

    // ---- Weapon clips; burst spawn set-up (BulletAgent.Fire.cpp) ----
public:
    // The template's own clips, absent when it has none; played by the clip player that Start finds
    // or adds on the owner's descendant named `weaponName`.
    std::optional<WeaponAnimClipDictionary> weaponAnimClips;
    engine::Ref<engine::ClipPlayer> weaponClipPlayer;
    // Before a burst; on a shot of the real main weapon; after a burst ("Stop", else "Idle", else stop).
    void PlayFireReadyAnim();
    void PlayFireStartAnim();
    void PlayFireStopAnim();

private:
    // The record's id as text, kept with the id it was made from: a burst asks for it each time.
    mutable std::string idAnimKey_;
    mutable int idAnimKeyOf_ = 0;
    // What the bullets of one burst share, figured once while a burst step runs instead of per bullet:
    // the area factor, the overlap damage interval, the weapon's scale and the prototypes by data id.
    // Dropped when the step ends and after an attack event, whose triggers may change the owner.
    struct SpawnBasis {
        bool ready = false;
        float area = 1;
        float overlapsInterval = 0;
        engine::Vector3 weaponScale;
        // The bullets are moved by the weapon's local offset (or the area is not finite).
        bool localOffset = false;
        // No anchor name, spawn anchors or random offset place the bullets; no lerp turn, placing
        // around the owner, step offset or wait for the last bullet follows the shot's turn.
        bool plainPlace = true;
        bool plainTurn = true;
        // The step's templates: any at all, and how many a sub-amount group takes.
        bool hasTemplates = false;
        int groupSize = 0;
        // No fire sound, muzzle, dummy or ground hit follows a step (their references are empty).
        bool quietStep = false;
        // The bullets are parented neither to an anchor nor to the battle panel.
        bool unparented = false;
        // A bullet kind by data id, kept from burst to burst: its record and prototype are checked
        // against the tables once a set-up, so a reload or a changed row is seen at the next burst.
        // Laid out in 64 bytes, so that finding an entry by index is a shift.
        struct Kind {
            // The set-up the entry was checked in; older entries are checked again before use.
            std::uint64_t checkedIn = 0;
            std::shared_ptr<const BulletData> record;
            std::shared_ptr<BulletEntityData> prototype;  // may be empty with a record: no template
            engine::Vector3 scale;      // the local scale when the weapon does not ignore scale
            int dataId = 0;
            bool hasRecord = false;
            // Taken from the first bullet's fresh record copy of the set-up; every bullet of the kind has the same.
            bool shaped = false;
            bool keepsPlace = false;    // instanced, unparented by its record, without a spawn offset
            bool aroundRootAttach = false;  // the record attaches its bullets to the around root
            bool settled = false;           // keeps its place and is not attached to the around root
        };
        std::vector<Kind> kinds;
        // The record's figures, as the bullet takes them; in the order of the bullet's own fields, so
        // that each run is one block copy.
        struct Figures {
            float area, duration, speed, baseSpeed, baseTurnSpeed, hitDelay;
            int amount, clampDamage;
            float cooldown;
            int charges;
            float shieldInvulTime, interval, searchRadius;
            int weaponId;
            float power, critMul, critChance, knockback;
            int penetrating;
            float chance;
            bool isClearArea;
            static Figures Of(const EquipInfo& info);
            inline void CopyTo(Game::Weapon::BulletEntity& bullet) const;
        };
        bool hasInfo = false;
        Figures figures{};
        // The yaw turn of each bullet index, kept with the yaw it was made from, compared bit for bit:
        // most patterns fire the same yaws burst after burst.
        struct YawTurn {
            std::uint32_t yawBits = 0;
            bool made = false;
            engine::Quaternion turn;
        };
        std::vector<YawTurn> yawTurns;
        // The yaw turn of each of `bulletMirrorAngles`, kept with the angles they were made from.
        std::vector<engine::Quaternion> mirrorTurns;
        std::vector<float> mirrorTurnsOf;
        // The owner's feet and flat forward, kept while no transform anywhere changed (the holder
        // may turn mid-burst); only for an owner without a mount or the hopeless pin.
        const Agent* aimOwner = nullptr;
        std::uint64_t aimStamp = 0;
        engine::Vector3 ownerFeet;
        engine::Vector3 ownerForward;
    };
    // What the bullets of one shot share: their kind and their links. A mirror of the same kind
    // takes them over from the bullet it mirrors while the set-up they were made under stands.
    struct Shot {
        bool found = false;  // the kind has a record (its prototype may still be absent)
        int dataId = 0;
        std::uint64_t madeIn = 0;
        BulletEntityData* prototype = nullptr;
        std::size_t kindAt = 0;  // its entry in the set-up's kinds; past the end outside a step
        engine::Ref<engine::Component> origin;
        engine::Ref<engine::Component> target;
        engine::Ref<engine::Transform> anchor;
    };
    class BurstScope;
    int burstDepth_ = 0;
    SpawnBasis spawnBasis_;
    // The last shot aimed, with what it was aimed from (compared, never followed): the shots of a
    // set-up usually share their kind and links.
    Shot keptShot_;
    struct ShotFrom {
        const Agent* holder = nullptr;
        const IDamageable* origin = nullptr;
        const IDamageable* target = nullptr;
        const engine::Transform* anchor = nullptr;
    } keptShotFrom_;
    // Counts the set-ups dropped; a shot or kind checked under an older one is looked at again.
    std::uint64_t basisEpoch_ = 1;
    // The entry of the kind aimed last.
    std::size_t lastKind_ = 0;
    const SpawnBasis& Basis();
    void DropBasis();
    // The kind's prototype, from the step's set-up when one runs; false, logged, without a record.
    // `kindAt` is the kind's entry in the set-up, past the end outside a step.
    bool PrototypeFor(int dataId, BulletEntityData*& prototype, std::size_t& kindAt);
    // Finds the kind of data id `dataId` and the links of a shot; false, logged, without a record.
    inline bool AimShot(Agent* holder, IDamageable* origin, engine::Transform* anchor, IDamageable* target,
                        int dataId, Shot& shot);
    // The shot of kind `dataId` with these links: the kept one while its set-up stands, else aimed
    // anew; none (logged) without a record.
    inline const Shot* ShotFor(Agent* holder, IDamageable* origin, engine::Transform* anchor, IDamageable* target,
                               int dataId);
    // One bullet of an aimed shot.
    inline Game::Weapon::BulletEntity* Launch(const Shot& shot, const engine::Vector3& position,
                                              const engine::Quaternion& rotation,
                                              const engine::Vector3& targetPosition,
                                              const engine::Quaternion& targetRotation);
    // The turn of bullet index `i` by `yaw` degrees about up, kept from the last shot of that index.
    engine::Quaternion YawTurn(int i, float yaw);
    // The owner's feet and flat forward, from the step's set-up when still good.
    void OwnerAim(const Agent* owner, engine::Vector3& feet, engine::Vector3& forward);
};
