/*
 * Drives one weapon through its life on a holder: settings, timing, orbit, visibility, animation
 * and recycling. Awake takes the data row and may build a separate root to circle on, Init binds
 * the holder and starts the weapon's clock, and Start launches the attack routine, whose handle
 * stays in `loop_`. Update moves the orbit between the start and stop times. Stop lets go of
 * whatever reaches outside the weapon and Restart takes it up again. Park and Reuse carry the same
 * object from one life to the next, with array storage kept in the spare vectors.
 */
#include "game/battle/bullets/BulletAgent.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/object/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/weapon/ShotPattern.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/core/BattleTemplates.h"
#include "game/core/BattleManager.h"
#include "game/core/GameEventManager.h"
#include "game/data/GameDataManager.h"
#include "game/server/GameHelper.h"
#include "game/startup/AssetReferences.h"
#include "game/startup/GameLoader.h"

using engine::Quaternion;
using engine::Vector3;
using Game::Weapon::BulletEntity;
using Game::Weapon::ShotPattern;

namespace {


float PlayingTime() { return GameWorld::PlayingTime; }

// Makes the array `size` entries of `value`, in the storage of an earlier life when it has none.
template <class T>
void Renew(std::optional<std::vector<T>>& list, std::vector<T>& spare, std::size_t size, const T& value) {
    // Moving `spare` in hands over its buffer, so the assign below allocates only when the
    // capacity is too small. A list that is already present keeps its own buffer and `spare` is
    // not touched.
    if (!list) list.emplace(std::move(spare));
    list->assign(size, value);
}

// The array is absent again; its storage stays in `spare`.
template <class T>
void Keep(std::optional<std::vector<T>>& list, std::vector<T>& spare) {
    if (!list) return;
    spare = std::move(*list);
    // The clear drops the elements but not the capacity. The reset after it is needed because an
    // optional that was moved from still counts as present.
    spare.clear();
    list.reset();
}

// Bit for bit, so that a skipped write leaves exactly what the write would have (-0 is not 0).
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

bool SameBits(engine::Vector3 a, engine::Vector3 b) {
    return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.z) == Bits(b.z);
}

bool SameBits(engine::Quaternion a, engine::Quaternion b) {
    return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.z) == Bits(b.z) && Bits(a.w) == Bits(b.w);
}

// What a life changes below the weapon's own object goes back to the template's state: objects
// switched off (hidden rounds, a second hand weapon's parts), turned launchers, hidden renderers.
// Objects added during the life (bullets, effects) come after the template's children and stay.
void RestoreFromTemplate(engine::Transform* self, const engine::Transform* source) {
    // Children are paired by index, not by name, so the template's children must keep their places
    // at the front of the copy. The smaller count guards against either side having fewer.
    const int count = std::min(self->childCount(), source->childCount());
    for (int i = 0; i < count; ++i) {
        engine::Transform* child = self->GetChild(i);
        const engine::Transform* original = source->GetChild(i);
        // An unmoved part keeps its values; the weapon's own move on reuse marks everything below
        // it changed anyway.
        if (!SameBits(child->localPosition(), original->localPosition())) child->SetLocalPosition(original->localPosition());
        // A rotation is kept normalised; a part that holds the template's so already needs no write.
        const engine::Quaternion rotation = original->localRotation();
        // Compared with the normalised form: a template rotation that is not of unit length would
        // otherwise differ from the stored one at each reuse and be written again.
        if (!SameBits(child->localRotation(), rotation.normalized())) child->SetLocalRotation(rotation);
        if (!SameBits(child->localScale(), original->localScale())) child->SetLocalScale(original->localScale());
        // The template's side first: most parts draw nothing, and then the copy's is not looked for.
        if (const engine::Renderer* shown = original->GetComponent<engine::Renderer>()) {
            if (engine::Renderer* renderer = child->GetComponent<engine::Renderer>()) renderer->enabled = shown->enabled;
        }
        // Takes the object's own switch rather than its effective state, so a part below a
        // switched-off parent still gets the template's setting.
        child->gameObject()->SetActive(original->gameObject()->activeSelf());
        if (original->childCount() > 0) RestoreFromTemplate(child, original);
    }
}

}  // namespace

BulletAgent::BulletAgent() = default;
BulletAgent::BulletAgent(const BulletAgent&) = default;
// The event manager was given `this` as the listener, so the binding must be gone before the
// object is.
BulletAgent::~BulletAgent() { Unsubscribe(); }

