#pragma once
// The battle controller: one persistent component, created at start-up and reused for every battle.
// Between battles it is idle; what it spawns for a battle lives from entering to leaving it.

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/battle/actor/AgentCustomData.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/BattleHero.h"
#include "game/battle/actor/EnemyGrade.h"
#include "game/battle/actor/EquipInfluenceData.h"
#include "game/battle/actor/SkillInfluenceData.h"
#include "game/battle/actor/TalentInfluenceData.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/DefenseLevelState.h"
#include "game/battle/spawn/MapHyper.h"
#include "game/battle/flow/GameBattleRecord.h"
#include "game/battle/flow/NodeRecycler.h"
#include "game/battle/movement/PlayerUpdateManager.h"
#include "game/core/BattleContext.h"
#include "game/data/EquipInfo.h"
#include "game/data/SkillGroup.h"
#include "game/battle/flow/SurvivalRewardInfo.h"
#include "game/meta/equipment/EquipDynamicData.h"
#include "game/data/PropInfo.h"
#include "game/data/MergeEvoData.h"

class Agent;
class IPropMaster;
class IViewTipItem;
class SurvivalPropBase;
struct SurvivalRewardInfo;
class Unit;
class MapGenerator;
class SurvivalSpawner;
namespace Game::Weapon {
class BulletEntity;
}

struct PlayerRoleData;

class GameWorld : public engine::MonoBehaviour {
public:
    // The one battle controller; nullptr before it is created and once it is gone.
    static GameWorld* Instance() {
        GameWorld* world = instance_.Get();
        return engine::IsAlive(world) ? world : nullptr;
    }

    // The world is frozen (a result, relive, chest or pause screen): no battle clock, no per-frame
    // update; the end-of-battle flags are still served.
    bool IsSuspended = false;

    // A battle has been entered and not yet left.
    bool playStarted = false;
    static bool IsInBattle() { return Instance() && Instance()->playStarted; }

    // ---- Entering, starting, finishing and leaving (GameWorld.Battle.cpp) ----
    // What the menu chose to play, before the map scene loads.
    // The defense mode passes the role it chose; the others none.
    void NewPlay(std::shared_ptr<EquipInfo> soulInfo, int mainEquipId, std::string battleId,
                 std::shared_ptr<PlayerRoleData> playerRoleData = nullptr);
    // Why the map record cannot be played, or empty: no ground template named, or the camera rig or
    // the ground template does not load.
    static std::string CheckMap(const ::BigMapInfo& bigMapInfo, MapCategory category);
    // Builds the battle around the loaded map scene. False, with the reason logged and nothing built,
    // for a map that CheckMap refuses.
    // The defense mode also passes the level state to continue, which the wave spawner restores.
    bool PlaySurvival(std::shared_ptr<::BigMapInfo> bigMapInfo, std::optional<MapHyper> hyper, bool isRestore = false,
                      std::shared_ptr<PlayerRoleData> playerRoleData = nullptr,
                      std::optional<DefenseLevelState> levelState = std::nullopt);
    // The battle panel starts the fight: the counters reset, the hero's weapons, the start event and
    // the start skill choices.
    void StartBattle();
    // A result screen opens: the quests hear the counts and the record closes into its summary.
    std::optional<std::string> BattleFinish();
    void FinishBattleQuest();
    void StopBattle();
    // The player leaves: everything the battle spawned, queued or scheduled is released.
    void OnExitBattle();

    // The inputs of the battle.
    std::shared_ptr<EquipInfo> CurrentSoulInfo;
    int CurrentMainEquipId = 0;
    std::string BattleId;
    // The defense mode's role and the level state it continues; none elsewhere.
    std::shared_ptr<PlayerRoleData> CurrentPlayerRoleData;
    std::optional<DefenseLevelState> CurrentLevelState;
    std::optional<GameBattleRecord> BattleRecord;
    std::optional<PlayerUpdateManager> playerUpdateManager;

