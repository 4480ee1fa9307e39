#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/CloneMap.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/ChangeAgentController.h"
#include "game/battle/actor/MountController.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/battle/movement/Agents.h"
#include "game/core/BatchPool.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/server/GameHelper.h"

namespace {

// The first object named `name` below `root` (depth first, inactive ones too), or nullptr.
engine::Transform* FindChildRecursive(engine::Transform* root, std::string_view name) {
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        if (child->gameObject()->name == name) return child;
        if (engine::Transform* found = FindChildRecursive(child, name)) return found;
    }
    return nullptr;
}

// Where the map level of this battle comes from. The player's map indices join once the player
// record carries them; until then the first map of each list is meant.
AgentUtils::MapLevelSource CurrentMapLevelSource(const GameWorld* world) {
    AgentUtils::MapLevelSource source;
    source.HasMenu = MenuContext::IsPresent();
    source.Map = world ? world->BigMapInfo.get() : nullptr;
    const MapCategory mapCategory = source.Map ? source.Map->Category : MapCategory::Main;
    source.CurrentMapCategory = GameDataManager::MenuMapCategory().value_or(mapCategory);
    return source;
}

float Floor(float value) { return std::floor(value); }

// Names to look for, with the lengths and last characters they have, so that most other names are
// passed over without comparing them with each.
template <std::size_t N>
struct SoughtNames {
    constexpr explicit SoughtNames(const std::array<std::string_view, N>& sought) : names(sought) {
        for (std::string_view name : names) {
            if (name.size() >= 64 || name.empty()) {
                anyLength = true;
                continue;
            }
            lengths |= std::uint64_t{1} << name.size();
            const auto last = static_cast<unsigned char>(name.back());
            lasts[last / 64] |= std::uint64_t{1} << (last % 64);
        }
        for (std::size_t k = 0; k < N; ++k) keys[k] = KeyOf(names[k]);
    }
    // Length and last character in one word: a name is compared in full only with those sharing both.
    static constexpr std::uint32_t KeyOf(std::string_view name) {
        return name.empty() ? 0 : static_cast<std::uint32_t>(name.size() << 8) | static_cast<unsigned char>(name.back());
    }
    bool MayHold(std::string_view name) const {
        if (anyLength) return true;
        if (name.size() >= 64 || !((lengths >> name.size()) & 1)) return false;
        const auto last = static_cast<unsigned char>(name.back());
        return (lasts[last / 64] >> (last % 64)) & 1;
    }

    std::array<std::string_view, N> names;
    std::array<std::uint32_t, N> keys{};
    std::uint64_t lengths = 0;
    std::array<std::uint64_t, 4> lasts{};
    bool anyLength = false;  // a name too long or empty for the bits: every name is compared
};

// For each of `sought`, the first object so named below `root` (depth first, inactive ones too), as
// FindChildRecursive finds it, all in one walk of the tree. Entries of `found` already set stay.
template <std::size_t N>
void FindChildrenRecursive(engine::Transform* root, const SoughtNames<N>& sought,
                           std::array<engine::Transform*, N>& found, std::size_t& missing) {
    const int count = root->childCount();
    for (int i = 0; i < count && missing > 0; ++i) {
        engine::Transform* child = root->GetChild(i);
        const std::string& name = child->gameObject()->name;
        if (sought.MayHold(name)) {
            const std::uint32_t key = SoughtNames<N>::KeyOf(name);
            for (std::size_t k = 0; k < N; ++k) {
                if (sought.keys[k] == key && !found[k] && std::string_view(name) == sought.names[k]) {
                    found[k] = child;
                    --missing;
                }
            }
        }
        // Most anchors are leaves: they are not entered.
        if (child->childCount() > 0) FindChildrenRecursive(child, sought, found, missing);
    }
}

