// Entering, starting, finishing and leaving a battle.

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Runtime.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Resources.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/BuffData.h"
#include "game/battle/flow/Cam_Follow.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/flow/SurvivalPropBase.h"
#include "game/core/BatchPool.h"
#include "game/battle/flow/InBattleAchievementSystem.h"
#include "game/battle/flow/ScenePointHandler.h"
#include "game/battle/flow/Shrink.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/battle/spawn/SurvivalSpawner.h"
#include "game/core/BatchBehaviourManager.h"
#include "game/core/BattleContext.h"
#include "game/core/BattleManager.h"
#include "game/core/DamageNumbers.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameDeadTaskDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/core/GamePoolManager.h"
#include "game/core/GameTaskDispatcher.h"
#include "engine/routine/Waits.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/startup/GameLauncher.h"

namespace {

constexpr const char* kGroundFolder = "Ground/Prefabs/";

// The map's own camera path wins; the category decides only the fallback. CheckMap and
// PlaySurvival both go through here, so the rig that was checked is the rig that gets built.
std::string CameraPath(const BigMapInfo& map, MapCategory category) {
    if (!map.SceneCameraPath.empty()) return map.SceneCameraPath;
    return category == MapCategory::Hopeless ? "ScenePrefabs/SceneCameraHopeless" : "ScenePrefabs/SceneCamera";
}

// The default share of a tile that is safe, by the tile's aspect.
engine::Vector3 DefaultSafeArea(engine::Vector3 size) {
    // A tile with no depth counts as square instead of dividing by zero. A 40 by 20 tile has ratio
    // 2 and gets {0.5, 0, 0.2}; a 20 by 40 tile has ratio 0.5 and gets the mirrored {0.2, 0, 0.5}.
    // Both limits are strict, so exactly 1.5 or 0.75 takes the even share in the last line.
    const float ratio = size.z != 0 ? size.x / size.z : 1.0f;
    if (ratio > 1.5f) return {0.5f, 0, 0.2f};
    if (ratio < 0.75f) return {0.2f, 0, 0.5f};
    return {0.25f, 0, 0.25f};
}

// May return null, so callers test the result before using it.
Game::Core::BattleManager* Manager() { return Game::Core::BattleManager::Current(); }

}  // namespace

// Compares the spawn count, zeroed by ResetBattleCounters, with the rows that LoadSpawnInfos
// supplied. With no spawn table loaded there are 0 rows, and the level counts as finished at once.
bool GameWorld::IsLevelSpawnFinsihed() const {
    const int rows = GameDataManager::SpawnInfos ? static_cast<int>(GameDataManager::SpawnInfos->size()) : 0;
    return LevelSpawnCount >= rows;
}

// Needs both the player's choice and the right to speed up. The setter below stores only the
// choice, so switching it on without the right still reads back as false here.
bool GameWorld::UsingQuicklyBattle() { return UserData::UsingQuicklyBattle && UserData::HasSpeedUpRight; }
void GameWorld::SetUsingQuicklyBattle(bool on) { UserData::UsingQuicklyBattle = on; }
// Aim is automatic except in the Hopeless category, where the player's own setting decides.
// Without a menu context the first test already answers true, so the category is not asked for.
bool GameWorld::IsAUTOAim() {
    return !MenuContext::IsPresent() || MenuContext::Category() != MapCategory::Hopeless ||
           UserData::IsAUTOAimInHopeless;
}

// Only stores what the coming battle needs; nothing is built here. The battle id is used when
// StartBattle initialises the record. A null role record overwrites the current one here, while
// PlaySurvival keeps the current one when it is given null.
void GameWorld::NewPlay(std::shared_ptr<EquipInfo> soulInfo, int mainEquipId, std::string battleId,
                        std::shared_ptr<PlayerRoleData> playerRoleData) {
    CurrentPlayerRoleData = std::move(playerRoleData);
    CurrentSoulInfo = std::move(soulInfo);
    CurrentMainEquipId = mainEquipId;
    BattleId = std::move(battleId);
}