    // ---- Scene objects of the battle ----
    engine::Ref<::MapGenerator> MapGenerator;
    engine::Ref<SurvivalSpawner> agentSpawner;
    engine::Ref<engine::GameObject> spawnerObject;
    // The marker template shown where a boss will appear; none shows no marker.
    engine::Ref<engine::GameObject> bossSpawnTips;
    std::vector<engine::Ref<engine::GameObject>> SceneEffects;
    // The map's anchor object (world-boss and hopeless maps), its numbered points and the hopeless
    // defensive line.
    engine::Ref<engine::GameObject> AnchorInfo;
    std::map<int, engine::Ref<engine::Transform>> AnchorPointDicById;
    engine::Ref<engine::Transform> DefensiveLine;
    engine::Ref<engine::BoxCollider> DefensiveLineCollider;

    // ---- Registries (GameWorld.Agents.cpp) ----
    // Every actor is filed under its UniqueId, friends too, so that a death takes out and a revival
    // puts back the very entry the spawn made. Their entries come from the world's own pool, so
    // deaths and revivals allocate nothing once a battle has reached its crowd.
    using AgentRegistry = AgentUtils::AgentRegistry;
    struct RegistryPool {
        RegistryPool() = default;
        // A copied world keeps pools of its own.
        RegistryPool(const RegistryPool&) {}
        RegistryPool& operator=(const RegistryPool&) { return *this; }
        NodeRecycler pool;
    };
    RegistryPool registryPool;
    AgentRegistry currentAgentEnemies{&registryPool.pool};
    AgentRegistry extraAgentEnemies{&registryPool.pool};
    AgentRegistry currentAgentBoss{&registryPool.pool};
    AgentRegistry currentAgentFriends{&registryPool.pool};
    std::map<int, engine::Ref<Unit>> currentUnitDoors;
    std::map<int, int> currentAgentGroupDic;
    // Actors by troop type, for the types other than none and normal.
    std::map<int, std::vector<engine::Ref<Agent>>> currentTroopGroupDic;
    // The hero's influence records for a new battle, each filled by the troop system.
    void InitInfluenceData();
    // The same for a defense battle's role and its equipped pieces (by equipment id); the blessing,
    // halo and talent records stay empty there.
    void InitInfluenceDefenseData(int roleId, int roleStar, int roleLevel, const std::map<int, EquipDynamicData>& equipped);
    // On the hero's stats: the talents', then the equipment's, troop's, blessings' and halo's records.
    void ApplyBuffPropertyToPlayerStats();
    // The hero's spawn at the map's start point: an unknown troop plays the default troop; none, with
    // an error, when neither can spawn. The camera follows the hero, or the mount it rides.
    Agent* SpawnPlayer(int actorId, engine::Vector3 position, engine::Quaternion rotation, bool useSkin = true);
    // Gives the agent the triggers and buffs of the four records and of both buff maps (equipment's,
    // then the actor's), in that order; repeats are applied as often as they occur.
    static void InitActorAndEquipTriggers(Agent* agent, const EquipInfluenceData& actor, const EquipInfluenceData& equip,
                                          const EquipInfluenceData& blessing, const EquipInfluenceData& halo,
                                          const std::unordered_map<int, std::vector<EquipInfluenceData>>& actorBuffs,
                                          const std::unordered_map<int, std::vector<EquipInfluenceData>>& equipBuffs);
    // The hero's power as the screens show it, from the selected troop and the influence records, in
    // single precision; 0 when the troop has no record.
    int GetCurrentPanelAttack() const;
    int GetCurrentPanelHp() const;

