// Actors entering and leaving the battle: the hero's spawn, every other actor's spawn, the registries,
// the death reports, the map's units, and the few presentation services the actors call.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/object/Object.h"
#include "engine/platform/Resources.h"
#include "engine/pool/SpawnPool.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/MountController.h"
#include "game/battle/flow/BattleReserve.h"
#include "game/battle/flow/Cam_Follow.h"
#include "game/battle/flow/BattleConditions.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/battle/movement/AgentController.h"
#include "game/battle/movement/AgentManager.h"
#include "game/battle/movement/Unit.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/battle/spawn/SurvivalSpawner.h"
#include "game/core/BatchBehaviourManager.h"
#include "game/core/BattleContext.h"
#include "game/core/GameEventManager.h"
#include "game/core/GamePoolManager.h"
#include "game/core/GameTaskDispatcher.h"
#include "game/core/Saturating.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/roles/SkinSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"

namespace {

// Actors kept as avatars are pooled under "Avatars/" and their resource name; others by their path,
// read in place. `built` holds a name that has to be made.
std::string_view TemplateName(const TroopInfo& troop, std::string& built) {
    // The returned view points into either troop.Prefab or `built`, so both must outlive its use.
    const std::string_view prefab = troop.Prefab;
    const std::size_t slash = prefab.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view{} : prefab.substr(0, slash + 1);
    // A path such as "Monsters/Wolf" is returned whole. A bare "Wolf", or one inside the avatar
    // folder, goes on to be built from the avatar path and the resource name.
    if (!folder.empty() && folder != Texts::AvatarPath) return prefab;
    const std::string_view file = slash == std::string_view::npos ? prefab : prefab.substr(slash + 1);
    built = Texts::AvatarPath + AgentUtils::GetAgentResourceName(troop.Id, file);
    return built;
}

// Null both when the troop table is not loaded and when it has no such id; the callers treat the
// two alike.
std::shared_ptr<const TroopInfo> FindTroop(int id) {
    if (!GameDataManager::TroopInfoDic) return nullptr;
    const auto found = GameDataManager::TroopInfoDic->find(id);
    return found == GameDataManager::TroopInfoDic->end() ? nullptr : found->second;
}

// The actor of the troop's template, taken from the pool; none, with the error logged, when the
// template does not exist or carries no actor.
Agent* SpawnTroopTemplate(const TroopInfo& troop, engine::Vector3 position, engine::Quaternion rotation) {
    // Declared here because `name` may view it down to the error message.
    std::string built;
    const std::string_view name = TemplateName(troop, built);
    engine::Transform* spawned = GamePoolManager::instance.SpawnIfExists(name, position, rotation, false);
    Agent* agent = spawned ? spawned->GetComponent<Agent>() : nullptr;
    if (!agent) {
        // A body without an actor goes back to the pool instead of staying in the scene with no
        // owner.
        if (spawned) GamePoolManager::instance.Despawn(spawned, 0, true);
        engine::Debug::LogError("Spawn Actor " + std::string(name) + " not exist!");
    }
    return agent;
}

// Register and OnAgentDied share this test, so an actor is looked for at its death in the same
// groups it was filed in at its spawn.
bool HasTroopGroup(TroopType type) { return type != TroopType::None && type != TroopType::Normal; }

// The transform of the hero's mount controller while it rides; none on foot.
engine::Transform* RiddenMount(const Agent& hero) {
    ::MountController* mount = hero.MountController().Get();
    return engine::IsAlive(mount) ? mount->transform() : nullptr;
}

// d = base x factor + additional, truncated; a blessing or halo factor adds at least its minimum.
int PanelValue(float base, float factor, int additional, float blessing, int blessingMin) {
    // Base 100, factor 1.5 and additional 20 give 170. A blessing of 0.25 adds 42 (42.5
    // truncated), making 212; with a minimum of 50 it adds 50, making 220. The additional part is
    // not multiplied by the factor, but the blessing does build on it.
    const int d = SaturatingCast<int>(base * factor + static_cast<float>(additional));
    if (blessing <= 0) return d;
    return SaturatingAdd(d, std::max(blessingMin, SaturatingCast<int>(blessing * static_cast<float>(d))));
}

}  // namespace

