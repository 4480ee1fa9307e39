/*
 * Two independent helpers for bullet triggers: one drags enemies onto a point, the other copies a
 * trigger list entry by entry.
 */
#include "game/battle/bullets/BulletUtils.h"

#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/bullets/BulletEventTrigger.h"
#include "game/server/GameHelper.h"

namespace Game::Weapon {

void BulletUtils::DoAdsorption(BulletEventTrigger*, IDamageable*, Agent* owner, Agent* holder,
                               engine::Vector3 position, float radius, float minRadius) {
    // The owner's group goes to the search, while the holder's group is checked in the loop,
    // because owner and holder may differ.
    const int ignored = owner ? owner->GroupId : -1;
    std::vector<Agent*>* found =
        AgentUtils::FindTargetsWithinSphere(position, radius, GameHelper::ActorLayerMask, ignored, minRadius);
    if (!found) return;
    // With no holder the pull acts for the friendly group, whose members then stay put.
    const int holderGroup = holder ? holder->GroupId : AgentUtils::GroupFriendId;
    // By index, the length read each step: the list is shared.
    for (std::size_t i = 0; i < found->size(); ++i) {
        Agent* actor = (*found)[i];
        if (!actor || actor->GroupId == holderGroup || !actor->IsAliving() || actor->ForceScale() <= 0) continue;
        // An actor with feet at (4, 2, 7) pulled to (1, 5, 1) lands at (1, 2, 1).
        actor->SetPosition(engine::Vector3(position.x, actor->FeetPosition().y, position.z));
    }
}

std::optional<std::vector<std::shared_ptr<BulletEventTrigger>>> BulletUtils::Clone(
    const std::optional<std::vector<std::shared_ptr<BulletEventTrigger>>>& triggers) {
    if (!triggers) return std::nullopt;
    // Sized up front so that null entries keep their index.
    std::vector<std::shared_ptr<BulletEventTrigger>> copies(triggers->size());
    for (std::size_t i = 0; i < triggers->size(); ++i) {
        if ((*triggers)[i]) copies[i] = (*triggers)[i]->Clone();
    }
    return copies;
}

}  // namespace Game::Weapon