// Whether a walk below `self` would find what `kept` holds (see Agent::FoundAnchors).
template <class Kept>
bool AnchorsStand(const Kept& kept, const engine::Transform* self) {
    const int count = self->childCount();
    if (kept.childCount != count || kept.names != engine::ObjectName::ChangeCount()) return false;
    for (int i = 0; i < count; ++i) {
        const engine::GameObject* child = self->GetChild(i)->gameObject();
        if (child != kept.children[static_cast<std::size_t>(i)] ||
            child->subtreeStamp() != kept.stamps[static_cast<std::size_t>(i)]) {
            return false;
        }
    }
    return true;
}

template <class Kept>
void KeepAnchors(Kept& kept, const engine::Transform* self, const decltype(Kept::found)& found) {
    kept.found = found;
    const int count = self->childCount();
    kept.childCount = count <= Kept::kChildren ? count : -1;
    kept.names = engine::ObjectName::ChangeCount();
    for (int i = 0; i < count && i < Kept::kChildren; ++i) {
        const engine::GameObject* child = self->GetChild(i)->gameObject();
        kept.children[static_cast<std::size_t>(i)] = child;
        kept.stamps[static_cast<std::size_t>(i)] = child->subtreeStamp();
    }
}

// Refills an anchor table in place: entries whose names repeat, as they do for a pooled actor, keep
// their places, so that a respawn allocates nothing; names not set again go when the refill ends.
// Until then only what this refill set is read. Main thread, one refill at a time.
class AnchorRefill {
public:
    using Table = decltype(Agent::EPDic);

    explicit AnchorRefill(Table& table) : table_(table) {}
    ~AnchorRefill() {
        if (!marked_) {
            // Only SetSameNames ran, which set every entry, or nothing was set and nothing stays.
            if (!wholeSet_) table_.clear();
            return;
        }
        const std::vector<unsigned char>& marks = Marks();
        if (std::find(marks.begin(), marks.end(), 0) == marks.end()) return;  // every entry was set again
        // Only appended to while refilling, so each entry is still at the place of its mark.
        const Table::value_type* first = &*table_.begin();
        erase_if(table_, [&](const Table::value_type& entry) { return marks[&entry - first] == 0; });
    }
    AnchorRefill(const AnchorRefill&) = delete;
    AnchorRefill& operator=(const AnchorRefill&) = delete;

    void Set(std::string_view name, engine::Transform* anchor) {
        Mark();
        Marks()[Put(name, anchor)] = 1;
    }
    // Sets the listed names when the table holds exactly these names in this order, as a pooled
    // actor's does after its first fill: one pass over adjacent entries. False, with nothing
    // changed, otherwise. Meant as the first call of a refill.
    template <std::size_t N>
    bool SetSameNames(const std::array<std::string_view, N>& names, const std::array<engine::Transform*, N>& anchors) {
        if (marked_ || table_.size() != N) return false;
        const auto entries = table_.begin();
        for (std::size_t k = 0; k < N; ++k) {
            if (!json_record::SameName(entries[k].first, names[k])) return false;
        }
        for (std::size_t k = 0; k < N; ++k) entries[k].second = anchors[k];
        wholeSet_ = true;
        return true;
    }
    engine::Transform* Get(std::string_view name) {
        Mark();
        const auto found = table_.find(name);
        return found == table_.end() || !Marks()[static_cast<std::size_t>(found - table_.begin())] ? nullptr
                                                                                                    : found->second.Get();
    }

private:
    // The marks are kept only once a refill sets or reads names one at a time; until then either
    // every entry is set (wholeSet_) or none is.
    void Mark() {
        if (marked_) return;
        marked_ = true;
        Marks().assign(table_.size(), wholeSet_ ? 1 : 0);
    }
    // The place of the name's entry, added at the end when there is none.
    std::size_t Put(std::string_view name, engine::Transform* anchor) {
        const auto [found, added] = table_.emplace(name, anchor);
        if (added) {
            Marks().push_back(0);
        } else {
            found->second = anchor;
        }
        return static_cast<std::size_t>(found - table_.begin());
    }
    // Whether each entry, by place, was set by this refill.
    static std::vector<unsigned char>& Marks() {
        static std::vector<unsigned char> marks;
        return marks;
    }
    Table& table_;
    bool marked_ = false;
    bool wholeSet_ = false;
};

