#pragma once
// The wave spawner of one battle, on the scene object "EnemySpawner". So far its battle timer: each
// physics step of a started, unsuspended battle whose timer is not paused advances the battle's
// duration, and its playing time while the hero lives. Waves, decisions and spawning come with its
// rules.

#include <memory>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

class Agent;
struct BigMapInfo;

class SurvivalSpawner : public engine::MonoBehaviour {
public:
    void Init(Agent* hero, std::shared_ptr<BigMapInfo> bigMapInfo);
    // Leaving: a battle left before it was completed is stopped here.
    void ExitBattle();
    // The battle was won or lost.
    bool battleCompleted = false;
    void SetSpawningPaused(bool paused) { spawningPaused = paused; }
    bool IsSpawningPaused() const { return spawningPaused; }

protected:
    void FixedUpdate() override;

private:
    engine::Ref<Agent> hero;
    std::shared_ptr<BigMapInfo> map;
    bool spawningPaused = false;
    bool exited = false;
};