// Returns an empty string when the map can be played, otherwise the reason for the log. It tests
// the first ground template, the one PlaySurvival lays, and loads templates without instantiating
// anything, so a refusal leaves nothing to undo.
std::string GameWorld::CheckMap(const ::BigMapInfo& map, MapCategory category) {
    const std::string name = "Map " + std::to_string(map.Id);
    if (map.ScenePrefabs.empty() || map.ScenePrefabs.front().empty()) return name + " names no ground template";
    const std::string camera = CameraPath(map, category);
    if (!engine::Resources::LoadTemplate(camera)) return name + ": camera rig \"" + camera + "\" does not load";
    const std::string ground = kGroundFolder + map.ScenePrefabs.front();
    if (!engine::Resources::LoadTemplate(ground)) return name + ": ground template \"" + ground + "\" does not load";
    return {};
}

// Builds the battle in dependency order: map record, camera, ground, spawn rows, anchors, hero,
// then the enemy spawner that needs the hero. Returns false if the map is refused. StartBattle
// later relies on the map, hero and buff tables set up here. The unnamed bool is not used.
bool GameWorld::PlaySurvival(std::shared_ptr<::BigMapInfo> map, std::optional<MapHyper> hyper, bool,
                             std::shared_ptr<PlayerRoleData> playerRoleData, std::optional<DefenseLevelState> levelState) {
    if (playerRoleData) CurrentPlayerRoleData = std::move(playerRoleData);
    CurrentLevelState = std::move(levelState);
    const MapCategory category = MenuContext::Category();
    // A refused map builds nothing and leaves the menu where it was.
    if (!map) {
        engine::Debug::LogError("PlaySurvival without a map record");
        return false;
    }
    if (const std::string fault = CheckMap(*map, category); !fault.empty()) {
        engine::Debug::LogError("PlaySurvival refused: " + fault);
        MenuContext::ChangeState(GameState::Ready);
        return false;
    }

    MenuContext::ChangeState(GameState::Playing);
    // Arms StopBattle again. It returns early while this flag is set, so without the reset the new
    // battle could not be stopped.
    battleStopped = false;
    // Must be set before EnsureAnchor runs, because that reads the anchor path from this member.
    BigMapInfo = map;
    Hyper = std::move(hyper);
    // Paired with the manager's OnDestroy call at the end of OnExitBattle.
    if (auto* manager = Manager()) manager->OnStart();
    GameTime = 0;
    ReliveTimes = 0;
    UsedSuperSkills.clear();
    OutOfViewPosList.clear();
    SpawnEventSystem::Init(*map);
    InBattleAchievementSystem::Init();
    InitInfluenceData();
    ArtifactProperty = {};
    SkillProperty = {};

    // A rig that still exists is reused. When a new one is made, the camera reference is dropped
    // too, so it cannot keep pointing into the previous rig.
    if (!CameraBase) {
        CameraBase = engine::Object::Instantiate(engine::Resources::LoadTemplate(CameraPath(*map, category)));
        _mainCamera.Reset();
    }
    // The rig follows the hero whether or not its template carries the follower.
    if (CameraBase) CameraBase->GetOrAddComponent<Cam_Follow>();

    engine::GameObject* ground = engine::Resources::LoadTemplate(kGroundFolder + map->ScenePrefabs.front());
    // A map a battle left behind goes before the new one is laid.
    if (MapGenerator) engine::Object::Destroy(MapGenerator->gameObject());
    engine::GameObject* mapObject = engine::GameObject::Create("Map");
    ::MapGenerator* generator = mapObject->GetComponent<::MapGenerator>();
    if (!generator) generator = mapObject->AddComponent<::MapGenerator>();
    // Written back so that later battles on the map see it as configured.
    if (map->SafeArea == engine::Vector3::zero) map->SafeArea = DefaultSafeArea(map->SceneSize);
    // Half the scene size is passed along with the full size: a 40 by 20 map passes 20 by 10. The
    // last argument turns the record's negative flag around, so caching is on unless the map opts
    // out.
    generator->Init(map->SceneSize, map->SafeArea, map->SceneSize * 0.5f, 0, map->TileDropCount, {ground},
                    !map->IsNotCacheMap);
    MapGenerator = generator;

    // Supplies the rows that IsLevelSpawnFinsihed counts against.
    GameDataManager::LoadSpawnInfos(*map);
    MarkDeadZones();

    if (category == MapCategory::WorldBoss) {
        // Cleared before the anchor is looked up, so a map without an anchor ends with an empty
        // table instead of the points of an earlier battle.
        AnchorPointDicById.clear();
        if (engine::GameObject* anchor = EnsureAnchor()) {
            for (const engine::Ref<engine::Transform>& point : anchor->GetComponent<ScenePointHandler>()->Data.Points) {
                if (!point) continue;
                // Points whose names are not numbers are skipped; a later number replaces an earlier one.
                int number = 0;
                const std::string& name = point->gameObject()->name;
                // The whole name has to be a number that fits an int. "12" is stored under 12;
                // "12a" parses but stops before the end, and " 7" fails because from_chars does
                // not skip spaces. Overflow reports an error as well, and no exception is thrown.
                const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
                if (error == std::errc() && end == name.data() + name.size()) AnchorPointDicById[number] = point;
            }
        }
    } else if (category == MapCategory::Hopeless) {
        // Both references are dropped first, so a map without an anchor does not keep the line of
        // an earlier battle.
        DefensiveLine.Reset();
        DefensiveLineCollider.Reset();
        if (engine::GameObject* anchor = EnsureAnchor()) {
            // The handler needs no null test, because EnsureAnchor adds one when the object has
            // none.
            DefensiveLine = anchor->GetComponent<ScenePointHandler>()->Data.DefensiveLine;
            if (DefensiveLine) DefensiveLineCollider = DefensiveLine->GetComponent<engine::BoxCollider>();
        }
    }

    SurvivalQuestsManager::OnEnterBattle();
    SurvivalQuestsManager::OnBattleEvent(SurvivalCompleteType::Map, map->Id, 1, QuestsOperator::Add, true);
    // The map level travels as the amount here, where the Map event above counts a plain 1.
    SurvivalQuestsManager::OnBattleEvent(SurvivalCompleteType::Hard, map->Id, MenuContext::MapLevel(),
                                         QuestsOperator::Add, true);
    if (BatchBehaviourManager* batch = BatchBehaviourManager::Instance()) batch->Reset();

    // The hero may be null, which is why the later steps test it before dereferencing it.
    Agent* hero = SpawnPlayer(TroopSystem::UsingSelectedTroopId(), map->SpawnPoint,
                              engine::Quaternion::Euler(0, map->SpawnRotation, 0), true);
    // The two buff tables passed here are the ones StartBattle merges into AllEquipBuffDic.
    InitActorAndEquipTriggers(hero, ActorInfoProperty, EquipProperty, BlessingProperty, AuraProperty, ActorEquipBuffDic,
                              EquipBuffDic);
    // Replaces any manager left from an earlier battle; OnExitBattle releases it.
    playerUpdateManager.emplace();
    if (hero) generator->Player = hero->transform();

    // OnExitBattle normally removes the spawner. This covers a battle begun while an old one still
    // exists, so that two spawners do not run side by side.
    if (spawnerObject) engine::Object::Destroy(spawnerObject.Get());
    spawnerObject.Reset();
    agentSpawner.Reset();
    spawnerObject = engine::GameObject::Create("EnemySpawner");
    agentSpawner = spawnerObject->AddComponent<SurvivalSpawner>();
    agentSpawner->Init(hero, map, CurrentLevelState);
    // These calls make room ahead of play, so they belong before ReserveLiveForMadeScripts below.
    // The skill choice hook is optional and is skipped when nobody has set it.
    KeepCountRoom();
    KeepRewardRoom();
    if (links.KeepSkillChoiceRoom) links.KeepSkillChoiceRoom();

    BattleDuration = 0;
    PlayingTime = 0;
    playStarted = true;

    // Has to come before PrepareHeroWeapons, which is handed the list filled here.
    CollectUnlockedEquipIds(hero);
    if (hero) hero->PrepareHeroWeapons(UnlockedEquipIds);
    // After everything the battle makes ahead, which may all be awake at its peaks.
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->ReserveLiveForMadeScripts();
    // A hero who enters with experience may already be due a level, so the check is scheduled
    // instead of waiting for the next gain.
    if (hero && hero->Exp > 0) StartRoutine(DelayedLevelCheck(engine::Ref<Agent>(hero)));

    SetBattleTimeScale(UsingQuicklyBattle() ? StaticDatas::QuicklyBattleTimeScale : 1.0f);
    SetTimeScaleToBattleTimeScale();
    // Starts an empty record and drops the previous battle's. StartBattle initialises it with the
    // battle id.
    BattleRecord.emplace();
    UseSpeedUpCount = 0;
    return true;
}