// Sets the six effect anchors every fill gives and drops any other. A pooled actor's table already
// holds exactly these keys in this order, so it is rewritten in one pass.
// The anchors a body without a listed set is searched for, by name.
constexpr std::array<std::string_view, 9> kSoughtAnchors{"ef_00",    "ef_01", "ef_02", "ef_03", "Weapon_L",
                                                         "Weapon_R", "wp_r",  "wp_l",  "wp_s"};
// The effect anchors every fill writes.
constexpr std::size_t kEffectAnchors = 6;

void WriteEffectAnchors(decltype(Agent::EADict)& table, engine::Transform* feet, engine::Transform* body,
                        engine::Transform* top, engine::Transform* back) {
    const std::array<std::pair<EffectAnchor, engine::Transform*>, kEffectAnchors> anchors{{{EffectAnchor::Feet, feet},
                                                                              {EffectAnchor::Body, body},
                                                                              {EffectAnchor::Head, top},
                                                                              {EffectAnchor::Back, back},
                                                                              {EffectAnchor::Follow, feet},
                                                                              {EffectAnchor::Top, top}}};
    if (table.size() == anchors.size() &&
        std::equal(anchors.begin(), anchors.end(), table.begin(),
                   [](const auto& anchor, const auto& entry) { return anchor.first == entry.first; })) {
        auto entry = table.begin();
        for (const auto& anchor : anchors) (entry++)->second = anchor.second;
        return;
    }
    table.clear();
    for (const auto& [key, anchor] : anchors) table.emplace(key, anchor);
}

}  // namespace

void Agent::Awake() {
    UniqueId = AgentUtils::NextUniqueId();
    source = GetComponent<engine::AudioSource>();
    vertexAnimator = GetComponentInChildren<engine::VertexAnimator>(true);
    clipPlayer = GetComponentInChildren<engine::ClipPlayer>(true);
    animator = GetComponentInChildren<engine::Animator>(true);
    initLocalScale = transform()->localScale();
    UpdateCacheRenderers(false);
    SetAgentController(GetComponent<AgentController>());
}

void Agent::OnAfterClone(const engine::Component&, const engine::CloneMap& map) {
    for (AnchorInfo& info : anchorInfos) info.transform = map.Remap(info.transform);
    for (RendererInfo& info : rendererInfos) info.renderer = map.Remap(info.renderer);
    MountWidgetPoint = map.Remap(MountWidgetPoint);
    AimObj = map.Remap(AimObj);
    FirePoint = map.Remap(FirePoint);
    AroundRoot = map.Remap(AroundRoot);
}

void Agent::SetUniqueId(int uid) { UniqueId = AgentUtils::CustomUniqueId(uid); }