// ---- Properties ----

IDamageable* BulletAgent::FirstTarget() const {
    // Null has two sources here: no list or an empty one, and a first slot that
    // InitTargetPositions filled with null and that has had no target since.
    return currentTargets && !currentTargets->empty() ? currentTargets->front() : nullptr;
}

bool BulletAgent::IsStarted() const {
    // StartTime counts from startupTime, which Init stamps: with StartTime 5 and an Init at 12 the
    // weapon starts at 17. Without Info, or with a StartTime of 0 or less, it counts as started at
    // once.
    return !Info || Info->StartTime <= 0 || PlayingTime() >= Info->StartTime + startupTime;
}

bool BulletAgent::IsStopped() const {
    // A StopTime of 0 or less means no end. This looks at the clock alone and is separate from
    // `stopped_`, which Stop sets and Restart clears.
    return Info && Info->StopTime > 0 && PlayingTime() >= Info->StopTime + startupTime;
}

bool BulletAgent::isSuspended() const {
    // Without a menu context nothing can suspend the weapon. With one, any state but Playing does,
    // and BattleContext decides the rest.
    if (!MenuContext::IsPresent()) return false;
    if (MenuContext::State && MenuContext::State() != GameState::Playing) return true;
    return BattleContext::Suspended();
}

const std::string& BulletAgent::FireAnimKey() const {
    // A static empty string, because the method returns a reference and needs something that
    // outlives the call.
    static const std::string none;
    if (!Info) return none;
    if (!Info->fireAnimKey.empty()) return Info->fireAnimKey;
    // The number is turned into text once and kept together with the ID it came from, so a weapon
    // given an Info with another ID rebuilds it. The returned reference points at this member and
    // shows the new text after such a rebuild.
    if (idAnimKey_.empty() || idAnimKeyOf_ != Info->ID) {
        idAnimKey_ = std::to_string(Info->ID);
        idAnimKeyOf_ = Info->ID;
    }
    return idAnimKey_;
}

int BulletAgent::BulletCount() const {
    if (!Info) return 0;
    const ::StatsInfo* stats = Owner && Owner->StatsInfo ? &*Owner->StatsInfo : nullptr;
    int count = Info->amount;
    if (stats && !isBulletDestroyWait && !isIgnoreAmount) count += stats->amount;
    // The powers multiply, and the final 1 keeps the plain count when both are 0. With amount 3, a
    // stats amount of 2 and powers of 1 and 0 the result is (3 + 2) * 2 = 10. With isIgnoreAmount
    // or isBulletDestroyWait the stats amount is left out but its power still counts: 3 * 2 = 6.
    return count * (Info->amountPower + (stats ? stats->amountPower : 0) + 1);
}

float BulletAgent::CooldownSum() const {
    const Agent* owner = Owner.Get();
    // The sum is a factor and not a time: OnDied multiplies it by Info->interval. The 0 returned
    // here therefore makes the bullets of that last volley follow each other without a gap.
    if (!owner || !Info || owner->IsNoCoolDown()) return 0;
    const float stat = owner->StatsInfo ? owner->StatsInfo->cooldown : 0.0f;
    return stat + Info->cooldown + owner->GetCoolDownFactor();
}

// ---- Lifecycle ----

engine::Transform* BulletAgent::FindInHierarchy(engine::Transform* root, std::string_view name) const {
    // Depth first, and the root itself is not compared. With duplicate names, one deep below the
    // first child wins over a direct second child. An empty name gives null, which OnRestoreData
    // relies on for its optional parts.
    if (!root || name.empty()) return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        if (child->gameObject()->name == name) return child;
        if (engine::Transform* found = FindInHierarchy(child, name)) return found;
    }
    return nullptr;
}