    // ---- Counters ----
    int LevelKillEnemyCount = 0;
    int LevelRewardCoinCount = 0;
    int TotalPickCount = 0;
    // Picks by prop row id; its entries come from the registries' pool, which has one ahead for
    // every prop row (see KeepCountRoom), so that a first pick of a kind allocates nothing.
    std::pmr::unordered_map<int, int> PickCountDic{&registryPool.pool};
    // Puts an entry for every prop row in the registries' pool, ahead of the battle's first picks,
    // and one for every troop row, ahead of its first kills.
    void KeepCountRoom();
    int ReliveTimes = 0;
    int BossAtkGrowTimes = 0;
    int RefreshRewardTimes = 0;
    int ADRefreshRewardTimes = 0;
    bool IsSkillChoiceADReward = false;
    int RemainShowSkillTimes = 0;
    bool IsOpenAUTOLevelUpProp = false;
    bool isBossPartyDropped = false;
    int enemyTotalDropPropRarity = 0;
    float lastPlayerAutoPickTime = 0;
    // Weapons and skills that may be offered in this battle; the set keeps the list free of repeats.
    std::vector<int> UnlockedEquipIds;
    std::unordered_set<int> unlockedEquipIdSet;
    std::vector<int> UsedSuperSkills;
    // Viewport points of off-screen enemies for the panel's fixed edge arrows; empty with each battle.
    std::vector<engine::Vector3> OutOfViewPosList;
    std::unordered_map<std::string, float> GlobalCDTriggerTime;
    std::unordered_map<std::string, std::vector<engine::Ref<SurvivalPropBase>>> GlobalCountPropDic;
    std::unordered_map<int, std::vector<EquipInfluenceData>> EquipBuffDic;
    std::unordered_map<int, std::vector<EquipInfluenceData>> ActorEquipBuffDic;
    std::unordered_map<int, std::vector<EquipInfluenceData>> AllEquipBuffDic;
    // Time the hero has been alive with the battle timer running.
    static inline float PlayingTime = 0;
    // Times double speed was on at a start or switched on.
    static inline int UseSpeedUpCount = 0;
    // Kept across battles.
    static inline bool IsAutoBattle = false;
    // The player's double-speed switch, honoured only with a month card or a speed-up ticket.
    static bool UsingQuicklyBattle();
    static void SetUsingQuicklyBattle(bool on);
    // The hero aims by itself, except on hopeless maps when the player turned it off there.
    static bool IsAUTOAim();
    // Every wave row of the battle's spawn table has been reached.
    bool IsLevelSpawnFinsihed() const;
    // The hero's stats level; 0 without a hero.
    static int LevelUserLevel();

    // ---- Clock and end-of-battle flags (GameWorld.Clock.cpp) ----
    bool IsBattleStarted = false;
    bool IsGameOver = false;
    float actingEndTime = 0;
    bool NeedToRelive = false;
    bool NeedToWin = false;
    bool NeedToLose = false;
    bool NeedToWorldBossWin = false;
    bool NeedToWorldBossLose = false;
    // Not reset by StartBattle; leaving the battle clears them.
    bool NeedToDefenseWin = false;
    bool NeedToDefenseLose = false;
    // Paused by a spawn action, or held by a prop (a portal) while it stands.
    bool IsBattleTimerPaused() const { return isBattleTimerPaused || battleTimerHolds > 0; }
    // The spawn actions' switch; resuming lets the timer go on only once no prop holds it.
    void PauseBattleTimer();
    void ResumeBattleTimer();
    // Each hold is let go once; the timer runs again when the last hold and the switch are off.
    void HoldBattleTimer();
    void ReleaseBattleTimer();
    void EnterActing(float duration);
    void UpdateActing();
    // Serves at most one pending flag: none during a cut-in or while a popup screen is open.
    void UpdateAfterActingCheck();
    bool IsShowingPopup() const;
    // The countdown text "mm分:ss秒" (translated units), or empty when not shown; handed to the panel.
    static std::string BattleTimerText(bool show, float time);
    void SetBattleTimer(bool show, float time, float progress);
    bool IsInfinityAmmo = false;
    float StartInfinityAmmoTime = 0;
    float InfinityAmmoDuration = 0;
    bool IsRapidReload = false;
    float StartRapidReloadTime = 0;
    float RapidReloadDuration = 0;
    bool IsFence = false;
    float StartFenceTime = 0;
    float FenceDuration = 0;
    void EnterInfinityAmmo(float duration);
    void EnterFence(float duration);
    engine::Vector3 BattleEulerAngles;
    engine::Vector3 TouchJoystickDir;
    engine::Vector3 CurrentShakeAngles;
    bool IsHoldFiring = false;
    bool IsPlayerCtrlAiming = false;
    // Back to scale 1 and the battle scale no longer applied.
    static void SetTimeScaleToNormal() {
        IsUsingBattleTimeScale = false;
        engine::Time::SetTimeScale(1.0f);
    }
    // While set, a new battle time scale goes to the engine at once.
    static inline bool IsUsingBattleTimeScale = true;
    static float BattleTimeScale() { return _battleTimeScale; }
    static void SetBattleTimeScale(float scale) {
        _battleTimeScale = scale;
        if (IsUsingBattleTimeScale) engine::Time::SetTimeScale(scale);
    }
    // Back to the battle's own scale (after a slow motion or a pause); 1 outside a battle.
    static void SetTimeScaleToBattleTimeScale() {
        IsUsingBattleTimeScale = IsInBattle();
        engine::Time::SetTimeScale(IsUsingBattleTimeScale ? _battleTimeScale : 1.0f);
    }

