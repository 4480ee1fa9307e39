#pragma once
// Helpers of the trigger actions and the bullet records.

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"

class Agent;
class IDamageable;

namespace Game::Weapon {

class BulletEventTrigger;

class BulletUtils {
public:
    // Pulls the living enemies of the holder within `radius` of the position onto its x and z, each at
    // its own height; bosses and others that take no knock-back stay where they are. The trigger and
    // target are not read.
    static void DoAdsorption(BulletEventTrigger* trigger, IDamageable* target, Agent* owner, Agent* holder,
                             engine::Vector3 position, float radius, float minRadius);
    // A copy of each entry (BulletEventTrigger::Clone), none where the entry is none.
    static std::optional<std::vector<std::shared_ptr<BulletEventTrigger>>> Clone(
        const std::optional<std::vector<std::shared_ptr<BulletEventTrigger>>>& triggers);
};

}  // namespace Game::Weapon