// Writes the row over the weapon's fields. Optional fields and most empty part names leave the
// present value alone, while plain fields are overwritten even when the row holds a zero.
void BulletAgent::OnRestoreData(const BulletAgentData& row) {
    engine::Transform* self = transform();
    Id = row.Id;
    if (row.bulletYAngles) bulletYAngles = *row.bulletYAngles;
    bulletRandomOffset = row.bulletRandomOffset;
    bulletLocalOffset = row.bulletLocalOffset;
    bulletYAngleRandom = row.bulletYAngleRandom;
    bulletYAngleStep = row.bulletYAngleStep;
    isBulletYAngleAround = row.isBulletYAngleAround;
    isBulletYAngleAccumulation = row.isBulletYAngleAccumulation;
    bulletTargetAreaOffset = row.bulletTargetAreaOffset;
    bulletTargetAreaRadius = row.bulletTargetAreaRadius;
    bulletTargetAreaSpeed = row.bulletTargetAreaSpeed;
    isBulletOneTarget = row.isBulletOneTarget;
    isBulletAround = row.isBulletAround;
    isBulletDestroyWait = row.isBulletDestroyWait;
    bulletAnchorName = row.bulletAnchorName;
    isBulletAtFeet = row.isBulletAtFeet;
    isIgnoreScale = row.isIgnoreScale;
    if (row.bulletMirrorAngles) bulletMirrorAngles = *row.bulletMirrorAngles;
    isLerpToTargetRotation = row.isLerpToTargetRotation;
    lerpRandomAngles = row.lerpRandomAngles;
    if (!row.firePoint.empty()) firePoint = FindInHierarchy(self, row.firePoint);
    if (row.firePoints) {
        firePoints.clear();
        // A name that is not found still adds an empty entry, so the indices keep matching the
        // row's list.
        for (const std::string& name : *row.firePoints) firePoints.emplace_back(FindInHierarchy(self, name));
    }
    if (!row.weaponRegenPoint.empty()) weaponRegenPoint = FindInHierarchy(self, row.weaponRegenPoint);
    isBulletAtUI = row.isBulletAtUI;
    attachToAroundRoot = row.attachToAroundRoot;
    spawnByAroundRoot = row.spawnByAroundRoot;
    targetType = row.targetType;
    // The second copy is what ResetLife returns to after a life has changed targetType.
    originTargetType = row.targetType;
    isOriginAtTarget = row.isOriginAtTarget;
    isAroundOwner = row.isAroundOwner;
    minTargetRadius = row.minTargetRadius;
    isIgnoreAmount = row.isIgnoreAmount;
    isShield = row.isShield;
    isShieldFreeze = row.isShieldFreeze;
    UseSubAmount = row.UseSubAmount;
    SubAmount = row.SubAmount;
    startupDelay = row.startupDelay;
    weaponType = row.weaponType;
    weaponHolderType = row.weaponHolderType;
    weaponBodyType = row.weaponBodyType;
    // Unlike firePoint and launcher, handIK and bulletDummy are assigned without a check, so an
    // empty name in the row clears them.
    handIK = FindInHierarchy(self, row.handIK);
    bulletDummy = FindInHierarchy(self, row.bulletDummy);
    if (!row.launcher.empty()) launcher = FindInHierarchy(self, row.launcher);
    aimDistance = row.aimDistance;
    isTargetFire = row.isTargetFire;
    fireMuzzleAnchor = row.fireMuzzleAnchor;
    fireBulletAnchor = row.fireBulletAnchor;
    aroundRootFollowMoveDir = row.aroundRootFollowMoveDir;
    isDroneHover = row.isDroneHover;
    hoverSpeed = row.hoverSpeed;
    hoverPrimaryRadius = row.hoverPrimaryRadius;
    hoverSecondaryRadius = row.hoverSecondaryRadius;
    trajectoryBaseAngle = row.trajectoryBaseAngle;
    firePreviewDuration = row.firePreviewDuration;
    firePreviewAmount = row.firePreviewAmount;
    bulletLocalOffsetStep = row.bulletLocalOffsetStep;
    isTriggerOnDied = row.isTriggerOnDied;
    lookFireTarget = row.lookFireTarget;
    hitDataId = row.hitDataId;
    if (row.meleeIdxs) meleeIdxs = *row.meleeIdxs;
    isActionPerFire = row.isActionPerFire;
    bulletYAngleAroundMode = row.bulletYAngleAroundMode;
    localOffset = row.localOffset;
    // Goes through the setter because Update may be asleep, and a change made here has to wake it.
    SetFireEventTrigger(row.isFireEventTrigger);
    isPreviewAtOrigin = row.isPreviewAtOrigin;
    isFireAtMove = row.isFireAtMove;
    isBlockFire = row.isBlockFire;
    isStandAttack = row.isStandAttack;
    isFireAtCarry = row.isFireAtCarry;
    // Bullet templates are looked up only while the game runs; a template found nowhere stays absent.
    const bool playing = engine::Application::isPlaying();
    if (row.bulletDataId > 0) {
        // A template that is already set wins over the row's name; the id is taken from the row
        // either way.
        if (playing && !bulletPrefab) bulletPrefab = FindBulletTemplate(row.bulletPrefab, row.bulletDataId);
        bulletDataId = row.bulletDataId;
    }
    if (row.bulletDataIds && !row.bulletDataIds->empty()) {
        bulletDataIds = row.bulletDataIds;
        // Sized even when the game is not running, so bulletPrefabs and bulletDataIds have the
        // same length and share indices. Slots that the loop does not reach stay empty.
        bulletPrefabs.assign(row.bulletDataIds->size(), {});
        for (std::size_t i = 0; playing && row.bulletPrefabs && i < bulletPrefabs.size(); ++i) {
            if (i >= row.bulletPrefabs->size()) break;
            const std::string& name = (*row.bulletPrefabs)[i];
            const int id = (*row.bulletDataIds)[i];
            // An id below 1 means the name is loaded as written; a positive id goes through the
            // folder search, which builds the name with the id in it.
            bulletPrefabs[i] = id < 1 ? engine::Resources::LoadTemplate(name) : FindBulletTemplate(name, id);
        }
    }
}