// ---- Spawning ----

Agent* GameWorld::AddAgentToWorld(int actorId, engine::Vector3 position, engine::Quaternion rotation, int groupId,
                                  EnemyGrade grade, bool isExtra, int masterUniqueId, int uniqueId,
                                  AgentCustomData customData) {
    const std::shared_ptr<const TroopInfo> troop = FindTroop(actorId);
    if (!troop) {
        engine::Debug::LogError("Spawn Actor " + std::to_string(actorId) + " has no troop record");
        return nullptr;
    }

    // The world may be absent: the actor is then spawned at the position as given and enters no
    // registry, though it still joins the crowd and raises the spawn event.
    GameWorld* world = Instance();
    if (world && world->MapGenerator) {
        const bool hopeless = MenuContext::IsPresent() && MenuContext::Category() == MapCategory::Hopeless;
        position = hopeless ? world->MapGenerator->ClampToVaildPosition(position, troop->BodyRadius)
                            : world->MapGenerator->ToVaildPosition(position, troop->BodyRadius);
    }
    // Added after the map has corrected the position, so the flight height comes on top of the
    // corrected y.
    position.y += troop->FlightHeight;
    // With no turn about any axis the yaw read back is exactly 0: the common unturned spawn skips it.
    static const engine::Quaternion unturned = engine::Quaternion::Euler(0, 0, 0);
    // Of a real turn only the yaw survives, so an actor asked for with pitch 30 and yaw 90 stands
    // upright facing 90.
    rotation = rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f
                   ? unturned
                   : engine::Quaternion::Euler(0, rotation.eulerAngles().y, 0);

    Agent* agent = SpawnTroopTemplate(*troop, position, rotation);
    if (!agent) return nullptr;
    // Set before the body is activated and initialised, so both steps already run with the right
    // grade.
    agent->EnemyGrade = grade;
    agent->gameObject()->SetActive(true);
    // An id below 1 leaves the actor the one it has. A given id must be set before Register, which
    // files the actor under it.
    if (uniqueId >= 1) agent->SetUniqueId(uniqueId);
    agent->Init(troop, groupId, -1, -1, nullptr, nullptr, customData, nullptr);
    // Must come before Register, which picks the registry by this flag.
    agent->IsExtraAgent = isExtra;
    // OnAgentDied uses this id to find and lower the master's count of summons.
    agent->MasterUniqueId = masterUniqueId;

    // The spawn event comes last, so its handlers find the actor already in the registries and in
    // the crowd.
    if (world) world->Register(*agent);
    if (AgentManager* crowd = AgentManager::Instance()) crowd->AddAgent(agent);
    SpawnEventSystem::OnActorSpawned(agent);
    return agent;
}

void battlereserve::Template(std::string_view name, int count,
                             const std::function<void(engine::GameObject&)>& prepare) {
    // Without the pool nothing is made ahead and the call has no effect.
    if (engine::SpawnPool* pool = engine::SpawnPool::Find(GamePoolManager::instance.poolName)) {
        pool->Reserve(name, count, prepare);
    }
}

void battlereserve::Troop(int actorId, int count) {
    const std::shared_ptr<const TroopInfo> troop = FindTroop(actorId);
    // Turning away counts of 0 and below also protects the cast further down, where a negative
    // number would become a huge size.
    if (!troop || count <= 0) return;
    std::string built;
    // Each body made ahead starts its fade-in and its weapons' attack loops at its first spawn: their
    // frames are made here too and dropped together, so that they wait in the routines' store.
    std::vector<engine::Routine> routines;
    // The callback refers to locals of this method, so it is valid only while the reservation
    // runs.
    battlereserve::Template(TemplateName(*troop, built), count, [&](engine::GameObject& body) {
        Agent* agent = body.GetComponent<Agent>();
        if (!agent) return;
        agent->PrepareAsleep(*troop);
        agent->MakeLifeRoutines(routines);
    });
    // And their entries in the actors' batch, filed as they come to life.
    if (BatchBehaviourManager* batches = BatchBehaviourManager::Instance()) batches->Reserve<Agent>(static_cast<std::size_t>(count));
}

