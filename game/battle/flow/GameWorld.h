#pragma once
// The battle scene's controller: one per loaded battle scene.

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Time.h"
#include "engine/render/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/battle/actor/AgentCustomData.h"
#include "game/battle/actor/EnemyGrade.h"
#include "game/battle/actor/EquipInfluenceData.h"
#include "game/battle/actor/SkillInfluenceData.h"
#include "game/battle/actor/TalentInfluenceData.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/MapHyper.h"
#include "game/data/PropInfo.h"

class Agent;
class Unit;
namespace Game::Weapon {
class BulletEntity;
}

class GameWorld : public engine::MonoBehaviour {
public:
    // The running battle world while a battle scene is loaded; nullptr otherwise.
    static GameWorld* Instance();

    // The battle is paused: the batched per-frame pass is skipped while this is set.
    bool IsSuspended = false;

    // A battle has been entered and not yet left.
    bool playStarted = false;
    static bool IsInBattle() { return Instance() && Instance()->playStarted; }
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
    // The first camera of the rig, found on first use and kept; none without the rig.
    engine::Camera* MainCamera() {
        if (!_mainCamera && CameraBase) _mainCamera = CameraBase->GetComponentInChildren<engine::Camera>();
        return _mainCamera.Get();
    }
    // The hero's attack as the battle panel shows it.
    int CurrentPanelAttack = 0;
    // ---- Damage rules ----
    // Seconds of battle so far; a world boss's attack grows with it.
    float BattleDuration = 0;
    // Deadly hits the hero has survived in this battle.
    int ImmuneDeadTimes = 0;
    double TotalPlayerDamage = 0;
    bool IsWorldBossBattle() const { return BigMapInfo && BigMapInfo->Category == MapCategory::WorldBoss; }

    // ---- Actors (GameWorld.Agents.cpp) ----
    // The hero's actor, or none.
    static inline engine::Ref<Agent> CurrentPlayer;
    // The battle clock, seconds.
    static inline float GameTime = 0;
    int PlayerDeathCount = 0;
    // Spawns the troop's template through the pool at the position raised by its flight height,
    // initialises it with the group, grade, ids and strength and returns it; nullptr with an error
    // when the troop or its template is missing. A uniqueId below 1 keeps the actor's own.
    static Agent* AddAgentToWorld(int actorId, engine::Vector3 position, engine::Quaternion rotation, int groupId,
                                  EnemyGrade grade, bool isExtra, int masterUniqueId, int uniqueId,
                                  AgentCustomData customData);
    // The death report of an actor; nothing before the battle has started.
    void OnAgentDied(Agent* actor, bool fromDestroy);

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
    std::unordered_map<int, int> KillCountDic;
    // Spawn steps of the battle reached so far; experience props grow with it.
    int LevelSpawnCount = 0;
    int LevelDropEquipCount = 0;
    int LevelDropMaterialCount = 0;
    // Coins picked up in this battle, granted at its end.
    int LevelCacheCoin = 0;
    std::vector<PropInfo> Chests;
    // Asks the battle for the skill choice.
    bool NeedToLevelUp = false;
    // A cut-in is playing.
    bool IsActing = false;
    // The destructible units of the map by id.
    std::map<int, engine::Ref<Unit>> currentUnitEnemies;
    void AddLevelCacheCoin(int coin) { LevelCacheCoin += coin; }
    // Revives the actor with that health.
    static void DoAgentRelive(Agent* actor, float health, bool isRemovedFromList);

    // ---- Props of the hero (GameWorld.Props.cpp) ----
    // Hurts the living enemies within the radius of the hero's feet.
    void DoPlayerDamage(float radius, float damage, bool isDrop);
    // Stops the living enemies within the radius of the hero's feet for that many seconds of game time.
    void DoPlayerFreeze(float radius, float duration);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<GameWorld> instance_;
    static inline float _battleTimeScale = 1.0f;
    engine::Ref<engine::Camera> _mainCamera;
    // Game time at which each frozen enemy (by instance id) is let go.
    std::unordered_map<int, float> _freezeUntil;

    engine::Routine ReleaseFreeze(std::vector<engine::Ref<Agent>> frozen, float duration);
};
