#pragma once
// Fires an actor's Inside and Outside trigger as other actors come within a radius of it or go away.
// One per trigger id, owned by the actor's list and run from its trigger update. It checks every
// 0.1 s of battle time once its delay has passed; which actors count is set by a troop type or,
// without one, by the checker's own copy of the trigger's class ids.

#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "game/data/TroopType.h"

class Agent;
namespace Game::Weapon {
class BulletEventTrigger;
}

class AgentRadiusChecker {
public:
    AgentRadiusChecker(Agent* agent, bool checkInside, bool checkOutside, const std::vector<int>* classIds,
                       float checkRadius, ::TroopType troopType,
                       std::shared_ptr<Game::Weapon::BulletEventTrigger> trigger, float delayTime);

    int TriggerId() const;
    // One frame: a check when the delay and the interval have passed.
    void OnUpdate();
    // Tells the actors still inside that they left (last first) and forgets the class ids, so that
    // afterwards only a troop type can count an actor.
    void ResetRadiusCheck();

    engine::Ref<Agent> agent;
    std::shared_ptr<Game::Weapon::BulletEventTrigger> trigger;
    std::vector<int> classIds;
    ::TroopType troopType = ::TroopType::None;
    float checkRadius = 5;
    float delayTime = 0;
    float startupTime = 0;
    float checkInterval = 0.1f;
    float lastCheckTime = 0;
    std::vector<engine::Ref<Agent>> insideTargets;
    std::vector<engine::Ref<Agent>> lastInsideTargets;
    // Kept for information: a check reports both kinds and the trigger decides.
    bool isCheckInside = false;
    bool isCheckOutside = false;

private:
    void Check();
    bool Counts(const Agent& other) const;
};