void GameWorld::Register(Agent& agent) {
    // Extra actors are sorted out first: an extra enemy, even a boss, enters neither the enemy nor
    // the boss registry. OnAgentDied chooses by the same order, so a change here has to be matched
    // there.
    if (agent.IsExtraAgent) {
        extraAgentEnemies[agent.UniqueId] = &agent;
    } else if (agent.IsEnemy()) {
        currentAgentEnemies[agent.UniqueId] = &agent;
        // A boss is filed twice, among the enemies and among the bosses, and has to leave both.
        if (agent.IsBoss()) currentAgentBoss[agent.UniqueId] = &agent;
    } else if (agent.IsFriend()) {
        currentAgentFriends[agent.UniqueId] = &agent;
    }
    // Independent of the registries above: extra actors and friends join their troop's group too.
    if (HasTroopGroup(agent.TroopType())) currentTroopGroupDic[static_cast<int>(agent.TroopType())].emplace_back(&agent);
}

Agent* GameWorld::SpawnPlayer(int actorId, engine::Vector3 position, engine::Quaternion rotation, bool useSkin) {
    // The former hero goes first and the reference is cleared, so a spawn that fails below leaves
    // the battle without a hero rather than with a dying one.
    if (Agent* old = CurrentPlayer.Get(); engine::IsAlive(old)) engine::Object::Destroy(old->gameObject());
    CurrentPlayer.Reset();

    std::shared_ptr<const TroopInfo> troop = FindTroop(actorId);
    // An unknown id falls back to the default troop; only when that is missing too does the spawn
    // fail.
    if (!troop) troop = FindTroop(StaticDatas::DefaultTroopId);
    if (!troop) {
        engine::Debug::LogError("The hero " + std::to_string(actorId) + " has no troop record, nor has the default troop " +
                                std::to_string(StaticDatas::DefaultTroopId));
        return nullptr;
    }
    // The shipped resources carry the hero as its troop's template.
    Agent* hero = SpawnTroopTemplate(*troop, position, rotation);
    if (!hero) return nullptr;
    hero->gameObject()->SetActive(true);
    hero->gameObject()->tag = "Player";
    // Set before the hero is dressed and initialised, so code that runs in those steps and asks
    // the world for the hero finds this one.
    CurrentPlayer = hero;

    const std::vector<SkinSystem::PartSlotInfo> parts =
        useSkin ? SkinSystem::GetActorUsedParts(actorId) : std::vector<SkinSystem::PartSlotInfo>{};
    // Without a skin a null list is passed, not an empty one. The renderers are cached after this
    // call, so that the cache is taken from the dressed body.
    SkinSystem::UpdateAvatar(hero->gameObject(), actorId, useSkin ? &parts : nullptr, true, true);
    hero->UpdateCacheRenderers(true);

    const bool hopeless = MenuContext::IsPresent() && MenuContext::Category() == MapCategory::Hopeless;
    hero->SetHopelessMode(hopeless);
    // Keeps x and z of the requested spawn point; the height is fixed at -1 whatever the point's
    // own y is.
    if (hopeless) hero->HopelessPos = engine::Vector3(position.x, -1, position.z);

    hero->GroupId = AgentUtils::GroupPlayerId;
    if (!CurrentSoulInfo) engine::Debug::LogWarning("SpawnPlayer without a soul: the hero has no main weapon");
    // A missing soul is no reason to stop: the spawn goes on with weapon 0 after the warning.
    const int mainWeapon = CurrentSoulInfo ? CurrentSoulInfo->addEvolvedWeapon : 0;
    const std::shared_ptr<EquipInfo> mount = GameDataManager::GetMountInfo(UserData::SelectedMountId, 0);
    // The mount record is lent as a raw pointer, null when there is none; the local shared pointer
    // holds it through the call.
    hero->Init(troop, AgentUtils::GroupPlayerId, mainWeapon, CurrentMainEquipId, nullptr, mount.get(), {}, nullptr);

    // Follows Init, whose stats the talents are applied to. Empty entries and talents of level 0
    // or below are passed over.
    if (GameDataManager::TalentInfos && hero->StatsInfo) {
        for (const std::shared_ptr<EquipInfo>& talent : *GameDataManager::TalentInfos) {
            if (talent && talent->level > 0) AgentUtils::ApplyToStats(*hero->StatsInfo, true, *talent, 0);
        }
    }
    hero->HurtInvincibleDuration =
        hopeless ? StaticDatas::PlayerHurtInvincibleHopelessDuration : StaticDatas::PlayerHurtInvincibleDuration;
    // Filled up after the talents have gone into the stats, so a maximum they raise is reached in
    // full.
    hero->Health = hero->MaxHealth();

    // Chosen after Init has received the mount, as the hero may ride by now. The camera then
    // follows the mount, while the map below keeps to the hero's own transform.
    if (Cam_Follow* follow = CameraBase ? CameraBase->GetComponent<Cam_Follow>() : nullptr) {
        engine::Transform* mounted = RiddenMount(*hero);
        follow->target = mounted ? mounted : hero->transform();
    }
    // The ground is laid round the hero from now on.
    if (MapGenerator) MapGenerator->Player = hero->transform();

    // These three reports come at the end, when the hero, its stats and the camera are set up. The
    // spawn conditions are checked last, so whatever they set off meets a complete hero.
    SurvivalQuestsManager::OnBattleEvent(SurvivalCompleteType::DefaultWeapon, hero->MainWeaponId, 1, QuestsOperator::Add,
                                         true);
    if (links.OnPlayerEnter) links.OnPlayerEnter();
    SpawnEventSystem::Check(SurvivalCompleteType::SpawnPlayer, -1, 1, QuestsOperator::Add);
    return hero;
}