    // The summed influences of the battle, filled before it starts; artifacts and skills add to
    // theirs during it.
    EquipInfluenceData EquipProperty;
    EquipInfluenceData ActorInfoProperty;
    EquipInfluenceData BlessingProperty;
    EquipInfluenceData AuraProperty;
    EquipInfluenceData ArtifactProperty;
    TalentInfluenceData TalentProperty;
    SkillInfluenceData SkillProperty;

    // The map being played.
    std::shared_ptr<::BigMapInfo> BigMapInfo;
    // Waves so far.
    int CurrentWaveCount = 0;
    // The battle's current HP wave factor of enemy growth.
    float LastEnemyHPWaveFactor = 0;
    // The battle's hyper mode, when it has one.
    std::optional<MapHyper> Hyper;

    // The battle camera rig.
    engine::Ref<engine::GameObject> CameraBase;
    // The rig's distance multiplier; 1 when it has none (0 or less) or there is no rig.
    static float CameraDistanceMul();
    // The first camera of the rig, found on first use and kept; none without the rig.
    engine::Camera* MainCamera() {
        if (!_mainCamera && CameraBase) _mainCamera = CameraBase->GetComponentInChildren<engine::Camera>();
        return _mainCamera.Get();
    }
    // The hero's attack as the damage rules read it: GetCurrentPanelAttack, taken when the hero's
    // influences are applied to its stats.
    int CurrentPanelAttack = 0;
    // ---- Damage rules ----
    // Seconds of battle so far; a world boss's attack grows with it.
    float BattleDuration = 0;
    // Deadly hits the hero has survived in this battle.
    int ImmuneDeadTimes = 0;
    double TotalPlayerDamage = 0;
    bool IsWorldBossBattle() const { return BigMapInfo && BigMapInfo->Category == MapCategory::WorldBoss; }