// The reference is taken by value, so it lives in the coroutine across the wait. The hero may be
// destroyed in that time, hence the test after resuming.
engine::Routine GameWorld::DelayedLevelCheck(engine::Ref<Agent> hero) {
    co_await engine::WaitForSeconds(0.1f);
    if (hero) hero->CheckLevelUp(0);
}

// Returns the scene's anchor object, reusing one that still exists. Null means the map names no
// anchor or its template does not load. Any object returned carries a ScenePointHandler, and the
// callers depend on that.
engine::GameObject* GameWorld::EnsureAnchor() {
    if (!AnchorInfo) {
        engine::GameObject* prefab =
            BigMapInfo->SceneAnchorPath.empty() ? nullptr : engine::Resources::LoadTemplate(BigMapInfo->SceneAnchorPath);
        if (!prefab) return nullptr;
        AnchorInfo = engine::Object::Instantiate(prefab, engine::Vector3::zero, engine::Quaternion::identity);
    }
    // Applied to a reused anchor as well, so one that was moved returns to the origin.
    AnchorInfo->transform()->SetPosition(engine::Vector3::zero);
    ScenePointHandler* handler = AnchorInfo->GetComponent<ScenePointHandler>();
    // Templates from files carry no point data: it is built from the object's children.
    if (!handler) {
        handler = AnchorInfo->AddComponent<ScenePointHandler>();
        handler->ResetPointData();
    }
    return AnchorInfo.Get();
}

