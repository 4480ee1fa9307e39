#pragma once
// The wave spawner of one battle, on the scene object "EnemySpawner". So far its battle timer: each
// physics step of a started, unsuspended battle whose timer is not paused advances the battle's
// duration, and its playing time while the hero lives. Waves, decisions and spawning come with its
// rules; of the kill accounting so far the movement manager's part and the kill count.

#include <memory>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

class Agent;
class Unit;
struct BigMapInfo;

class SurvivalSpawner : public engine::MonoBehaviour {
public:
    void Init(Agent* hero, std::shared_ptr<BigMapInfo> bigMapInfo);
    // Leaving: a battle left before it was completed is stopped here.
    void ExitBattle();
    // The battle was won or lost.
    bool battleCompleted = false;
    void SetSpawningPaused(bool paused) { spawningPaused = paused; }
    // Deaths and revivals the battle reports: the actor leaves the crowd movement on death (its handle
    // always, the actor itself when destroyed by force) and rejoins it on revival; enemies killed in
    // play count as the player's kills.
    virtual void OnActorDied(Agent* actor, bool forceDestroy);
    // The end of an actor's death or its forced destruction.
    virtual void OnActorDestroy(Agent* actor);
    virtual void OnActorRelive(Agent* actor);
    // The map's destroyable units as they wake and go; the spawner keeps nothing of them.
    virtual void OnUnitSpawned(Unit*) {}
    virtual void OnUnitDespawned(Unit*) {}
    int PlayerKillCount = 0;
    bool IsSpawningPaused() const { return spawningPaused; }

protected:
    void FixedUpdate() override;

private:
    engine::Ref<Agent> hero;
    std::shared_ptr<BigMapInfo> map;
    bool spawningPaused = false;
    bool exited = false;
};