    // ---- Actors (GameWorld.Agents.cpp) ----
    // The hero's actor, or none (the handle Agent::IsPlayer reads).
    static inline engine::Ref<Agent>& CurrentPlayer = BattleHero::handle;
    // The battle clock, seconds.
    static inline float GameTime = 0;
    int PlayerDeathCount = 0;
    // An avatar of the selected troop from "Avatars/<agentId>" on the ghost layer, filed as a friend
    // under its agent id; none (logged) when its template or troop is missing.
    Agent* SpawnWeaponAgent(int agentId, engine::Vector3 position, engine::Quaternion rotation, int groupId);
    // The friend filed under the id, else the hero when it has that agent id.
    Agent* GetWeaponAgentById(int id) const;
    // Where the agent's followed agent last stood, else where the hero did.
    engine::Vector3 GetWeaponAgentPosition(int id) const;
    // Has no effect.
    void OnAgentSpawned(Agent*) {}
    // Spawns the troop's template through the pool at the position raised by its flight height,
    // initialises it with the group, grade, ids and strength and returns it; nullptr with an error
    // when the troop or its template is missing. A uniqueId below 1 keeps the actor's own.
    static Agent* AddAgentToWorld(int actorId, engine::Vector3 position, engine::Quaternion rotation, int groupId,
                                  EnemyGrade grade, bool isExtra, int masterUniqueId, int uniqueId,
                                  AgentCustomData customData);
    // The death report of an actor: the kill conditions, the registries, the drop (not for a boss, nor
    // for one destroyed by force or dropping off) and the spawners; nothing before the battle has
    // started.
    void OnAgentDied(Agent* actor, bool fromDestroy);
    // A destroyable map unit woke or was reset: reported to the spawner from the main-thread task queue,
    // so after the update it woke in, and only while it is still alive.
    void OnUnitSpawned(Unit* unit);
    void OnUnitDespawned(Unit* unit);
    // An effect at the position from the pool (by the file name of its path, loaded on first use),
    // returned to the pool after `life` seconds when life > 0; none for an empty path or a template
    // that does not load.
    static engine::GameObject* SpawnEffect(const std::string& path, engine::Vector3 position,
                                           engine::Quaternion rotation, float life);
    static engine::GameObject* SpawnEffect(engine::GameObject* prefab, engine::Vector3 position,
                                           engine::Quaternion rotation, float life);
    // Returns the effect to its pool at once.
    static void DestroyEffect(engine::GameObject* effect);
    // The damage number of a hit, through the battle panel; nothing without one. Inline: every hit
    // shows one.
    void SpawnHitNumber(Agent*, engine::Vector3 hitPoint, int damage) {
        // The absolute value of the most negative int is not an int.
        const int shown = damage < -std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                     : (damage < 0 ? -damage : damage);
        if (links.HitTip.show) links.HitTip.show(links.HitTip.context, hitPoint, shown);
    }
    // Whether the point lies in front of the battle camera and inside its viewport; viewPos is the
    // viewport point, mirrored for a point behind the camera. False, and zero, without a camera.
    bool IsInView(engine::Vector3 worldPos, engine::Vector3& viewPos);
    // The same test on the unmirrored point; viewPos is x times the depth's sign and y, each clamped to
    // [0, 1]. False without a camera.
    bool IsInView(engine::Vector3 worldPos, engine::Vector2& viewPos);
    // Where anything aims at the hero: its feet.
    engine::Vector3 GetTargetPosition(engine::Vector3 origin) const;

    // What the battle asks of the screens above it, installed by the battle panel and the menu while
    // they live; each may be empty.
    struct Links {
        // A floating damage number at a world position, given its context. A plain call: every hit
        // makes one. Empty while zero, as the static links start out.
        struct HitTipHook {
            void (*show)(void* context, engine::Vector3 position, int number);
            void* context;
        } HitTip;
        // The panel is shown again and refreshes its pictures (the hero came back).
        std::function<void()> InitImage;
        // The panel's skill slots: slot type 0 the equipment, 1 the weapons.
        std::function<void(const std::vector<std::shared_ptr<EquipInfo>>&, int)> UpdatePlayerSlots;
        // The hero is in the battle: the menu hides its loading indicator.
        std::function<void()> OnPlayerEnter;
        // The map record the menu plays; its music is the battle's.
        std::function<std::shared_ptr<::BigMapInfo>()> CurrentBigMapInfo;
        // An off-screen position tip for the prop.
        std::function<void(IViewTipItem*)> ShowPropTip;
        // At most this many chests (each shown with a tip) may lie at once in the battle being set up.
        std::function<void(int)> ReserveChestTips;
        // The battle is being set up: the skill choice makes room for the longest offer it may show.
        std::function<void()> KeepSkillChoiceRoom;
    };
    static inline Links links;

    // ---- Bullets (GameWorld.Bullets.cpp) ----
    // Hooks for a bullet world of its own; they do nothing.
    static void AddBulletToECSWorld(const Game::Weapon::BulletEntity*) {}
    static void RemoveBulletFromECSWorld(const Game::Weapon::BulletEntity*) {}
    // The bullet part of leaving a battle: every live bullet ends at once and silently (its record
    // goes back to the pool), the instanced drawing forgets its groups and the kinds' prototypes are
    // dropped, so the next battle builds them and registers their groups again.
    static void ReleaseBattleBullets();