engine::GameObject* BulletAgent::FindBulletTemplate(std::string_view name, int id) {
    // For "Guns/Bolt.prefab" and id 12 the stem is "Bolt" and the file "Bolt_12". It is tried as
    // "Weapons/Bullets/Bolt_12" first and then as "EnemySkills/Bullets/Bolt_12"; the first hit is
    // returned.
    if (name.empty()) return nullptr;
    // The file name without folders and extension, then "_" and the id.
    std::string_view stem = name;
    // The folders must go before the extension is looked for, or a dot in a folder name could cut
    // the path in the wrong place.
    if (const std::size_t slash = stem.find_last_of('/'); slash != std::string_view::npos) stem.remove_prefix(slash + 1);
    if (const std::size_t dot = stem.find_last_of('.'); dot != std::string_view::npos) stem = stem.substr(0, dot);
    // Kept from call to call (templates load on the main thread): a warm spawn builds its names in place.
    static std::string file;
    static std::string path;
    file.assign(stem);
    file += '_';
    // Room enough for a 32-bit id with its sign, which takes 11 characters at most, so the result
    // of to_chars needs no error check.
    char digits[16];
    file.append(digits, std::to_chars(digits, digits + sizeof digits, id).ptr);
    for (const char* folder : {"Weapons/Bullets/", "EnemySkills/Bullets/"}) {
        path.assign(folder);
        path += file;
        if (engine::GameObject* found = BattleTemplates::Load(path)) return found;
    }
    return nullptr;
}

void BulletAgent::Awake() {
    const auto& rows = GameDataManager::BulletAgentDatasDict();
    std::shared_ptr<const BulletAgentData> row;
    if (rows) {
        if (auto it = rows->find(Id); it != rows->end()) row = it->second;
    }
    // The row overwrites the fields only under one of the two data switches. Otherwise the weapon
    // keeps the values it came with, though `data` still points at the row.
    if (row && (GameDataManager::SupportDataTest || GameDataManager::SupportDataBullet)) OnRestoreData(*row);
    data = row;
    if (isBulletAround || attachToAroundRoot || spawnByAroundRoot) {
        engine::GameObject* root = engine::GameObject::Create("AroundRoot");
        // The root goes to the weapon's place before the weapon can become its child, so the orbit
        // starts where the weapon stands.
        root->transform()->SetPosition(transform()->position());
        SetAroundRoot(root->transform());
        if (weaponHolderType == WeaponHolderType::None) transform()->SetParent(aroundRoot.Get(), true);
    }
    waitToDestroy = false;
    // Repeated here because OnRestoreData may not have run; ResetLife needs a starting value in
    // both cases.
    originTargetType = targetType;
    // Remembered before any pose override, as the base that OverrideBattleAnimGroup builds on and
    // ResetBattleAnimGroup returns to.
    if (engine::Animator* animator = weaponAnimator.Get()) runningController = animator->runtimeAnimatorController();
}