// ---- Influences and the panel's power ----

void GameWorld::ResetInfluenceRecords() {
    // Both fillers below begin with this reset. It matters most for the defense one, which does
    // not write the blessing, aura and talent records: values from an earlier filling would
    // otherwise still count in the panel.
    BlessingProperty = {};
    AuraProperty = {};
    ActorInfoProperty = {};
    EquipProperty = {};
    TalentProperty = {};
    ActorEquipBuffDic.clear();
    EquipBuffDic.clear();
}

// Takes the role and the equipment from its arguments instead of the player's current selection.
// Blessing, aura and talents stay blank, so they add nothing to the panel values afterwards.
void GameWorld::InitInfluenceDefenseData(int roleId, int roleStar, int roleLevel,
                                         const std::map<int, EquipDynamicData>& equipped) {
    ResetInfluenceRecords();
    TroopSystem::InitPlayerActorInfluenceDefenseData(ActorInfoProperty, roleId, ActorEquipBuffDic, roleStar, roleLevel);
    TroopSystem::InitPlayerEquipInfluenceDefenseData(EquipProperty, EquipBuffDic, equipped);
}

void GameWorld::InitInfluenceData() {
    ResetInfluenceRecords();
    // Read once, so the aura and the actor records are made for the same troop.
    const int troopId = TroopSystem::UsingSelectedTroopId();
    TroopSystem::InitBlessingInfluenceData(BlessingProperty);
    TroopSystem::InitAuraInfluenceData(AuraProperty, troopId);
    TroopSystem::InitPlayerActorInfluenceData(ActorInfoProperty, troopId, ActorEquipBuffDic);
    TroopSystem::InitPlayerTalentInfluenceData(TalentProperty);
    TroopSystem::InitPlayerEquipInfluenceData(EquipProperty, EquipBuffDic);
}

// Applies the records made by InitInfluenceData or InitInfluenceDefenseData, so one of these has
// to run first. Without a living hero that has stats this part is skipped.
void GameWorld::ApplyBuffPropertyToPlayerStats() {
    Agent* hero = CurrentPlayer.Get();
    if (engine::IsAlive(hero) && hero->StatsInfo) {
        AgentUtils::AddTalentPropertyToStats(*hero->StatsInfo, TalentProperty);
        for (const EquipInfluenceData* data : {&EquipProperty, &ActorInfoProperty, &BlessingProperty, &AuraProperty}) {
            AgentUtils::AddEquipPropertyToStats(*hero->StatsInfo, *data);
        }
    }
    // Worked out from the records and the troop, not from the hero's stats, so it is refreshed
    // even when there is no hero.
    CurrentPanelAttack = GetCurrentPanelAttack();
}