// The set rejects duplicates while the vector keeps the order in which ids were first added. The
// two must be cleared together, or an id could be refused although it is missing from the list.
void GameWorld::AddUnlockedEquipId(int id) {
    if (unlockedEquipIdSet.insert(id).second) UnlockedEquipIds.push_back(id);
}

// Works in two passes. General equipment is taken unless it is locked or bound to some actor; then
// the hero's own bound skills are added back, without a lock test. If 5 is locked, 8 is bound to
// this hero and 9 to another, a table of 4, 5, 8 and 9 yields 4 and then 8. SuperGame lifts the
// lock, so 5 would join as well.
void GameWorld::CollectUnlockedEquipIds(const Agent* hero) {
    UnlockedEquipIds.clear();
    unlockedEquipIdSet.clear();
    const std::vector<int> locked = GameDataManager::GetLockedSkills(UserData::PassedBigMapIndex);
    // A named empty list gives the reference below something that outlives the statement when no
    // actor has bound skills.
    const std::vector<int> none;
    const std::vector<int>& bound = GameDataManager::AllActorBindedSkillIds ? *GameDataManager::AllActorBindedSkillIds : none;
    const auto contains = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    if (const auto& equips = GameDataManager::EquipInfoDict()) {
        for (const auto& [id, record] : *equips) {
            if (contains(locked, id) && !GameDataManager::SuperGame) continue;
            if (contains(bound, id)) continue;
            AddUnlockedEquipId(id);
        }
    }
    // The spawned hero's own record decides; the selected troop stands in when there is no hero or
    // no record.
    const int troopId = hero && hero->Info() ? hero->Info()->Id : TroopSystem::UsingSelectedTroopId();
    if (const std::vector<int>* skills = GameDataManager::GetActorBindedSkills(troopId)) {
        for (int id : *skills) AddUnlockedEquipId(id);
    }
}

