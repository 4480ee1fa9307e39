#include "game/battle/spawn/SurvivalSpawner.h"

#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/AgentManager.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/core/BattleContext.h"
#include "game/server/GameHelper.h"


void SurvivalSpawner::Init(Agent* player, std::shared_ptr<BigMapInfo> bigMapInfo) {
    hero = player;
    map = std::move(bigMapInfo);
    spawningPaused = false;
    exited = false;
    battleCompleted = false;
    // The crowd movement of the battle: by navigation mesh on defense maps, by avoidance elsewhere.
    AgentManager* movement = GetComponent<AgentManager>();
    if (!movement) movement = gameObject()->AddComponent<AgentManager>();
    movement->Init(map && map->IsDefenseMode);
    movement->AddAgent(player);
}

void SurvivalSpawner::ExitBattle() {
    exited = true;
    if (!battleCompleted) {
        if (GameWorld* world = GameWorld::Instance()) world->StopBattle();
    }
    if (AgentManager* movement = GetComponent<AgentManager>()) {
        movement->Release();
        movement->RemoveAgent(hero.Get());
    }
    hero.Reset();
    map.reset();
}

void SurvivalSpawner::FixedUpdate() {
    GameWorld* world = GameWorld::Instance();
    if (exited || !world || world->IsSuspended || world->IsGameOver || !world->IsBattleStarted ||
        world->IsBattleTimerPaused() || MenuContext::GetState() != GameState::Playing) {
        return;
    }
    const float dt = GameHelper::deltaTime();
    world->BattleDuration += dt;
    if (hero && hero->IsAliving()) GameWorld::PlayingTime += dt;
}

void SurvivalSpawner::OnActorDied(Agent* actor, bool forceDestroy) {
    if (!engine::IsAlive(actor)) return;
    AgentManager* crowd = AgentManager::Instance();
    if (crowd) crowd->RemoveMoveAgent(actor->MoveAgent.get());
    if (forceDestroy) {
        if (crowd) crowd->RemoveAgent(actor);
        return;
    }
    if (!actor->IsPlayer() && !actor->IsFriend()) ++PlayerKillCount;
}

void SurvivalSpawner::OnActorDestroy(Agent* actor) {
    AgentManager* crowd = AgentManager::Instance();
    if (crowd && engine::IsAlive(actor)) crowd->RemoveAgent(actor);
}

void SurvivalSpawner::OnActorRelive(Agent* actor) {
    AgentManager* crowd = AgentManager::Instance();
    if (crowd && engine::IsAlive(actor)) crowd->AddAgent(actor);
}