// Gathers the ids of all records into local lists and hands them over afterwards, so nothing the
// actor does on receiving one can disturb the records being read. Duplicates are kept: an id named
// by two records is handed over twice.
void GameWorld::InitActorAndEquipTriggers(Agent* agent, const EquipInfluenceData& actor, const EquipInfluenceData& equip,
                                          const EquipInfluenceData& blessing, const EquipInfluenceData& halo,
                                          const std::unordered_map<int, std::vector<EquipInfluenceData>>& actorBuffs,
                                          const std::unordered_map<int, std::vector<EquipInfluenceData>>& equipBuffs) {
    if (!engine::IsAlive(agent)) return;
    std::vector<int> triggers;
    std::vector<int> buffs;
    std::vector<int> passable;
    const auto take = [&](const EquipInfluenceData& data) {
        triggers.insert(triggers.end(), data.EventTriggers.begin(), data.EventTriggers.end());
        buffs.insert(buffs.end(), data.AttachBuffIds.begin(), data.AttachBuffIds.end());
        passable.insert(passable.end(), data.AddCanAddToOtherBuffIds.begin(), data.AddCanAddToOtherBuffIds.end());
    };
    for (const EquipInfluenceData* data : {&actor, &equip, &blessing, &halo}) take(*data);
    for (const auto* map : {&equipBuffs, &actorBuffs}) {
        for (const auto& [id, list] : *map) {
            for (const EquipInfluenceData& data : list) take(data);
        }
    }
    // The triggers are in place before the first buff is attached. An actor without a buff manager
    // still gets its triggers but none of the buffs.
    for (int id : triggers) agent->AddEventTrigger(id);
    if (::ActorBuffManager* manager = agent->BuffManager()) {
        for (int id : buffs) manager->AttachBuffToActor(id, agent);
        for (int id : passable) manager->AddCanAddToOtherBuff(id);
    }
}

// Computes attack from the influence records and the selected troop, and gives 0 when that troop
// has no record.
int GameWorld::GetCurrentPanelAttack() const {
    const std::shared_ptr<const TroopInfo> troop = FindTroop(TroopSystem::SelectedTroopId());
    if (!troop) return 0;
    const int core = TroopSystem::GetTroopCoreAttack(troop.get());
    // Scales what the equipment gives, flat value and factor alike, and nothing else. A talent
    // factor of 0.5 makes k 1.5: equipment attack 200 counts as 300, and with a core of 100 the
    // base is 400. An equipment factor of 0.5 counts as 0.75, so the total factor is 1.75 and the
    // result 700 before additions and blessing.
    const float k = TalentProperty.EquipPropertyFactor + 1;
    const float base = k * static_cast<float>(EquipProperty.Attack) +
                       static_cast<float>(core + TalentProperty.DefaultAttack + ActorInfoProperty.Attack) +
                       static_cast<float>(ArtifactProperty.Attack);
    const float factor = 1 + TalentProperty.DefaultAttackPercent + k * EquipProperty.AttackFactor +
                         ActorInfoProperty.AttackFactor + ArtifactProperty.AttackFactor;
    // Blessing and aura are summed before the call, so the guaranteed minimum is granted once and
    // not for each of them.
    return PanelValue(base, factor, ActorInfoProperty.AdditionalAttack,
                      BlessingProperty.AttackFactor + AuraProperty.AttackFactor, StaticDatas::BlessingAttackMinValue);
}

// Built like the attack value, term by term, with the health fields and the health minimum; a
// change to one formula usually belongs in the other as well.
int GameWorld::GetCurrentPanelHp() const {
    const std::shared_ptr<const TroopInfo> troop = FindTroop(TroopSystem::SelectedTroopId());
    if (!troop) return 0;
    const int core = TroopSystem::GetTroopCoreHp(troop.get());
    const float k = TalentProperty.EquipPropertyFactor + 1;
    const float base = k * static_cast<float>(EquipProperty.Hp) +
                       static_cast<float>(core + TalentProperty.DefaultHp + ActorInfoProperty.Hp) +
                       static_cast<float>(ArtifactProperty.Hp);
    const float factor = 1 + TalentProperty.DefaultHpPercent + k * EquipProperty.HpFactor + ActorInfoProperty.HpFactor +
                         ArtifactProperty.HpFactor;
    return PanelValue(base, factor, ActorInfoProperty.AdditionalHp, BlessingProperty.HpFactor + AuraProperty.HpFactor,
                      StaticDatas::BlessingHpMinValue);
}