// Owner and Info must be set before this call: the shield registration and the starting clip below
// read them.
void BulletAgent::Init(Agent* holder) {
    const auto& rows = GameDataManager::BulletAgentDatasDict();
    // A pointer to the map's own entry, so that looking up the row does not touch the reference
    // count.
    const std::shared_ptr<BulletAgentData>* row = nullptr;
    if (rows) {
        if (auto it = rows->find(Id); it != rows->end()) row = &it->second;
    }
    // A reused weapon usually holds its row already; the count then stays as it is.
    if (!row) {
        data.reset();
    } else if (data != *row) {
        data = *row;
    }
    Holder = holder;
    // A main weapon only has its renderers collected and their state left as it is; the others are
    // switched on.
    if (IsMainWeapon()) {
        FindRenderers();
    } else {
        OnShow();
    }
    IsHideWeapon = false;
    if (aroundRoot) aroundRoot->SetPosition(transform()->position());
    if (localOffset != Vector3::zero) transform()->SetLocalPosition(localOffset);
    if (isShield && Owner) Owner->OnShieldSpawned(this);
    const int statClip = Owner && Owner->StatsInfo ? Owner->StatsInfo->clipCount : 0;
    // With fireFirst the clip starts full: a clipCount of 6 and 2 from the stats give 8. Otherwise
    // it starts at 0.
    clipCounter = Info && Info->fireFirst ? Info->clipCount + statClip : 0;
    firePreviewCounter = 0;
    angle = 0;
    isReceivedFireEvent = false;
    if (isFireEventTrigger) {
        isFireCDStarted = false;
        fireCD = 0;
        fireCDCounter = 0;
        Subscribe();
    }
    // Start and stop times count from this moment. Restart does not stamp it again, so a restarted
    // weapon keeps its original time window.
    startupTime = PlayingTime();
    stopped_ = false;
}

void BulletAgent::Subscribe() {
    // Binding twice, or restarting, must not leave two handlers that each fire the skill.
    if (subscribed_) return;
    GameEventManager::AddEventListener(GameEvents::TriggerSkill, this, &BulletAgent::OnFireEventTrigger);
    subscribed_ = true;
}

void BulletAgent::Unsubscribe() {
    // Stop and the destructor both come here, so a second call has to find nothing to do.
    if (!subscribed_) return;
    GameEventManager::RemoveEventListener(GameEvents::TriggerSkill, this, &BulletAgent::OnFireEventTrigger);
    subscribed_ = false;
}

void BulletAgent::OnFireEventTrigger(BulletAgent* weapon) {
    // The event reaches each subscribed weapon, and the argument tells which one is meant.
    if (weapon == this) isReceivedFireEvent = true;
}

void BulletAgent::Start() {
    if (!weaponName.empty() && Owner) {
        if (engine::Transform* found = FindInHierarchy(Owner->transform(), weaponName)) {
            engine::GameObject* object = found->gameObject();
            engine::ClipPlayer* player = object->GetComponent<engine::ClipPlayer>();
            // Reuses a clip player that the found object already has, so a second weapon with the
            // same name to look for does not add another.
            weaponClipPlayer = player ? player : object->AddComponent<engine::ClipPlayer>();
        }
    }
    // These points are looked up below the holder, not below the weapon as in OnRestoreData, so
    // Holder must be bound before Start runs.
    if (firePointNames && Holder && (!firePoint || firePoints.empty())) {
        const std::vector<std::string>& names = *firePointNames;
        for (std::size_t i = 0; i < names.size(); ++i) {
            engine::Transform* found = FindInHierarchy(Holder->transform(), names[i]);
            if (!found) continue;
            // A single name fills firePoint; several fill firePoints by index. If the second of
            // three names is missing, a freshly sized list holds found, empty, found.
            if (names.size() == 1) {
                firePoint = found;
                break;
            }
            if (firePoints.size() != names.size()) firePoints.assign(names.size(), {});
            firePoints[i] = found;
        }
    }
    loop_ = StartRoutine(DoAttack());
}