// Warms the pool with one entry for every known prop and troop. The values are not read; the
// entries exist just to make the pool obtain its memory before play.
void GameWorld::KeepCountRoom() {
    // Entries of maps of the same kind on the same pool, held at once: they go back to its free list
    // when the maps go, and the counts' own tables grow as they always did.
    std::pmr::unordered_map<int, int> picks(&registryPool.pool);
    // Both maps must be alive together. With 200 props and 50 troops the pool then has to supply
    // 250 entries; filled one after the other, the second map could reuse the first one's entries
    // and leave room for only 200.
    std::pmr::unordered_map<int, int> kills(&registryPool.pool);
    if (GameDataManager::PropInfoDict) {
        for (const auto& [id, row] : *GameDataManager::PropInfoDict) picks.try_emplace(id, 0);
    }
    if (GameDataManager::TroopInfoDic) {
        for (const auto& [id, row] : *GameDataManager::TroopInfoDic) kills.try_emplace(id, 0);
    }
}

// Called first by StartBattle, so anything counted or requested before that is discarded. Totals
// and their per-id tables are cleared together, because FinishBattleQuest uses the totals to
// decide whether the tables are reported.
void GameWorld::ResetBattleCounters() {
    LevelKillEnemyCount = LevelSpawnCount = LevelRewardCoinCount = PlayerDeathCount = 0;
    LevelDropEquipCount = LevelDropMaterialCount = ADRefreshRewardTimes = RefreshRewardTimes = 0;
    ImmuneDeadTimes = TotalKillCount = TotalPickCount = BossAtkGrowTimes = 0;
    TotalPlayerDamage = 0;
    lastPlayerAutoPickTime = 0;
    IsSuspended = IsGameOver = IsOpenAUTOLevelUpProp = isBossPartyDropped = IsActing = false;
    actingEndTime = 0;
    NeedToRelive = NeedToWin = NeedToLose = NeedToWorldBossWin = NeedToWorldBossLose = NeedToLevelUp = false;
    Chests.clear();
    KillCountDic.clear();
    PickCountDic.clear();
    GlobalCDTriggerTime.clear();
    GlobalCountPropDic.clear();
    GameHelper::GameFrameCount = 0;
}

// Repeated EquipWeapon calls for the same id raise its level, so the number of calls sets the
// starting level. The main weapon and the hero's bound skills get one call apiece, and other modes
// stop there.
void GameWorld::EquipStartWeapons(Agent& hero) {
    hero.EquipWeapon(hero.MainWeaponId, true);
    const int troopId = hero.Info() ? hero.Info()->Id : TroopSystem::UsingSelectedTroopId();
    if (const std::vector<int>* skills = GameDataManager::GetActorBindedSkills(troopId)) {
        for (int id : *skills) hero.EquipWeapon(id, true);
    }
    const MapCategory category = MenuContext::Category();
    if (category != MapCategory::WeaponTrial && category != MapCategory::BossParty && category != MapCategory::WorldBoss) {
        return;
    }
    // The trial modes play the main weapon and its parts at level 3.
    hero.EquipWeapon(hero.MainWeaponId, true);
    hero.EquipWeapon(hero.MainWeaponId, true);
    const std::shared_ptr<EquipInfo> main = GameDataManager::GetEquipInfo(hero.MainWeaponId);
    if (!main) return;
    // A weapon with a merge id has that single part raised by three calls; otherwise every listed
    // weapon id gets three. A list of two ids therefore means six calls.
    if (main->MergeEquipId >= 1) {
        for (int i = 0; i < 3; ++i) hero.EquipWeapon(main->MergeEquipId, true);
    } else if (main->WeaponIds) {
        for (int id : *main->WeaponIds) {
            for (int i = 0; i < 3; ++i) hero.EquipWeapon(id, true);
        }
    }
}