// ---- Deaths ----

void GameWorld::OnAgentDied(Agent* actor, bool fromDestroy) {
    // Outside of play a death changes nothing here: no count, no registry and no event.
    if (!playStarted || !engine::IsAlive(actor)) return;
    if (actor->IsPlayer()) ++PlayerDeathCount;
    const bool enemy = actor->GroupId == AgentUtils::GroupEnemyId;
    if (enemy) {
        // Elite is tested before boss, so an actor that is both counts as KillElite, while the
        // boss block below still runs for it.
        const SurvivalCompleteType kind = actor->IsElite()  ? SurvivalCompleteType::KillElite
                                          : actor->IsBoss() ? SurvivalCompleteType::KillBoss
                                                            : SurvivalCompleteType::Kill;
        if (actor->IsBoss()) {
            SurvivalQuestsManager::OnBattleEvent(SurvivalCompleteType::BossTotalKill, 0, 1, QuestsOperator::Add, true);
            SurvivalQuestsManager::OnQuestActivityBattlePass(SurvivalCompleteType::BossTotalKill, 1, QuestsOperator::Add);
        }
        // Conditions count an enemy removed by destruction too. The level's kill number and the
        // battle record below take deaths in play alone.
        BattleConditions::Count(kind, -1, 1, QuestsOperator::Add);
        if (!fromDestroy) {
            ++LevelKillEnemyCount;
            if (BattleRecord) BattleRecord->UpdateEnemyDied();
        }
    }

    if (const auto summons = currentAgentGroupDic.find(actor->MasterUniqueId); summons != currentAgentGroupDic.end()) {
        // A master's entry goes with its last summon: a count of 3 drops to 2 and stays, a count
        // of 1 reaches 0 and is erased.
        if (--summons->second <= 0) currentAgentGroupDic.erase(summons);
    }
    if (HasTroopGroup(actor->TroopType())) {
        const auto group = currentTroopGroupDic.find(static_cast<int>(actor->TroopType()));
        if (group != currentTroopGroupDic.end()) {
            std::vector<engine::Ref<Agent>>& list = group->second;
            // The list is searched by reference to the actor, and one entry at most is removed,
            // since Register adds one per spawn.
            const auto at = std::find(list.begin(), list.end(), engine::Ref<Agent>(actor));
            if (at != list.end()) list.erase(at);
        }
    }

    // Out of the registries it was filed in at its spawn.
    if (actor->IsExtraAgent || actor->IsEnemy()) {
        (actor->IsExtraAgent ? extraAgentEnemies : currentAgentEnemies).erase(actor->UniqueId);
        // Erasing an id that is not there does nothing, so an extra boss, which was not filed
        // among the bosses, needs no test of its own.
        if (actor->IsBoss()) currentAgentBoss.erase(actor->UniqueId);
        // Drops come from enemies and extra actors that die in play, are not bosses and are not
        // dropping off. They are graded Elite or Normal, whatever other grade the actor carries.
        if (!fromDestroy && !actor->IsDroppingOff && !actor->IsBoss() && DropEnemyProp) {
            DropEnemyProp(actor->FeetPosition(), actor->IsElite() ? EnemyGrade::Elite : EnemyGrade::Normal);
        }
    } else {
        // The hero passes here as well; the erase simply finds nothing if it was not filed.
        currentAgentFriends.erase(actor->UniqueId);
    }

    // The spawn events and the spawner are told after the registries have let the actor go, so a
    // count they take no longer includes it. The actor is marked thoroughly dead once both have
    // handled it.
    SpawnEventSystem::OnActorDied(actor, fromDestroy);
    if (SurvivalSpawner* spawner = agentSpawner.Get()) spawner->OnActorDied(actor, fromDestroy);
    actor->IsDeathThorough = true;
    GameEventManager::TriggerEvent(GameEvents::UpdateBattleInfo);
}