void Agent::Init(std::shared_ptr<const TroopInfo> info, int groupId, int mainWeaponId, int mainEquipId,
                 const EquipInfo* soulInfo, const EquipInfo* mountInfo, AgentCustomData customData,
                 ::ChangeAgentController* masterChangeAgentController) {
    // Per-life fields.
    frameWake_.Wake();
    ArrayIndex = -1;
    spawnPos = FeetPosition();
    // A pooled body makes its movement handle new in place while nothing else holds it.
    if (MoveAgent && MoveAgent.use_count() == 1) {
        *MoveAgent = ::MoveAgent();
    } else {
        MoveAgent = std::make_shared<::MoveAgent>();
    }
    EquipDefenseSkillCount = 0;
    IsUseTool = false;
    Life = -1;
    GroupId = groupId;
    PushForce = engine::Vector3::zero;
    MainWeaponId = mainWeaponId;
    IsExtraAgent = false;
    MasterUniqueId = -1;
    MovementType = ::MovementType::Agent;
    MainEquipId = mainEquipId;
    fireWeaponIdx = 0;
    IsResetORCAPos = false;
    IsObserveActors = false;
    SpeedMul = 1;
    AgentId = -1;
    FollowAgentId = -1;
    _info = std::move(info);
    SoulInfo = soulInfo ? std::make_shared<EquipInfo>(soulInfo->Clone()) : nullptr;
    MountInfo = mountInfo ? std::make_shared<EquipInfo>(mountInfo->Clone()) : nullptr;
    debuffSpeedFactor = 0;
    lastFrameIsMoving = false;
    IsSendAttackEvent = false;

    // The last life's buff runtime stays as that life left it, so that whatever of that life still
    // reaches it never touches this one; the runtime of the life before is made new in place.
    std::shared_ptr<::ActorBuffManager> lastLife = std::move(ActorBuffManager);
    if (spareBuffManager_ && spareBuffManager_.use_count() == 1) {
        ActorBuffManager = std::move(spareBuffManager_);
        ActorBuffManager->Clear();
    } else {
        ActorBuffManager = std::make_shared<::ActorBuffManager>();
    }
    spareBuffManager_ = lastLife ? std::move(lastLife) : std::move(preparedBuffManager_);
    ActorBuffManager->Init(this);

    ClearEventTriggers();
    SummonsAgents.clear();
    lastDotTime = 0;
    clipPlayerState.reset();
    ReliveCount = 0;
    IsAvatarShow = false;
    MasterAgent.Reset();
    MasterChangeAgentController = masterChangeAgentController;
    // Last life's controller is still the first of its kind on the body while it stays: components
    // are only ever appended. A copied actor's points at the original's, so it is looked up anew.
    ::ChangeAgentController* change = ChangeAgentController.Get();
    if (!change || change->isRemoving() || change->gameObject() != gameObject()) {
        change = gameObject()->GetOrAddComponent<::ChangeAgentController>();
    }
    ChangeAgentController = change;
    ChangeAgentController->Init(this);
    ReleaseMount();
    if (MountInfo) {
        const std::string mountName = Texts::MountPath + std::to_string(MountInfo->ID);
        engine::Transform* spawned =
            GamePoolManager::instance.SpawnIfExists(mountName, FeetPosition(), transform()->rotation(), true);
        if (::MountController* mount = spawned ? spawned->GetComponent<::MountController>() : nullptr) {
            SetMountController(mount);
            mount->Init(this, MountInfo);
        } else {
            if (spawned) GamePoolManager::instance.Despawn(spawned, 0, true);
            engine::Debug::LogError("Init: mount " + mountName + (spawned ? " has no MountController" : " not exist!"));
        }
    }

    IsTriggeredFlying = false;
    UpdateMoveType(_info && _info->IsFlying);

    if (_info) BodyRadius = _info->BodyRadius;
    freezeDuration = 0;
    SetInvincibleDuration(0);
    gameObject()->layer = GameHelper::ActorLayer;
    IsDroppingOff = false;
    IsDestroyed = false;
    IsExistMainWeapon = false;
    MainWeapon.Reset();

    // A body scale of 1 or less never shrinks an actor.
    const float bodyScale = BodyScale();
    transform()->SetLocalScale(bodyScale > 1 ? initLocalScale * bodyScale : initLocalScale);

    if (_info && _info->Info) StatsInfo = _info->Info->Clone();
    if (SoulInfo && StatsInfo) AgentUtils::ApplySoulToStats(*StatsInfo, Exp, *SoulInfo);
    if (AgentController* controller = Controller()) controller->Init();
    if (MountInfo && StatsInfo) AgentUtils::ApplyMountToStats(*StatsInfo, Exp, *MountInfo);

    ReleaseFx(freezeFX);
    ReleaseFx(invincibleFX);
    FillAnchors(false);

    if (_info) {
        AttackMaxRadius = _info->AttackRadius;
        AttackInterval = _info->AttackCD;
    }

    const GameWorld* world = GameWorld::Instance();
    const bool isPlayer = IsPlayer();
    if (world && world->Hyper) {
        speedFactor = isPlayer ? world->Hyper->PlayerPxSpeed : world->Hyper->EnemySpeed;
        healthFactor = isPlayer ? 1 : world->Hyper->EnemyHealth;
    } else {
        speedFactor = 1;
        healthFactor = 1;
    }
    InitHealthAndAttack(customData);
    Health = MaxHealth();

    AgentAIState = ::AgentAIState::Idle;
    ToState(::AgentState::Spawn);

    ResetRadiusChecks();
    ActorBuffManager->AttachDefaultBuff();
    if (_info) {
        for (int triggerId : _info->TriggerIds) AddEventTrigger(triggerId);
    }

    IsDroppingOff = false;
    IsDeathThorough = false;
    isDiedSent = false;
    IsAttacking = false;
    IsBlockFire = false;
    IsStandAttack = false;

    if (AgentController* controller = Controller()) controller->ToBattle();

    if (!isPlayer) {
        const bool hasSpawnAnim = _info && _info->Animations.contains("Spawn");
        PlayAnim(hasSpawnAnim ? std::string("Spawn") : GetCurrentWalkAnim(), 0);
    }

    InitStealthMaterials();
    StartFadeIn();
    UpdateStealth(0);

    const Agent* player = GameWorld::CurrentPlayer.Get();
    if (!engine::IsAlive(player)) player = nullptr;
    if (_info && _info->SyncPlayerData && player) StatsInfo = player->StatsInfo;
    if (_info && _info->SyncPlayerSkill && player) {
        if (mainWeaponId == -1) MainWeaponId = player->MainWeaponId;
        // The troop climbs to the hero's levels one step at a time.
        for (const auto* list : {&player->slotWeapons, &player->slotEquips}) {
            for (const std::shared_ptr<EquipInfo>& record : *list) {
                for (int step = 0; record && step < record->level; ++step) EquipWeapon(record->ID, false);
            }
        }
    }
    if (_info) {
        for (int weaponId : _info->WeaponIds) EquipEnemyWeapon(weaponId);
    }
    DropSpareWeapons();

    if (IsBoss()) EventDispatcher::TriggerEvent(Texts::EventUpdateBossHpProgress, Health / MaxHealth());

    if (_info && _info->FindTargetType == ::FindTargetType::MaxDamage) {
        DamageByAgentDict.emplace();
    } else {
        DamageByAgentDict.reset();
    }
    startTime = GameWorld::GameTime;
    if (IsFriend() && !IsPlayer()) {
        SpawnEventSystem::Check(SurvivalCompleteType::SpawnFriend, ClassId(), 1, QuestsOperator::Add);
    }
    PlayFx("Spawn");
}