namespace {

// Depth-first walk over a node and its children. An inactive branch is still walked, but
// activeInHierarchy is false throughout it, so nothing there is marked. The test for an existing
// Shrink lets the walk be repeated without adding a second one.
void MarkDeadZonesBelow(engine::Transform* node) {
    engine::GameObject* object = node->gameObject();
    if (object->activeInHierarchy() && object->CompareTag("DeadZone") && !object->GetComponent<Shrink>()) {
        object->AddComponent<Shrink>();
    }
    for (int i = 0; i < node->childCount(); ++i) MarkDeadZonesBelow(node->GetChild(i));
}

}  // namespace

// Covers the loaded scenes as they are at this moment; objects that appear later are not marked by
// this pass. PlaySurvival therefore calls it after the map generator has been initialised.
void GameWorld::MarkDeadZones() {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (!scene) continue;
        for (engine::GameObject* root : scene->GetRootGameObjects()) MarkDeadZonesBelow(root->transform());
    }
}

// Follows equipment id to battle weapon id to soul record, and counts the equipment only if that
// record's evolved weapon is the hero's main weapon. Matching influences of 2 and 1 lead to three
// more EquipWeapon calls. AllEquipBuffDic has to be merged beforehand.
void GameWorld::AddDefaultSkillLevels(Agent& hero) {
    if (!GameDataManager::SoulInfoDict) return;
    for (const auto& [equipId, influences] : AllEquipBuffDic) {
        // The list may hold null entries, so they are tested before their id is read.
        const auto equip = std::find_if(EquipSystem::EquipInfos.begin(), EquipSystem::EquipInfos.end(),
                                        [id = equipId](const auto& info) { return info && info->Id == id; });
        if (equip == EquipSystem::EquipInfos.end()) continue;
        const auto soul = GameDataManager::SoulInfoDict->find((*equip)->BattleWeaponId);
        if (soul == GameDataManager::SoulInfoDict->end() || !soul->second) continue;
        const int evolved = soul->second->addEvolvedWeapon;
        // Zero or less means the soul has no evolved weapon. Rejecting it first also keeps it from
        // matching a hero whose main weapon id is 0.
        if (evolved <= 0 || evolved != hero.MainWeaponId) continue;
        for (const EquipInfluenceData& influence : influences) {
            for (int i = 0; i < influence.AddDefaultSkillLevel; ++i) hero.EquipWeapon(hero.MainWeaponId, true);
        }
    }
}