    // ---- Deaths, pick-ups and level-ups (GameWorld.Death.cpp) ----
    static bool IsRunning() { return IsInBattle(); }
    int TotalKillCount = 0;
    // Kills by troop record id.
    // Kills by troop row id; its entries come from the registries' pool as the pick counts' do.
    std::pmr::unordered_map<int, int> KillCountDic{&registryPool.pool};
    // Spawn steps of the battle reached so far; experience props grow with it.
    int LevelSpawnCount = 0;
    // The experience bar: the level index and the experience gathered towards the next level.
    int ExpLevel = 0;
    int SurplusExp = 0;
    int LevelDropEquipCount = 0;
    int LevelDropMaterialCount = 0;
    std::vector<PropInfo> Chests;
    // Asks the battle for the skill choice.
    bool NeedToLevelUp = false;
    // A cut-in is playing.
    bool IsActing = false;
    // The destructible units of the map by id.
    std::map<int, engine::Ref<Unit>> currentUnitEnemies;
    // ---- Revival (GameWorld.Death.cpp) ----
    // The hero comes back from the relive offer: one more revival, full health, the blast around it,
    // the battle runs on with its music.
    void ContinueSurviviaGame();
    // The hero comes back with that health: the panel, the menu state, the crowd and the revival blast.
    static void DoPlayerRelive(float health);
    // Revives the actor with that health: the hero by DoPlayerRelive, any other by DoOtherRelive.
    static void DoAgentRelive(Agent* actor, float health, bool isRemovedFromList);
    static void DoOtherRelive(Agent* actor, float health, bool isRemovedFromList);
    // The mirror of OnAgentDied; with isRemovedFromList the actor goes back into every registry its
    // death took it out of. Nothing before the battle has started.
    void OnAgentRelive(Agent* actor, bool isRemovedFromList);

    // ---- Shared trigger cool-downs ----
    // The battle time at which a trigger of that cool-down key (GlobalCDTriggerTime) last acted; the
    // lowest float for a key that has not acted.
    float GetGlobalCDTriggerTime(const std::string& key) const {
        auto found = GlobalCDTriggerTime.find(key);
        return found == GlobalCDTriggerTime.end() ? std::numeric_limits<float>::lowest() : found->second;
    }

    // Drops a battle prop of that row at the position for its master through the battle world (see
    // DropProp); none without a world or when nothing dropped.
    static SurvivalPropBase* DoDropProp(engine::Vector3 position, const PropInfo& info, bool tip, IPropMaster* master);
    // Drops an enemy's reward at its dead position by its grade. The battle world installs
    // DropEnemyRewards when it wakes; tests may put a recorder in its place.
    static inline std::function<void(engine::Vector3 position, EnemyGrade grade)> DropEnemyProp;
    // Grants an in-battle reward to that skill group: the live world's GrantGameReward, installed when
    // the world wakes (tests may put a stand-in there).
    static inline std::function<void(const SurvivalRewardInfo& reward, SkillGroup group)> DoGameReward;