void Agent::InitHealthAndAttack(const AgentCustomData& customData) {
    // The hero's maximum health and attack are computed when read.
    if (IsPlayer() || !_info) return;
    const float hp = static_cast<float>(_info->HP());
    const float atk = static_cast<float>(_info->Attack);
    GameWorld* world = GameWorld::Instance();

    if (customData.IsValid) {
        const ::BigMapInfo* map = world ? world->BigMapInfo.get() : nullptr;
        if (map && map->Category != MapCategory::Defense) {
            float attackFactor = 1;
            float healthLevelFactor = 1;
            AgentUtils::CalcMapLevelGrowFactor(attackFactor, healthLevelFactor, CurrentMapLevelSource(world));
            cacheMaxHealth = Floor(healthLevelFactor * customData.HPPower * hp);
            attack = Floor(attackFactor * customData.AttackPower * atk);
        } else {
            cacheMaxHealth = Floor(customData.HPPower * hp);
            attack = Floor(customData.AttackPower * atk);
        }
        return;
    }

    if (IsFriend()) {
        const Agent* player = GameWorld::CurrentPlayer.Get();
        if (engine::IsAlive(player)) {
            cacheMaxHealth = player->MaxHealth();
            attack = player->Attack();
        }
        return;
    }

    // An actor without its own stat block grows from the troop's.
    static const ::StatsInfo noStats{};
    const ::StatsInfo& stats = StatsInfo ? *StatsInfo : noStats;
    AgentUtils::EnemyWaveSource wave = AgentUtils::CurrentEnemyWave();
    wave.HealthFactor = healthFactor;
    const AgentUtils::EnemyGrowth growth =
        AgentUtils::CalculateEnemyGrowth(*_info, stats, wave, CurrentMapLevelSource(world));
    cacheMaxHealth = growth.MaxHealth;
    attack = static_cast<float>(growth.Attack);
}