void BulletAgent::Update() {
    // Nothing below can do anything without these; the setters wake the weapon when they change.
    if (!isFireEventTrigger && !aroundRoot) {
        SleepUpdate();
        return;
    }
    if (!IsStarted() || IsStopped()) return;
    UpdateSkillCooldown();
    const Agent* holder = Holder.Get();
    if (aroundRoot && holder) {
        // The root is moved before the hover step below, so the orbit is laid around the holder's
        // position of this same frame.
        aroundRoot->SetPosition(weaponHolderType == WeaponHolderType::Feet ? holder->FeetPosition()
                                                                            : holder->BodyPosition());
    }
    if (aroundRoot && isDroneHover) {
        // The angle is in radians and the path an ellipse in the horizontal plane. With radii 2
        // and 1 the offset is (2, 0, 0) at angle 0 and (0, 0, 1) a quarter turn later.
        angle += hoverSpeed * engine::Time::deltaTime();
        transform()->SetPosition(aroundRoot->position() + Vector3(hoverPrimaryRadius * std::cos(angle), 0,
                                                                  hoverSecondaryRadius * std::sin(angle)));
    }
    if (aroundRoot && aroundRootFollowMoveDir && holder && holder->Controller()) {
        const Vector3 move = holder->Controller()->MoveDir();
        // A zero vector has no direction to look in, so a holder that stands still leaves the root
        // facing its last way.
        if (move != Vector3::zero) aroundRoot->SetRotation(Quaternion::LookRotation(move));
    }
}

void BulletAgent::FindRenderers() {
    // Collected once and kept through recycling. Only parts below the weapon are covered, not a
    // renderer on its own object, and objects added later are not in the list.
    if (renderers) return;
    renderers.emplace();
    engine::Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        std::vector<engine::Renderer*> found;
        self->GetChild(i)->gameObject()->GetComponentsInChildren(found, true);
        for (engine::Renderer* renderer : found) renderers->emplace_back(renderer);
    }
}

void BulletAgent::OnHide() {
    IsHideWeapon = true;
    FindRenderers();
    for (const auto& renderer : *renderers) {
        // Switches the drawing off and leaves the objects active, so the weapon's routines and
        // updates go on while it is hidden.
        if (renderer) renderer->enabled = false;
    }
}

void BulletAgent::OnShow() {
    IsHideWeapon = false;
    FindRenderers();
    for (const auto& renderer : *renderers) {
        if (renderer) renderer->enabled = true;
    }
}

bool BulletAgent::TryUpdateWeaponWeight() {
    // False tells the caller that there was no holder or controller to pass the weight to.
    AgentController* controller = Holder ? Holder->Controller() : nullptr;
    if (!controller) return false;
    controller->UpdateWeaponWeight(this, weaponBodyType, weaponType, handIK.Get(), true);
    return true;
}

void BulletAgent::OverrideBattleAnimGroup(int poseId, bool isShow) {
    engine::Animator* animator = weaponAnimator.Get();
    const GameLoader* loader = GameLoader::Instance();
    if (!animator || !loader || !loader->assetReferences) return;
    const std::vector<AnimationInfo>* group = loader->assetReferences->WeaponPoseAnimGroups.Find(poseId);
    if (!group || group->empty()) return;
    // Over the own controller: a second pose adds to the first instead of stacking controllers.
    const engine::RuntimeAnimatorControllerPtr base = runningController ? runningController : animator->runtimeAnimatorController();
    GameHelper::OverrideAnimationClip(animator, base, *group, 0);
    // Show and Fire are set as opposites here; ResetBattleAnimGroup clears both, which is the
    // state without a pose.
    animator->SetBool("Show", isShow);
    animator->SetBool("Fire", !isShow);
}

void BulletAgent::ResetBattleAnimGroup() {
    engine::Animator* animator = weaponAnimator.Get();
    if (!animator) return;
    GameHelper::ResetOverrideAnimationClip(animator, runningController);
    animator->SetBool("Show", false);
    animator->SetBool("Fire", false);
}

void BulletAgent::OnRechamber() {
    if (isReloading && bulletDummy) bulletDummy->gameObject()->SetActive(true);
}

void BulletAgent::InitTargetPositions(int amount) {
    const std::size_t size = static_cast<std::size_t>(std::max(amount, 0)) + 1;
    // One array stands for all five, since they are renewed together. An amount of 4 makes 5
    // entries, so a later call with 5 returns here and one with 6 makes 7. Returning early keeps
    // the old aims, while growing refills all entries with defaults.
    if (currentBodyPositions && currentBodyPositions->size() >= static_cast<std::size_t>(amount)) return;
    Renew(currentBodyPositions, spareBodyPositions_, size, Vector3::zero);
    Renew(currentFeetPositions, spareFeetPositions_, size, Vector3::zero);
    Renew(currentTargets, spareTargets_, size, static_cast<IDamageable*>(nullptr));
    Renew(originPositions, spareOriginPositions_, size, Vector3::zero);
    Renew(originRotations, spareOriginRotations_, size, Quaternion::identity);
}

// ---- Pooling ----