    // ---- Offers and grants of weapons, skills, props and coins (GameWorld.Rewards.cpp) ----
    // The hero's skill choice: an evolution first when one became possible, then up to
    // BattleRewardCount - 1 (else BattleRewardCount) weighted draws of new or upgradeable weapons and
    // passives; props 1010 and 808 when nothing is left. rewardWeaponCount: the weapon and evolution
    // offers among them.
    std::vector<SurvivalRewardInfo> GetBattleRewards(int& rewardWeaponCount);
    // The same written over `rewards`, whose offers keep their texts' room from one choice to the next.
    void GetBattleRewards(int& rewardWeaponCount, std::vector<SurvivalRewardInfo>& rewards);
    // Up to three distinct defense skills of the group, never a used super skill nor an excluded one.
    std::vector<SurvivalRewardInfo> GetDefenseRewards(SkillGroup group);
    // A chest of Params[0] offers: possible evolutions, level-ups drawn from the remaining levels, the
    // evolutions those level-ups make possible, then coins of 50 up to the count.
    std::vector<SurvivalRewardInfo> GetChestRewards(const PropInfo& chest);
    // One level-up of every upgradeable weapon and passive, or one coin offer of 50.
    std::vector<SurvivalRewardInfo> GetCanUsedReward();
    // Adds to `evolutions` the evolution of `info` whose components the hero owns (and that pass the
    // test, for weapon components), logging each one found.
    static void FindEvoMerge(std::vector<MergeEvoData>& evolutions, const std::shared_ptr<EquipInfo>& info,
                             const std::function<bool(const EquipInfo&)>& componentTest);
    // Room for the skill choice's working lists and for the lines its grants log, made when the
    // battle is set up so that no choice allocates them.
    static void KeepRewardRoom();
    // Nothing outside a battle; a reward with a Rate in (0, 1) is granted only that often.
    void GrantGameReward(const SurvivalRewardInfo& reward, SkillGroup group);
    void GrantGameRewards(const std::vector<SurvivalRewardInfo>& rewards, SkillGroup group);
    // The owned weapon of the reward and its components go; the evolved weapon comes. Nothing when the
    // agent does not own the weapon.
    void ChooseSuperWeapon(const SurvivalRewardInfo& reward, Agent& agent);
    // Coins collected in the battle; the panel shows the gain.
    void AddLevelCacheCoin(int coin);

    // ---- Props of the hero and contact damage (GameWorld.Props.cpp) ----
    // Hurts the living enemies within the radius of the hero's feet; a radius of 0 or less, every
    // living enemy of the battle. Reflection is ignored.
    void DoPlayerDamage(float radius, float damage, bool isDrop);
    // Gives the living enemies within the radius (0 or less: all) the freeze buff of the buff table for
    // `duration` seconds of game time; nothing without the record or without a duration.
    void DoPlayerFreeze(float radius, float duration);
    // Confusing the controls has no effect on the enemies.
    void DoPlayerConfuse(float /*duration*/, float /*interval*/) {}
    // Enemies touching the hero (or, on a hopeless map, the defensive line) hurt it with their attack;
    // normal ones at the recycle radius or beyond (behind the line on a hopeless map) are destroyed.
    void DoUpdateAgentsDamageToPlayer(const AgentRegistry& attackers, float recycleRadius);

    // ---- Drops and pick-ups (GameWorld.Drops.cpp) ----
    // The exp a drop of that row carries: its result fixed at the drop when the row says so, else its
    // first parameter (0 without one).
    int DropValue(const PropInfo& info) const;
    // What a dead enemy leaves: a chest and two drop-list props for an elite or boss (a health one too
    // for a boss, the boss-party equipment on those maps), else by chance a gem or a special prop; then
    // talent equipment, health and coins. Nothing for an elite or boss on a defense map.
    void DropEnemyRewards(engine::Vector3 deadPosition, EnemyGrade grade);
    // One record of the list chosen by rarity (records below 1 never), dropped for `master`, which is
    // then told of it.
    void DropUnitProp(engine::Vector3 position, const std::vector<std::shared_ptr<PropInfo>>& propInfos,
                      IPropMaster* master);
    // The draw tables, r a uniform draw in [0, 1]: the chest of an elite or boss by the hero's luck;
    // the gem of a normal enemy by the spawn steps reached (801 on a world-boss map); the index of
    // the special prop for a draw `a` in [0, total of the rarities), each index taking its rarity's
    // share (-1 past the end).
    static int ChestPropId(float luck, float r);
    static int ExpPropId(int spawnCount, float r, bool worldBoss);
    static int SpecialPropIndex(const std::vector<int>& rarities, int a);
    // The index DropUnitProp chooses for the draw `a` in [0, total of the rarities), each record of
    // rarity 1 or more taking its rarity's share; -1 for none.
    static int ChooseByRarity(const std::vector<std::shared_ptr<PropInfo>>& propInfos, int a);
    // On a hopeless map the hero picks the prop at once; elsewhere it is queued with the hero's
    // per-frame rules and drops in their next frame. Nothing without a row or outside a battle.
    void DropPropToWorld(engine::Vector3 position, std::shared_ptr<PropInfo> info, bool tip, IPropMaster* master);
    // Spawns a prop of that row from the pool at a valid position near `position`, thrown up to fall,
    // counted under its global key and shown with a tip when asked; none, logged, when its template
    // does not load. Goes through SpawnProp while a test has put one in.
    SurvivalPropBase* DropProp(engine::Vector3 position, const PropInfo& info, bool tip, IPropMaster* master);
    // Replaces the spawn of DropProp while set.
    static inline std::function<SurvivalPropBase*(engine::Vector3 position, const PropInfo& info, bool tip,
                                                  IPropMaster* master)>
        SpawnProp;
    // At most GetGlobalCount(key) props of a key lie at once: a new one ends the oldest first.
    void AddGlobalCountProp(const std::string& key, SurvivalPropBase* prop);
    void RemoveGlobalCountProp(const std::string& key, SurvivalPropBase* prop);
    // The hero picks the props 0.5 s of game time later (those still lying there).
    engine::Routine PickAllAfterDelay(std::vector<engine::Ref<SurvivalPropBase>> props);
    // The hero picks the live props of that action (-1 any) within the radius of its feet, chests only
    // within the chest radius plus its body; a radius of 0 or less reaches every live prop, chests
    // only within the chest radius.
    void DoPlayerPick(float radius, int propAction);
    // Defense resource blocks within 1.5 x radius go onto the hero's stack (not those it put down).
    void DoPlayerPickResource(float radius);
    // With the hyper mode's automatic coin pick: coins lying 10 s or more, at most once a second.
    void DoPlayerAutoPick();
    // A prop was picked; nothing follows.
    void OnPlayerPicked(SurvivalPropBase*) {}
    // The boss-party equipment of the last boss drop.
    std::vector<PropInfo> BossPartyDropEquipInfos;