// ---- Map units ----

void GameWorld::OnUnitSpawned(Unit* unit) {
    // The report is queued, and by the time it runs the unit or the world may be gone. Both are
    // therefore held as references that can be asked whether their object still lives, not as raw
    // pointers.
    engine::Ref<Unit> woke(unit);
    engine::Ref<GameWorld> self(this);
    Game::Utils::GameTaskDispatcher::AddTask([woke, self] {
        Unit* live = woke.Get();
        // A unit that fell asleep or was destroyed while the task waited is not reported.
        if (!self || !engine::IsAlive(live) || !live->IsAliving()) return;
        if (SurvivalSpawner* spawner = self->agentSpawner.Get()) spawner->OnUnitSpawned(live);
    });
}

// Passed on at once, unlike the spawn. A unit that leaves before its queued task runs can thus be
// reported as despawned without having been reported as spawned.
void GameWorld::OnUnitDespawned(Unit* unit) {
    if (SurvivalSpawner* spawner = agentSpawner.Get()) spawner->OnUnitDespawned(unit);
}

// ---- Presentation ----

engine::GameObject* GameWorld::SpawnEffect(const std::string& path, engine::Vector3 position,
                                           engine::Quaternion rotation, float life) {
    // Pool templates are looked up by bare file name: "Effects/Hit.Big.prefab" becomes "Hit.Big",
    // as only the last dot cuts. Two paths with the same file name therefore share one template.
    if (path.empty()) return nullptr;
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    if (GamePoolManager::instance.IsTemplateExists(name)) {
        engine::Transform* spawned = GamePoolManager::instance.Spawn(name, position, rotation, true);
        if (!spawned) return nullptr;
        // A life of 0 or less sets no end; the effect then stays until the caller hands it to
        // DestroyEffect.
        if (life > 0) GamePoolManager::instance.Despawn(spawned, life, true);
        return spawned->gameObject();
    }
    // Not known to the pool, so the template is loaded by its full path. If loading yields
    // nothing, the overload below returns null.
    return SpawnEffect(engine::Resources::LoadTemplate(path), position, rotation, life);
}

engine::GameObject* GameWorld::SpawnEffect(engine::GameObject* prefab, engine::Vector3 position,
                                           engine::Quaternion rotation, float life) {
    if (!engine::IsAlive(prefab)) return nullptr;
    engine::Transform* spawned = GamePoolManager::instance.Spawn(prefab, position, rotation, true);
    if (!spawned) return nullptr;
    if (life > 0) GamePoolManager::instance.Despawn(spawned, life, true);
    return spawned->gameObject();
}

void GameWorld::DestroyEffect(engine::GameObject* effect) {
    // Null or already destroyed effects are ignored, so a caller may pass a pointer it got from a
    // failed SpawnEffect.
    if (engine::IsAlive(effect)) GamePoolManager::instance.Despawn(effect, 0, true);
}

// Writes viewPos even when the result is false, so a caller can still use it for a point off the
// screen.
bool GameWorld::IsInView(engine::Vector3 worldPos, engine::Vector3& viewPos) {
    engine::Camera* camera = MainCamera();
    if (!camera) {
        viewPos = engine::Vector3::zero;
        return false;
    }
    viewPos = camera->WorldToViewportPoint(worldPos);
    // Behind the camera the projection comes out mirrored, so both axes are turned back: x 0.2
    // becomes 0.8.
    if (viewPos.z < 0) {
        viewPos.x = 1 - viewPos.x;
        viewPos.y = 1 - viewPos.y;
    }
    const engine::Transform* eye = camera->transform();
    // Needed beside the range test, because a point behind the camera can also land between 0 and
    // 1.
    const bool ahead = engine::Vector3::Dot(worldPos - eye->position(), eye->forward()) > 0;
    return ahead && viewPos.x >= 0 && viewPos.x <= 1 && viewPos.y >= 0 && viewPos.y <= 1;
}