void BulletAgent::Park() {
    // The holder's death has most often stopped the weapon already; then Stop would find nothing to
    // let go of (the shield went with that stop, and only Init or Restart registers it again).
    if (!stopped_ || running || subscribed_ || loop_ || lastBullet || bulletTargetAreas) Stop();
    // Has to follow Stop, which still needs Owner, the routine handle and the last bullet that
    // this clears.
    ResetLife();
    // Out of the holder, so that the holder's next anchor search does not find the weapon's children.
    // Where it stands meanwhile does not matter: Reuse places it anew.
    transform()->SetParent(nullptr, false);
    gameObject()->SetActive(false);
    // The weapon has just left its parent, so switching it off does not reach the root.
    if (aroundRoot) aroundRoot->gameObject()->SetActive(false);
    StartAgain();
    parked_ = true;
}

void BulletAgent::ParkUnwoken() {
    gameObject()->SetActive(false);
    transform()->SetParent(nullptr, false);
    // InitTargetPositions takes one entry more than the amount, so up to 7 aims fit without an
    // allocation in the first life.
    constexpr std::size_t kAims = 8;
    spareBodyPositions_.reserve(kAims);
    spareFeetPositions_.reserve(kAims);
    spareTargets_.reserve(kAims);
    spareOriginPositions_.reserve(kAims);
    spareOriginRotations_.reserve(kAims);
    // Its first Init would look for them among the same parts: the template's.
    FindRenderers();
    parked_ = true;
}

void BulletAgent::Reuse(const engine::GameObject* prefab, Vector3 position, Quaternion rotation,
                        engine::Transform* parent) {
    // Park left every run-time field as a new weapon holds it, and nothing runs on a parked weapon.
    if (!parked_) ResetLife();
    parked_ = false;
    engine::Transform* self = transform();
    if (prefab) {
        RestoreFromTemplate(self, prefab->transform());
        self->SetParent(parent, false);
        // RestoreFromTemplate handles the children and not the weapon's own transform, so its
        // scale is set here.
        self->SetLocalScale(prefab->transform()->localScale());
    } else {
        self->SetParent(parent, false);
    }
    // Position and rotation come after the parent, since a change of parent without keeping the
    // pose would move the weapon away again.
    self->SetPosition(position);
    self->SetRotation(rotation);
    if (aroundRoot) {
        aroundRoot->SetPositionAndRotation(position, Quaternion::identity);
        aroundRoot->gameObject()->SetActive(true);
        // The root must already stand at the new place, because the weapon joins it keeping its
        // own pose.
        if (weaponHolderType == WeaponHolderType::None) self->SetParent(aroundRoot.Get(), true);
    }
    // Switched on last, so the weapon becomes active with its parts, parent and place already set.
    gameObject()->SetActive(prefab ? prefab->activeSelf() : true);
}

// Puts the run-time fields back without ending anything: the routine handle and the bullet pointer
// are simply dropped, which is why Park calls Stop first when either is set. The subscription, the
// renderer list and the root are not touched here.
void BulletAgent::ResetLife() {
    Owner.Reset();
    Holder.Reset();
    Info.reset();
    FireState = ::FireState::Ready;
    ParallelFireState = ::ParallelFireState::ParallelWaitFire;
    IsAutoFire = false;
    IsRealMainWeapon = false;
    targetType = originTargetType;
    IsHideWeapon = false;
    waitToDestroy = false;
    isInfoChanged = false;
    running = false;
    lastBullet = nullptr;
    lastBulletAngle = 0;
    // The arrays read as absent again; their storage waits for the next InitTargetPositions. They
    // are taken and let go of together, so one tells for all five: a weapon that never aimed this
    // life reads no other.
    if (originRotations) {
        Keep(currentBodyPositions, spareBodyPositions_);
        Keep(currentFeetPositions, spareFeetPositions_);
        Keep(currentTargets, spareTargets_);
        Keep(originPositions, spareOriginPositions_);
        Keep(originRotations, spareOriginRotations_);
    }
    isReloading = false;
    clipCounter = 0;
    firePreviewCounter = 0;
    currentDir = Vector3::forward;
    targetOffset = Vector3::zero;
    isReceivedFireEvent = false;
    isFireCDStarted = false;
    fireCD = 0;
    fireCDCounter = 0;
    angle = 0;
    fireCounter = 0;
    startupTime = 0;
    currentSpawnAnchos.clear();
    cacheTargets.clear();
    startPos = Vector3::zero;
    timing = {};
    loop_ = {};
    shieldEffect_.Reset();
    lastTargetSearch_ = 0;
    stopped_ = false;
}

