// Revivals: the hero's at the end of the relive offer, and every other actor's, which puts it back
// into the registries its death took it out of.

#include <algorithm>

#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/AgentManager.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/battle/spawn/SurvivalSpawner.h"
#include "game/core/AudioController.h"
#include "game/core/BattleContext.h"
#include "game/core/GameEventManager.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserData.h"

// Brings actors back to life and undoes what their deaths changed. ContinueSurviviaGame revives
// the hero at full health through DoPlayerRelive, then lifts the suspension and restarts the map's
// music. DoAgentRelive sends other actors through DoOtherRelive to OnAgentRelive, which files them
// in the registries again. Relive itself is only called on an actor that still exists as an engine
// object.
void GameWorld::ContinueSurviviaGame() {
    ReliveTimes += 1;
    Agent* hero = CurrentPlayer.Get();
    if (engine::IsAlive(hero)) DoPlayerRelive(hero->MaxHealth());
    IsSuspended = false;
    IsGameOver = false;
    const std::shared_ptr<::BigMapInfo> map = links.CurrentBigMapInfo ? links.CurrentBigMapInfo() : nullptr;
    if (map && !map->BGMPath.empty()) {
        if (AudioController* audio = AudioController::Instance.Get()) {
            audio->BGMPlay(map->BGMPath, UserData::EnableSound ? 1.0f : 0.0f);
        }
    }
}

void GameWorld::DoPlayerRelive(float health) {
    Agent* hero = CurrentPlayer.Get();
    if (!engine::IsAlive(hero)) return;
    GameWorld* world = Instance();
    // Without a menu there is no screen, game state or blast to handle: the hero is only revived
    // and given back to the crowd manager.
    if (!MenuContext::IsPresent()) {
        hero->Relive(health);
        if (AgentManager* crowd = AgentManager::Instance()) crowd->AddAgent(hero);
        return;
    }
    if (links.InitImage) links.InitImage();
    MenuContext::ChangeState(GameState::Playing);
    hero->Relive(health);
    if (AgentManager* crowd = AgentManager::Instance()) crowd->AddAgent(hero);
    if (world) world->DoPlayerDamage(StaticDatas::PlayerReliveDamageRadius, StaticDatas::PlayerReliveDamage, true);
    if (links.UpdatePlayerSlots) {
        links.UpdatePlayerSlots(hero->slotEquips, 0);
        links.UpdatePlayerSlots(hero->slotWeapons, 1);
    }
    if (world && world->BattleRecord) world->BattleRecord->UpdatePlayerRelive(health);
}

void GameWorld::DoAgentRelive(Agent* actor, float health, bool isRemovedFromList) {
    if (!engine::IsAlive(actor)) return;
    if (actor->IsPlayer()) {
        DoPlayerRelive(health);
    } else {
        DoOtherRelive(actor, health, isRemovedFromList);
    }
}

void GameWorld::DoOtherRelive(Agent* actor, float health, bool isRemovedFromList) {
    if (!engine::IsAlive(actor)) return;
    actor->Relive(health);
    if (GameWorld* world = Instance()) world->OnAgentRelive(actor, isRemovedFromList);
}

void GameWorld::OnAgentRelive(Agent* actor, bool isRemovedFromList) {
    if (!playStarted || !engine::IsAlive(actor)) return;
    // When isRemovedFromList is false the registries still hold the actor, and filing it again
    // would count it twice in its master's group.
    if (isRemovedFromList) {
        if (actor->MasterUniqueId > 0) currentAgentGroupDic[actor->MasterUniqueId] += 1;
        const TroopType type = actor->TroopType();
        if (type != TroopType::Normal && type != TroopType::None) {
            std::vector<engine::Ref<Agent>>& list = currentTroopGroupDic[static_cast<int>(type)];
            // The list may still name the actor; a second entry would make the troop look larger
            // than it is.
            if (std::find(list.begin(), list.end(), engine::Ref<Agent>(actor)) == list.end()) list.emplace_back(actor);
        }
        // An extra agent is filed as extra even if it is an enemy too, so it goes into just one of
        // the two maps. The boss map comes on top of that, and elite bosses stay out of it.
        if (actor->IsExtraAgent || actor->IsEnemy()) {
            (actor->IsExtraAgent ? extraAgentEnemies : currentAgentEnemies)[actor->UniqueId] = actor;
            if (actor->IsBoss() && !actor->IsElite()) currentAgentBoss[actor->UniqueId] = actor;
        } else {
            currentAgentFriends[actor->UniqueId] = actor;
        }
    }
    SpawnEventSystem::OnActorRelive(actor);
    if (SurvivalSpawner* spawner = agentSpawner.Get()) spawner->OnActorRelive(actor);
    // Cleared after both notices, so the spawn code can still see the actor's old state while it
    // handles them.
    actor->IsDeathThorough = false;
    GameEventManager::TriggerEvent(GameEvents::UpdateBattleInfo);
}