// Puts the battle built by PlaySurvival into motion. Counters are cleared first so that the
// weapons, rewards and events below act on fresh state, and the timer is resumed last.
void GameWorld::StartBattle() {
    ResetBattleCounters();
    // The queues run from their host objects' frames: made here when the battle has none yet.
    Game::Utils::GameTaskDispatcher::Instance();
    Game::Utils::GameDeadTaskDispatcher::Instance();
    Game::Utils::GameTaskDispatcher::Start();
    Game::Utils::GameDeadTaskDispatcher::Start();
    // Taken from the map record, with Main as the fallback. The switch further down asks the menu
    // context instead.
    const MapCategory mapCategory = BigMapInfo ? BigMapInfo->Category : MapCategory::Main;
    IsSkillChoiceADReward = mapCategory == MapCategory::Main || mapCategory == MapCategory::Challenge ||
                            mapCategory == MapCategory::Defense;
    LastEnemyHPWaveFactor = StaticDatas::EnemyHPWaveFactor;

    if (!BattleRecord) BattleRecord.emplace();
    BattleRecord->Init(BattleId, UsingQuicklyBattle());
    if (DamageNumbers* numbers = DamageNumbers::Instance()) numbers->StartUpdate();
    if (UsingQuicklyBattle()) {
        // A battle that begins at quick speed sees no switch during play, so the start itself is
        // recorded as a speed change and counted as one use.
        BattleRecord->ChangeBattleSpeed(true, CurrentWaveCount);
        ++UseSpeedUpCount;
    }

    Agent* hero = CurrentPlayer.Get();
    if (engine::IsAlive(hero)) EquipStartWeapons(*hero);

    // Assigning first discards the previous merge, so influences do not pile up from battle to
    // battle. The actor's entries are then appended: an id with two equipment influences and one
    // actor influence ends up with three.
    AllEquipBuffDic = EquipBuffDic;
    for (const auto& [id, list] : ActorEquipBuffDic) {
        auto& merged = AllEquipBuffDic[id];
        merged.insert(merged.end(), list.begin(), list.end());
    }
    if (engine::IsAlive(hero)) {
        AddDefaultSkillLevels(*hero);
        hero->InitUIEventTriggers();
    }
    IsBattleStarted = true;
    if (BigMapInfo && !BigMapInfo->InitialRewards.empty()) GrantGameRewards(BigMapInfo->InitialRewards, SkillGroup::Player);

    // Recomputed from zero at each start; rarities of 50, 30 and 20 would give 100.
    enemyTotalDropPropRarity = 0;
    for (int rarity : StaticDatas::EnemyDropPropRarities) enemyTotalDropPropRarity += rarity;
    ApplyBuffPropertyToPlayerStats();
    GameEventManager::TriggerEvent(GameEvents::BattleStart);

    const MapCategory category = MenuContext::Category();
    const bool superiority = TalentProperty.Superiority;
    switch (category) {
        case MapCategory::WeaponTrial:
        case MapCategory::BossParty: RemainShowSkillTimes = 3; break;
        case MapCategory::Expedition:
        case MapCategory::WorldBoss: RemainShowSkillTimes = superiority ? 4 : 3; break;
        default: RemainShowSkillTimes = superiority ? 1 : 0; break;
    }
    // The first showing is spent right here. A WorldBoss battle with Superiority starts at 4,
    // shows one and keeps 3; a default category without it starts at 0 and raises no event.
    if (RemainShowSkillTimes > 0) {
        --RemainShowSkillTimes;
        GameEventManager::TriggerEvent(GameEvents::ShowBattleRewardOnStart, SkillGroup::Player, std::vector<int>{},
                                       std::function<void(int)>{});
    }
    ResumeBattleTimer();
}

// The defense score has to be in the record before EndBattle produces the result. An empty score
// leaves the stored value untouched.
std::optional<std::string> GameWorld::BattleFinish() {
    if (!BattleRecord) BattleRecord.emplace();
    if (std::string score = SpawnEventSystem::OnBattleEnd(); !score.empty()) BattleRecord->DefenseScoreData = std::move(score);
    FinishBattleQuest();
    return BattleRecord->EndBattle();
}

// Reports kills and picks to the quests, then zeroes them, so a second call reports nothing. Ten
// kills of one troop and five of another send separate Kill and TotalKill events per troop, plus
// one battle pass event of 15. Picks have no battle pass event.
void GameWorld::FinishBattleQuest() {
    if (TotalKillCount > 0) {
        for (const auto& [id, kills] : KillCountDic) {
            SurvivalQuestsManager::OnBattleEvent(SurvivalCompleteType::Kill, id, kills, QuestsOperator::Add, true);
            SurvivalQuestsManager::OnBattleEvent(SurvivalCompleteType::TotalKill, id, kills, QuestsOperator::Add, true);
        }
        SurvivalQuestsManager::OnQuestActivityBattlePass(SurvivalCompleteType::Kill, TotalKillCount, QuestsOperator::Add);
    }
    TotalKillCount = 0;
    KillCountDic.clear();
    if (TotalPickCount > 0) {
        for (const auto& [id, picks] : PickCountDic) {
            SurvivalQuestsManager::OnBattleEvent(SurvivalCompleteType::Pick, id, picks, QuestsOperator::Add, true);
            SurvivalQuestsManager::OnBattleEvent(SurvivalCompleteType::TotalPick, id, picks, QuestsOperator::Add, true);
        }
    }
    TotalPickCount = 0;
    PickCountDic.clear();
}