void BulletAgent::OnInfoChanged() {
    isInfoChanged = true;
    BulletEntity* bullet = lastBullet;
    // The flag above is set in any case; the rest concerns only a last bullet that is still alive.
    if (!bullet || !bullet->IsAliving() || !Info) return;
    // The values are copied before the bullet is told, so that its handler sees the new ones.
    CopyInfoTo(*bullet);
    bullet->OnInfoChanged();
}

void BulletAgent::Stop() {
    running = false;
    stopped_ = true;
    // Past its stop time the weapon still lets go of what it holds: the skill handler and the shield
    // would otherwise outlive it.
    Unsubscribe();
    if (isShield && Owner) Owner->OnShieldDestroyed(this);
    if (bulletTargetAreas) {
        for (const auto& area : *bulletTargetAreas) {
            if (area) engine::GameObject::Destroy(area.Get());
        }
        // Absent again, so a second Stop does not destroy the same areas twice.
        bulletTargetAreas.reset();
    }
    if (loop_) {
        StopRoutine(loop_);
        loop_ = {};
    }
    if (lastBullet) {
        // The bullet may have ended by itself; only a live one is despawned, but the pointer is
        // dropped in both cases.
        if (lastBullet->IsAliving()) lastBullet->ForceDespawn();
        lastBullet = nullptr;
    }
}

void BulletAgent::Restart() {
    // A weapon past its stop time stays stopped, and nothing is registered again.
    if (IsStopped()) return;
    if (isShield && Owner) Owner->OnShieldSpawned(this);
    if (Holder && !Holder->IsPlayer() && Holder->Controller()) Holder->Controller()->ResetWeaponWeight();
    // The old routine must end first, or two attack loops would fire side by side.
    if (loop_) {
        StopRoutine(loop_);
        loop_ = {};
        running = false;
    }
    stopped_ = false;
    if (isFireEventTrigger) {
        isFireCDStarted = false;
        fireCD = 0;
        fireCDCounter = 0;
        Subscribe();
    }
    // On an inactive weapon no routine starts and `loop_` stays empty.
    if (isActiveAndEnabled()) loop_ = StartRoutine(DoAttack());
}

// Fires a last volley and returns how many seconds it takes, with a margin of 0.1. It returns 0
// when nothing is fired because the time is over or Info is absent.
float BulletAgent::OnDied() {
    if (IsStopped() || !Info) return 0;
    const int count = BulletCount();
    const float c = CooldownSum();
    // The cooldown is spread over the bullets, in seconds, and the repeat interval caps the step.
    // With 4 bullets, a factor of 2, an interval of 1000 and a repeat interval of 300, the share
    // is 0.5 and the step 0.3.
    const float perBullet = count > 0 ? c * static_cast<float>(Info->interval) * 0.001f / static_cast<float>(count) : 0.0f;
    const float stepInterval = std::min(static_cast<float>(Info->repeatInterval) * 0.001f, perBullet);
    // This routine's handle is not stored in `loop_`, so the StopRoutine call in Stop does not
    // apply to it.
    if (isActiveAndEnabled()) StartRoutine(DoFire(count, stepInterval, transform()->forward(), true));
    if (Info->SummonIds && !Info->SummonIds->empty() && Owner) {
        if (GameWorld* world = GameWorld::Instance()) {
            // Replaces any number already stored under this owner's id.
            world->currentAgentGroupDic[Owner->UniqueId] = static_cast<int>(Info->SummonIds->size());
        }
    }
    const float anim = Holder ? Holder->GetAnimDuration(FireAnimKey()) : 0.0f;
    const float d = firePreviewDuration + anim;
    // There is one gap fewer than there are bullets: 4 bullets at a step of 0.3 take 0.9, and with
    // a preview and animation of 0.5 together the result is 1.5.
    if (count > 1 && Info->repeatInterval > 0) return stepInterval * static_cast<float>(count - 1) + d + 0.1f;
    return d + 0.1f;
}

void BulletAgent::OnDestroy() {
    waitToDestroy = true;
    Stop();
    // The root is an object of its own, and where the weapon is not its child or parent it would
    // stay behind in the scene.
    if (aroundRoot) engine::GameObject::Destroy(aroundRoot->gameObject());
}


