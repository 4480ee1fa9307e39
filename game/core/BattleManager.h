#pragma once
// The battle's shared services, one object for the process: the per-frame update of the bullet
// records, effects spawned and despawned through the spawn pool, the free list of attack records, a
// queue of timed destructions, the slow-motion countdown and a few battle-wide switches. The engine
// does not call it; the battle world forwards its frame, physics-step and after-frame calls while
// the battle is not suspended. Main thread only.

#include <functional>
#include <memory>
#include <stack>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/core/AgentManager.h"
#include "game/core/BatchPool.h"
#include "game/core/DestroyItem.h"
#include "game/core/DestroyType.h"
#include "game/core/NetworkType.h"

class Agent;
class BaseAttackInfo;
namespace Game::Weapon {
class BulletEntity;
}

namespace Game::Core {

class BattleManager {
public:
    BattleManager() = default;
    BattleManager(const BattleManager&) = delete;
    BattleManager& operator=(const BattleManager&) = delete;
    virtual ~BattleManager() = default;

    // Set by the persistent root when it first wakes.
    static inline std::unique_ptr<BattleManager> instance;
    static BattleManager* Current() { return instance.get(); }

    // Remaining physics steps of slow motion; a negative count asks for the battle time scale back.
    int GameSlowDownCount = 0;
    float GameSlowDownScale = 0;
    bool IsIgnoreAllSlow = false;
    bool IsEnableEffects = true;
    // Read by the sound effects: when off, sounds requested by name stay silent.
    bool IsEnableSounds = true;
    bool IsPlayerNeverVisible = false;
    bool IsCheckPlayerVisible = true;
    // Hearing distance around Player.
    int PlayerVisibleDistiance = 30;
    Game::Core::NetworkType NetworkType = Game::Core::NetworkType::Client;
    std::function<void(bool)> OnPlayerControllerStatus;
    std::function<void(const std::string&)> OnInputEventHandler;
    std::vector<DestroyItem> DestroyItems;
    engine::Ref<engine::Transform> BrokenObjects;
    engine::Ref<engine::Transform> BulletObjects;
    engine::Ref<engine::Transform> EffectObjects;
    engine::Ref<Agent> Player;
    int FixedUpdateCount = 0;
    int FixedUpdateInterval = 1;
    AgentManager<Agent> ActorManager;
    std::vector<engine::Ref<Agent>> Entities;
    std::stack<std::shared_ptr<BaseAttackInfo>> AttackInfos;

    // ---- Calls forwarded by the battle world ----
    // The battle world wakes.
    void OnAwake();
    // A battle is entered.
    void OnStart();
    // Each frame: moves the bullet records and counts down their delayed destruction.
    void OnUpdate();
    // Each physics step, after the battle clock: the slow-motion countdown.
    void OnFixedUpdate();
    // Each physics step, after OnFixedUpdate: the timed destructions.
    void OnDestroyUpdate();
    void OnLateUpdate();
    // The battle world goes, or a battle is left.
    void OnDestroy();

    // ---- Services ----
    // The physics step length.
    virtual float GameDeltaTime();
    float DeltaTime() { return GameDeltaTime(); }

    // Spawns through the game's spawn pool, activated; with a life above 0 it goes back after that long.
    virtual engine::GameObject* GameFxSpawner(engine::GameObject* prefab, engine::Vector3 position,
                                              engine::Quaternion rotation, float life);
    virtual engine::GameObject* GameFxSpawner(std::string_view prefabName, engine::Vector3 position,
                                              engine::Quaternion rotation, float life);
    virtual engine::GameObject* GameFxSpawner(engine::GameObject* prefab, engine::Vector3 position,
                                              engine::Quaternion rotation);
    virtual engine::GameObject* GameFxSpawner(std::string_view prefabName, engine::Vector3 position,
                                              engine::Quaternion rotation);
    // Back to the spawn pool after `delay`, parked under the pool's holder.
    virtual void GameFxDespawner(engine::GameObject* object, float delay);

    // True without a Player; else whether the position is within hearing distance of it.
    virtual bool IsPlayerHearable(engine::Vector3 position);
    virtual bool IsPlayerVisible(engine::Vector3 position, float duration);
    static void DestroyObj(engine::Object* object);

    virtual std::shared_ptr<BaseAttackInfo> CreateAttackInfo(Agent* sender, int actionId, int hitIdx, float strength,
                                                             Agent* dataHolder);
    // A recycled record with a fresh id, or a new one.
    virtual std::shared_ptr<BaseAttackInfo> GetNewAttackInfo();
    virtual std::shared_ptr<BaseAttackInfo> CreateNewAttackInfo();

    // Queues `instance` to be destroyed after `seconds` of physics steps; returns the item's id.
    virtual int AddDestroyItem(DestroyType type, engine::Object* instance, float seconds,
                               std::function<void()> callback = {});
    // Cancels the queued item: it is dropped without its callback.
    virtual void RemoveDestroyItem(int id);
    virtual void DoDestroyItem(DestroyItem& item);
    // Carries out every pending item at once and empties the queue.
    virtual void CleanupDestroyItems();
};

}  // namespace Game::Core
