#pragma once
// The battle rules of the hero, run by the battle world once a frame while a hero exists and the
// battle is not suspended: walking from the joystick, regeneration, contact damage and the recycling
// of enemies left far behind, tools on destroyable units, pickups, the queued drops (exp drops fold
// into one storage prop while too many lie about), survival-time and health conditions, the stats
// event, and the drain of the queued damage commands. Main thread; commands may be queued from any.

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/DamageCommandBuffer.h"

class Agent;
class IPropMaster;
class PropInfo;
class SurvivalPropBase;

// One drop queued by the battle world for the next frame.
struct GameDropInfo {
    engine::Vector3 Position;
    std::shared_ptr<PropInfo> Info;
    bool HaveTip = false;
    IPropMaster* Master = nullptr;
};

class PlayerUpdateManager {
public:
    // The storage prop's row.
    static constexpr int ExpStoragePropId = 802;
    static constexpr float RecoverInterval = 5;
    static constexpr float ExpStorageCheckInterval = 3;
    // Beyond the sum of the body radii.
    static constexpr float ContactGap = 0.2f;

    PlayerUpdateManager();

    void Update(float deltaTime);
    // Spawned in the next Update.
    void AddGameDropInfo(GameDropInfo dropInfo);
    // Room for `count` drops queued in one frame, in the queue and in the list they spawn from.
    void ReserveDrops(int count);

    // ---- The steps of Update ----
    void UpdatePlayerMovement(Agent& hero);
    void UpdatePlayerHealth(Agent& hero);
    void CheckEnemyDamage(Agent& hero);
    void CheckNormalMapDamageForAgents(Agent& hero, const AgentUtils::AgentRegistry& enemies, float recycleRadius);
    void CheckHopelessMapDamageForAgents(Agent& hero, const AgentUtils::AgentRegistry& enemies, float recycleRadius);
    void CheckToolDamageForUnits(Agent& hero, float deltaTime);
    void UseToolAttackForUnits(Agent& hero);
    void UpdatePropPickup(Agent& hero);
    void UpdateAutoPickup();
    void GenerateDroppedItems(Agent& hero);
    void UpdateQuestProgress(Agent& hero);
    void UpdatePlayerStats(Agent& hero);

    // Battle clock of the last regeneration tick.
    float lastRecoverHPTime = 0;
    // Time since the scene loaded at the last storage check.
    float lastExpStorageCheckTime = 0;
    engine::Ref<SurvivalPropBase> expStorageProp;
    std::vector<GameDropInfo> gameDropInfos;
    int lastSeconds = -1;
    // Seconds of started battle.
    float battleDuration = 0;
    DamageCommandBuffer damageCommandBuffer;
    std::vector<engine::Ref<Agent>> agentsToDestroyBuffer;

private:
    // The drops being spawned, swapped with the queue so that drops queued meanwhile wait.
    std::vector<GameDropInfo> spawningDrops_;
    void SpawnDrops(bool storing);
    void QueueContact(Agent& hero, Agent& enemy, engine::Vector3 away);
    void DestroyListed();
};