    // The battle panel's countdown, installed by the panel; none without one.
    static inline std::function<void(bool, const std::string&, float)> UpdateBattleStartTips;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    static inline engine::Ref<GameWorld> instance_;
    static inline float _battleTimeScale = 1.0f;
    engine::Ref<engine::Camera> _mainCamera;
    // The blasts' and contact damage's working lists, kept so a battle frame allocates nothing.
    std::vector<engine::Ref<Agent>> _areaTargets;
    std::vector<engine::Ref<Agent>> _recycled;
    // The pick queries' hits and the props they pick, kept so a frame allocates nothing.
    static constexpr int MaxPickHits = 512;
    std::vector<engine::Collider*> _pickHits = std::vector<engine::Collider*>(MaxPickHits);
    std::vector<engine::Ref<SurvivalPropBase>> _picked;
    engine::RoutineHandle _pickAllAfterDelay;
    // The enemies' coin drop with the battle's coin factor, shared by the queued drops, and the table
    // row it copies.
    std::shared_ptr<PropInfo> coinDropRow_, coinDropSource_;
    // Five pieces and one more record for a boss-party boss, picked by the hero half a second later.
    void DropBossPartyEquipment(engine::Vector3 p);

    bool isBattleTimerPaused = false;
    int battleTimerHolds = 0;
    bool battleStopped = true;
    void ResetBattleCounters();
    void EquipStartWeapons(Agent& hero);
    // Raises the main weapon by the default-skill bonus of every equipment whose soul evolves it.
    void AddDefaultSkillLevels(Agent& hero);
    // Every active "DeadZone" object of the loaded scenes gets its Shrink marker.
    static void MarkDeadZones();
    void CollectUnlockedEquipIds(const Agent* hero);
    void AddUnlockedEquipId(int id);
    // The anchor object at the origin, instantiated when missing; none when its template does not load.
    engine::GameObject* EnsureAnchor();

    engine::Routine DelayedLevelCheck(engine::Ref<Agent> hero);
    // New empty influence records and buff maps.
    void ResetInfluenceRecords();
    // Files a spawned actor in the registries under its UniqueId.
    void Register(Agent& agent);
    // The living enemies a blast or freeze reaches, into _areaTargets.
    void CollectAreaTargets(float radius);
};