// Unlike the overload above, it clamps the point to the screen's edges, while the result is judged
// on the unclamped one. A point ahead at x 1.3 gives viewPos.x 1 and false.
bool GameWorld::IsInView(engine::Vector3 worldPos, engine::Vector2& viewPos) {
    engine::Camera* camera = MainCamera();
    if (!camera) {
        viewPos = engine::Vector2(0, 0);
        return false;
    }
    const engine::Vector3 point = camera->WorldToViewportPoint(worldPos);
    const engine::Transform* eye = camera->transform();
    const bool ahead = engine::Vector3::Dot(worldPos - eye->position(), eye->forward()) > 0;
    // Behind the camera x changes its sign before the clamp: 0.3 ends at 0, and -0.4 at 0.4. The y
    // value is clamped as it is.
    const float sign = point.z >= 0 ? 1.0f : -1.0f;
    viewPos = engine::Vector2(engine::Mathf::Clamp01(point.x * sign), engine::Mathf::Clamp01(point.y));
    return ahead && point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
}

engine::Vector3 GameWorld::GetTargetPosition(engine::Vector3 origin) const {
    Agent* hero = CurrentPlayer.Get();
    // With no living hero the caller gets its own origin back, which amounts to a target at no
    // distance.
    return engine::IsAlive(hero) ? hero->FeetPosition() : origin;
}

// ---- Weapon agents ----

Agent* GameWorld::SpawnWeaponAgent(int agentId, engine::Vector3 position, engine::Quaternion rotation, int groupId) {
    // The stats come from the troop the player is using, while agentId merely picks the avatar
    // template. The body is instantiated directly and does not come from the pool.
    const std::shared_ptr<const TroopInfo> troop = FindTroop(TroopSystem::UsingSelectedTroopId());
    const std::string path = std::string(Texts::AvatarPath) + std::to_string(agentId);
    engine::GameObject* prefab = engine::Resources::LoadTemplate(path);
    engine::GameObject* made = prefab ? engine::Object::Instantiate(prefab, position, rotation) : nullptr;
    Agent* agent = made ? made->GetComponent<Agent>() : nullptr;
    // The troop is checked after the body was made, so a body may exist on this failing path and
    // has to be destroyed.
    if (!troop || !agent) {
        engine::Debug::LogError("Spawn weapon agent " + path + (troop ? " not exist!" : " has no troop record"));
        if (made) engine::Object::Destroy(made);
        return nullptr;
    }
    agent->GroupId = AgentUtils::GroupPlayerId;
    agent->Init(troop, groupId, -1, -1, nullptr, nullptr, AgentCustomData{}, nullptr);
    GameHelper::SetLayer(made, GameHelper::GhostLayer, true);
    // Filed under agentId, the key GetWeaponAgentById searches by. Register is not called, so the
    // agent joins no troop group, and no spawn event is raised for it.
    currentAgentFriends[agentId] = agent;
    if (AgentManager* crowd = AgentManager::Instance()) crowd->AddAgent(agent);
    agent->AgentId = agentId;
    return agent;
}

Agent* GameWorld::GetWeaponAgentById(int id) const {
    if (const auto found = currentAgentFriends.find(id); found != currentAgentFriends.end()) {
        // An entry whose actor is gone does not end the search; the hero is still compared by its
        // AgentId.
        if (Agent* agent = found->second.Get()) return agent;
    }
    Agent* hero = CurrentPlayer.Get();
    return engine::IsAlive(hero) && hero->AgentId == id ? hero : nullptr;
}

// Gives the position of the actor that the agent with this id follows, not of the agent itself: if
// agent 7 follows 3, asking for 7 returns where 3 was last. When either is missing, or the
// followed one has no controller, the hero's last position serves, and zero without a hero.
engine::Vector3 GameWorld::GetWeaponAgentPosition(int id) const {
    const Agent* agent = GetWeaponAgentById(id);
    const Agent* followed = agent ? GetWeaponAgentById(agent->FollowAgentId) : nullptr;
    if (followed && followed->Controller()) return followed->Controller()->LastPosition;
    const Agent* hero = CurrentPlayer.Get();
    return engine::IsAlive(hero) && hero->Controller() ? hero->Controller()->LastPosition : engine::Vector3::zero;
}