void Agent::PrepareAsleep(const TroopInfo& troop) {
    if (!foundAnchors_.kept) foundAnchors_.kept = std::make_unique<FoundAnchors>();
    EPDic.reserve(anchorInfos.empty() ? kSoughtAnchors.size() : anchorInfos.size());
    EADict.reserve(kEffectAnchors);
    // The first life makes one, the second another (the first's is still the last life's then).
    if (!spareBuffManager_) spareBuffManager_ = std::make_shared<::ActorBuffManager>();
    if (!preparedBuffManager_) preparedBuffManager_ = std::make_shared<::ActorBuffManager>();
    const std::size_t armed = troop.WeaponIds.size();
    weapons.reserve(armed);
    slotWeapons.reserve(armed);
    spareWeapons_.reserve(armed);
    if (spareWeapons_.empty()) PrepareWeapons(troop);
    // The controller's names and the move type the actor writes itself; a spawn's play and a
    // death's each queue a crossfade's two notices.
    if (engine::Animator* found = GetComponentInChildren<engine::Animator>(true)) {
        found->Reserve(AgentController::kAnimatorParameters + 1, 2);
    }
    if (AgentController* controller = GetComponent<AgentController>()) controller->PrepareAsleep();
    // Its first life makes its movement handle new in place, and files it in a kept entry.
    if (!MoveAgent) MoveAgent = std::make_shared<::MoveAgent>();
    Agents::KeepSpareEntry();
}

void Agent::FillAnchors(bool avatar) {
    engine::Transform* self = transform();
    AnchorRefill anchors(EPDic);
    // Never null: a missing anchor falls back to the actor itself.
    engine::Transform* feet = self;
    engine::Transform* body = self;
    engine::Transform* top = self;
    engine::Transform* back = self;
    if (anchorInfos.empty()) {
        static constexpr const std::array<std::string_view, 9>& names = kSoughtAnchors;
        static constexpr SoughtNames<names.size()> sought(names);
        if (!foundAnchors_.kept) foundAnchors_.kept = std::make_unique<FoundAnchors>();
        FoundAnchors& kept = *foundAnchors_.kept;
        static_assert(names.size() == decltype(kept.found){}.size());
        // A pooled body's tree and names are most often as its last life left them.
        if (!AnchorsStand(kept, self)) {
            std::array<engine::Transform*, names.size()> walked{};
            std::size_t missing = names.size();
            FindChildrenRecursive(self, sought, walked, missing);
            KeepAnchors(kept, self, walked);
        }
        std::array<engine::Transform*, names.size()> found = kept.found;
        if (found[0]) feet = found[0];
        if (found[1]) body = found[1];
        if (found[2]) top = found[2];
        back = found[3] ? found[3] : (avatar ? self : body);
        found[0] = feet;
        found[1] = body;
        found[2] = top;
        found[3] = back;
        if (!anchors.SetSameNames(names, found)) {
            for (std::size_t i = 0; i < names.size(); ++i) anchors.Set(names[i], found[i]);
        }
    } else {
        for (const AnchorInfo& info : anchorInfos) {
            if (info.transform) anchors.Set(info.name, info.transform.Get());
        }
        const auto entry = [&](std::string_view name) {
            engine::Transform* anchor = anchors.Get(name);
            return anchor ? anchor : self;
        };
        feet = entry("ef_00");
        body = entry("ef_01");
        top = entry("ef_02");
        engine::Transform* named = anchors.Get("ef_03");
        back = named ? named : (avatar ? self : body);
    }
    // No skeleton describes a head bone yet, so the head is the top anchor.
    WriteEffectAnchors(EADict, feet, body, top, back);

    if (_info && _info->IsFlying) {
        if (const AgentController* controller = Controller()) {
            anchors.Set("wp_foot_r", controller->FootR.Get());
            anchors.Set("wp_foot_l", controller->FootL.Get());
        }
    }
    BodyAnchor = body;
    TopAnchor = top;
}