// Ends the battle's rules and modifiers but leaves its objects in place; OnExitBattle removes
// those.
void GameWorld::StopBattle() {
    // Leaving runs it and so does the spawner's own exit when the battle was not completed; the second
    // call finds nothing to stop.
    if (battleStopped) return;
    battleStopped = true;
    GameEventManager::TriggerEvent(GameEvents::BattleStop);
    IsBattleStarted = false;
    MenuContext::ChangeState(GameState::Ready);
    InitInfluenceData();
    ArtifactProperty = {};
    SkillProperty = {};
    BuffData::ReleaseAll();
    if (DamageNumbers* numbers = DamageNumbers::Instance()) numbers->StopUpdate();
}

// Takes the battle apart while the objects it depends on still exist: effects before the manager
// shuts down, the spawner's own exit before its object is destroyed, and agents before the pools
// take back what was despawned.
void GameWorld::OnExitBattle() {
    SetTimeScaleToNormal();
    playStarted = false;
    GlobalCDTriggerTime.clear();
    GlobalCountPropDic.clear();

    Game::Core::BattleManager* manager = Manager();
    // Effects that are already inactive are not despawned again. Without a manager nothing is
    // despawned, but the list is emptied either way.
    for (const engine::Ref<engine::GameObject>& effect : SceneEffects) {
        if (effect && effect->activeSelf() && manager) manager->GameFxDespawner(effect.Get(), 0);
    }
    SceneEffects.clear();

    StopBattle();
    Agent* hero = CurrentPlayer.Get();
    if (engine::IsAlive(hero)) hero->ExitBattle();

    Game::Utils::GameTaskDispatcher::Stop();
    Game::Utils::GameDeadTaskDispatcher::Stop();
    BatchPool<SurvivalPropBase>::Clear();
    SurvivalPropBase::ClearCache();
    ReleaseBattleBullets();

    GameLauncher::GameResume();
    EventDispatcher::TriggerEvent(Texts::EventOnExitBattle);

    if (spawnerObject) {
        // This may call StopBattle again, which returns at once because the flag is already set.
        if (agentSpawner) agentSpawner->ExitBattle();
        engine::Object::Destroy(spawnerObject.Get());
    }
    spawnerObject.Reset();
    agentSpawner.Reset();

    // Tested a second time because the steps in between, event listeners included, may have
    // destroyed the hero.
    if (engine::IsAlive(hero)) engine::Object::Destroy(hero->gameObject());
    StopAllRoutines();
    if (MapGenerator) engine::Object::Destroy(MapGenerator->gameObject());
    MapGenerator.Reset();

    // Agent lists go through CleanupAgents, while the registries after them are simply emptied.
    // Entries left behind would refer to objects of a finished battle.
    AgentUtils::CleanupAgents(currentAgentEnemies);
    AgentUtils::CleanupAgents(currentAgentFriends);
    AgentUtils::CleanupAgents(extraAgentEnemies);
    currentUnitEnemies.clear();
    currentUnitDoors.clear();
    currentAgentBoss.clear();
    currentAgentGroupDic.clear();
    currentTroopGroupDic.clear();

    if (BatchBehaviourManager* batch = BatchBehaviourManager::Instance()) batch->Reset();
    // Comes after the effects were handed to this manager's despawner above.
    if (manager) manager->OnDestroy();
    GamePoolManager::instance.RecyleDespawnedObjects();

    SurvivalQuestsManager::OnExitBattle();
    playerUpdateManager.reset();
    SpawnEventSystem::Release();
    IsSuspended = false;
    // A defense result still pending belongs to this battle, not to the next one.
    NeedToDefenseWin = NeedToDefenseLose = false;
}
