#pragma once
// A loaded weapon on an actor: its configuration (from its template, optionally overwritten by a
// row), its binding to the holder, the per-frame carrying work, stopping, restarting after revival
// and the death burst. The attack loop, targeting and shields come with their own parts; what is
// here keeps the state they read.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "game/battle/actor/IShield.h"
#include "game/battle/bullets/BulletAgentData.h"
#include "game/battle/bullets/EffectAnchor.h"
#include "game/battle/bullets/weapon/WeaponEnums.h"
#include "game/data/EquipInfo.h"

class Agent;
class IDamageable;
namespace Game::Weapon {
class BulletEntity;
}

class BulletAgent : public engine::MonoBehaviour, public IShield {
public:
    BulletAgent() = default;
    BulletAgent(const BulletAgent& other) = default;
    ~BulletAgent() override;

    // ---- Links and state ----
    engine::Ref<Agent> Owner;
    // The actor that carries the weapon.
    engine::Ref<Agent> Holder;
    std::shared_ptr<EquipInfo> Info;
    ::FireState FireState = ::FireState::Ready;
    ::ParallelFireState ParallelFireState = ::ParallelFireState::ParallelWaitFire;
    bool IsAutoFire = false;
    bool IsRealMainWeapon = false;
    std::shared_ptr<const BulletAgentData> data;
    int Id = 0;

    // ---- Configuration ----
    ::WeaponType weaponType = ::WeaponType::None;
    WeaponHolderType weaponHolderType = WeaponHolderType::Body;
    ::WeaponBodyType weaponBodyType = ::WeaponBodyType::None;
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
    bool isBulletOneTarget = false;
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
    bool spawnByAroundRoot = false;
    EffectAnchor fireMuzzleAnchor = EffectAnchor::FirePoint;
    EffectAnchor fireBulletAnchor = EffectAnchor::None;
    bool aroundRootFollowMoveDir = false;
    bool isDroneHover = false;
    float hoverSpeed = 1;
    float hoverPrimaryRadius = 2;
    float hoverSecondaryRadius = 1;
    ::TargetType targetType = ::TargetType::None;
    ::TargetType originTargetType = ::TargetType::None;
    bool isOriginAtTarget = false;
    bool isAroundOwner = false;
    float minTargetRadius = 0;
    // Bullet templates, by bullet index; an entry may be absent.
    std::vector<engine::Ref<engine::GameObject>> bulletPrefabs;
    std::optional<std::vector<int>> bulletDataIds;
    bool isIgnoreAmount = false;
    bool isShield = false;
    bool isShieldFreeze = false;
    bool UseSubAmount = false;
    int SubAmount = 0;
    float startupDelay = 0;
    engine::Ref<engine::GameObject> fireMuzzle;
    engine::Ref<engine::Transform> handIK;
    engine::Ref<engine::Transform> bulletDummy;
    engine::Ref<engine::Transform> launcher;
    float trajectoryBaseAngle = 30;
    // A template's own default; rows default to 50.
    float aimDistance = 30;
    bool isTargetFire = false;
    float firePreviewDuration = 0;
    int firePreviewAmount = -1;
    engine::Vector3 bulletLocalOffsetStep;
    std::vector<engine::Ref<engine::GameObject>> fireMuzzles;
    int hitDataId = 0;
    bool lookFireTarget = false;
    std::vector<int> meleeIdxs;
    bool isActionPerFire = false;
    int bulletYAngleAroundMode = 0;
    engine::Vector3 localOffset;
    bool isFireEventTrigger = false;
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

    // ---- Run-time state ----
    bool IsHideWeapon = false;
    float findTargetInterval = 0.2f;
    bool waitToDestroy = false;
    bool isInfoChanged = false;
    engine::Ref<engine::Transform> aroundRoot;
    bool running = false;
    Game::Weapon::BulletEntity* lastBullet = nullptr;
    float lastBulletAngle = 0;
    std::optional<std::vector<engine::Vector3>> currentBodyPositions;
    std::optional<std::vector<engine::Vector3>> currentFeetPositions;
    std::optional<std::vector<IDamageable*>> currentTargets;
    std::optional<std::vector<engine::Vector3>> originPositions;
    std::optional<std::vector<engine::Quaternion>> originRotations;
    bool isReloading = false;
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
    std::optional<std::vector<engine::Ref<engine::Renderer>>> renderers;

    // ---- Properties ----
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
    // The key of the holder's fire animation.
    std::string FireAnimKey() const;
    // Bullets per burst, as a cycle of the attack loop counts them.
    int BulletCount() const;
    // The cooldown sum of the owner and the record; 0 when the owner fires without cooldown.
    float CooldownSum() const;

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
    void ResetBattleAnimGroup();
    void OnRechamber();
    // Target arrays hold at least `amount` + 1 entries; growing them forgets the targets.
    void InitTargetPositions(int amount);

    // ---- Bursts ----
    // One attack: `count` bullet steps `stepInterval` seconds apart along `direction`.
    virtual engine::Routine DoFire(int count, float stepInterval, engine::Vector3 direction, bool fromDeath);
    // Runs the burst at once when it has nothing to wait for; false leaves it to DoFire.
    bool TryFireNow(int count, float stepInterval, engine::Vector3 direction);
    // One bullet step; returns the shot's look rotation.
    engine::Quaternion FireOnce(float yawOffset, int bulletIndex, int count, bool retarget);
    // A bullet of data id `dataId`; none (logged) without a bullet record.
    Game::Weapon::BulletEntity* SpawnBullet(IDamageable* origin, engine::Vector3 position, engine::Quaternion rotation,
                                            engine::Transform* anchor, engine::Vector3 targetPosition,
                                            engine::Quaternion targetRotation, IDamageable* target, int dataId);
    void DoFireMuzzle(engine::GameObject* prefab, engine::Transform* anchor);
    void OnBulletDestroy(Game::Weapon::BulletEntity* bullet);
    // The weapon figures a bullet takes from the record, at its spawn and when the record changes.
    void CopyInfoTo(Game::Weapon::BulletEntity& bullet) const;

    // ---- IShield: the shield behaviour comes with the attack loop; until then hits pass ----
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

    // The attack loop; a later part fills it. The base marks the loop running and ends.
    virtual engine::Routine AttackLoop();
    void OnFireEventTrigger();

private:
    engine::RoutineHandle loop_;
    // The parts of a burst around its waits.
    void BeginBurst();
    engine::Quaternion FireStep(int step, int count, engine::Quaternion shotRotation);
    void EndBurst();
    bool subscribed_ = false;
    void Subscribe();
    void Unsubscribe();
    void FindRenderers();
    engine::Transform* FindInHierarchy(engine::Transform* root, std::string_view name) const;
};