void Agent::SimpleInit(std::shared_ptr<const TroopInfo> info, const std::vector<int>& showTriggerIds) {
    frameWake_.Wake();
    _info = std::move(info);
    if (_info && _info->Info) StatsInfo = _info->Info->Clone();
    IsAvatarShow = true;
    ClearEventTriggers();
    SummonsAgents.clear();
    MasterAgent.Reset();

    engine::Transform* self = transform();
    if (!FindChildRecursive(self, "wp_s")) {
        if (engine::Transform* right = FindChildRecursive(self, "wp_r")) {
            engine::GameObject* socket = engine::GameObject::Create("wp_s", right->parent());
            socket->transform()->SetLocalPositionAndRotation(right->localPosition(), right->localRotation());
            socket->transform()->SetLocalScale(right->localScale());
        }
    }
    FillAnchors(true);
    if (_info) SpawnStateEffects(_info->SpawnEffectPaths);
    for (int triggerId : showTriggerIds) AddEventTrigger(triggerId);
}

void Agent::OnEnable() {
    BatchPool<Agent>::Register(this);
    frameWake_.Wake();
    Register<Agent>();
    Agents::Register(this);
    // A display avatar's weapons and show triggers come with the screens' avatar set-up.
}

void Agent::OnDisable() {
    BatchPool<Agent>::Unregister(this);
    UnRegister<Agent>();
    Agents::Unregister(this);
    if (IsAvatarShow) ClearEventTriggers();
}

void Agent::OnDestroy() {
    if (!isDiedSent) {
        isDiedSent = true;
        if (GameWorld* world = GameWorld::Instance()) world->OnAgentDied(this, true);
        // Weapon objects go with their own set-ups.
        weapons.clear();
        ReleaseMount();
        if (useToolInstances) {
            for (auto& [type, model] : *useToolInstances) AgentUtils::destroy(model.Get(), 0);
            useToolInstances.reset();
        }
    }
    // Parked weapons stand outside the body and would outlive it.
    DropSpareWeapons();
    ClearEventTriggers();
    // A controller that outlives this component asks for an owner from now on (and finds none).
    if (AgentController* controller = agentController.Get()) controller->SetOwnerFeetHere(0);
    feetTold_ = 0;
}

void Agent::ForceDestroy() {
    if (!isDiedSent) {
        isDiedSent = true;
        ToState(::AgentState::Died);
        ToState(::AgentAIState::Died);
        StopWeapons();
        ResetRadiusChecks();
        if (GameWorld* world = GameWorld::Instance()) world->OnAgentDied(this, true);
    }
    UnequipWeapons(true);
    CleanBuffs();
    ReleaseMount();
    GamePoolManager::instance.Despawn(gameObject(), 0, true);
}

void Agent::DoDestroy() {
    UnequipWeapons(true);
    CleanBuffs();
    ReleaseMount();
    ReleaseFx(shadowFX);
    if (Agent* master = MasterAgent.Get(); engine::IsAlive(master)) {
        std::erase(master->SummonsAgents, engine::Ref<Agent>(this));
    }
    MasterAgent.Reset();
    if (engine::IsAlive(gameObject())) {
        if (isDieToThin) transform()->SetLocalScale(engine::Vector3::one);
        GamePoolManager::instance.Despawn(gameObject(), 0, true);
    }
}

void Agent::UpdateLife() {
    if (!IsAliving() || Life <= 0) return;
    if (GameWorld::GameTime - startTime <= Life) return;
    if (_info && _info->DoDieOnForceDestroy) {
        ForceDead();
    } else {
        ForceDestroy();
    }
}

void Agent::ExitBattle() {
    if (reliveRoutine) StopRoutine(reliveRoutine);
    reliveRoutine = {};
}

void Agent::ResetWeaponsAndEquips() { UnequipWeapons(); }
