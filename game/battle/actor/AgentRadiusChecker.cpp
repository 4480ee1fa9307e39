#include "game/battle/actor/AgentRadiusChecker.h"

#include <algorithm>

#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/bullets/BulletEventPlace.h"
#include "game/battle/bullets/BulletEventTrigger.h"
#include "game/battle/flow/GameWorld.h"
#include "game/server/GameHelper.h"

namespace {

bool Holds(const std::vector<engine::Ref<Agent>>& list, const Agent* agent) {
    return std::any_of(list.begin(), list.end(), [agent](const engine::Ref<Agent>& ref) { return ref.Get() == agent; });
}

}  // namespace

AgentRadiusChecker::AgentRadiusChecker(Agent* agent, bool checkInside, bool checkOutside,
                                       const std::vector<int>* classIds, float checkRadius, ::TroopType troopType,
                                       std::shared_ptr<Game::Weapon::BulletEventTrigger> trigger, float delayTime)
    : agent(agent),
      trigger(std::move(trigger)),
      classIds(classIds ? *classIds : std::vector<int>()),
      troopType(troopType),
      checkRadius(checkRadius),
      delayTime(delayTime),
      startupTime(GameWorld::GameTime),
      isCheckInside(checkInside),
      isCheckOutside(checkOutside) {
    // Room for a crowd, so that the checks allocate nothing in a battle.
    insideTargets.reserve(16);
    lastInsideTargets.reserve(16);
}

int AgentRadiusChecker::TriggerId() const { return trigger ? trigger->Id : 0; }

void AgentRadiusChecker::OnUpdate() {
    const float now = GameWorld::GameTime;
    if (now - startupTime <= delayTime || now - lastCheckTime <= checkInterval) return;
    lastCheckTime = now;
    Check();
}

bool AgentRadiusChecker::Counts(const Agent& other) const {
    if (&other == agent.Get() || !other.IsAliving()) return false;
    if (troopType != ::TroopType::None) return other.TroopType() == troopType;
    return std::find(classIds.begin(), classIds.end(), other.ClassId()) != classIds.end();
}

void AgentRadiusChecker::Check() {
    Agent* owner = agent.Get();
    if (!owner || !trigger) return;
    lastInsideTargets.swap(insideTargets);
    insideTargets.clear();
    // The query's list is shared: the actors are copied out before any firing queries again.
    if (std::vector<Agent*>* found = AgentUtils::FindTargetsWithinSphere(
            owner->transform()->position(), checkRadius, GameHelper::ActorLayerMask, -1, owner->BodyRadius)) {
        for (Agent* other : *found) {
            // An actor with several colliders is found once for each of them.
            if (other && Counts(*other) && !Holds(insideTargets, other)) insideTargets.emplace_back(other);
        }
    }

    // The trigger is held: a firing may remove it, and this checker with it.
    const std::shared_ptr<Game::Weapon::BulletEventTrigger> held = trigger;
    const engine::Ref<Agent> self = agent;
    for (std::size_t i = lastInsideTargets.size(); i-- > 0;) {
        if (i >= lastInsideTargets.size()) continue;
        Agent* left = lastInsideTargets[i].Get();
        if (left && Holds(insideTargets, left)) continue;
        lastInsideTargets.erase(lastInsideTargets.begin() + static_cast<std::ptrdiff_t>(i));
        // An actor that has gone altogether has left too, but there is nobody to name as the target.
        if (!left) continue;
        Agent* live = self.Get();
        if (!live) return;
        if (live->DoAgentEventTrigger(*held, nullptr, BulletEventPlace::Outside, left, 0)) {
            insideTargets.clear();
            lastInsideTargets.clear();
            return;
        }
    }
    for (std::size_t i = 0; i < insideTargets.size(); ++i) {
        Agent* entered = insideTargets[i].Get();
        if (!entered || Holds(lastInsideTargets, entered)) continue;
        Agent* live = self.Get();
        if (!live) return;
        live->DoAgentEventTrigger(*held, nullptr, BulletEventPlace::Inside, entered, 0);
    }
    lastInsideTargets.clear();
}

void AgentRadiusChecker::ResetRadiusCheck() {
    const std::shared_ptr<Game::Weapon::BulletEventTrigger> held = trigger;
    const engine::Ref<Agent> self = agent;
    // Moved out: the firings may reach this checker again.
    std::vector<engine::Ref<Agent>> inside;
    inside.swap(insideTargets);
    for (std::size_t i = inside.size(); i-- > 0;) {
        Agent* live = self.Get();
        Agent* other = inside[i].Get();
        if (live && other && held) live->DoAgentEventTrigger(*held, nullptr, BulletEventPlace::Outside, other, 0);
    }
    inside.clear();
    insideTargets.swap(inside);
    insideTargets.clear();
    classIds.clear();
    isCheckInside = isCheckOutside = false;
    checkInterval = 0.1f;
    lastCheckTime = 0;
}
