#pragma once
// What a hit reads of the bullet that made it. The figures are plain fields so every kind of bullet
// carries them the same way; the receiver reports back through OnFeedback.

#include <memory>
#include <optional>
#include <vector>

#include "game/data/EquipInfo.h"

class Agent;

class IBullet {
public:
    virtual ~IBullet() = default;

    int WeaponId = 0;
    float Power = 1;
    float CritMul = 0;
    float CritChance = 0;
    float Knockback = 0;
    // Clears an area; its damage does not count as the hero's.
    bool IsClearArea = false;
    // The weapon's record; absent for a bullet without one.
    std::shared_ptr<const EquipInfo> Info;
    std::optional<std::vector<int>> BuffIds;

    // The damage this bullet did to `receiver`, and whether it killed it.
    virtual void OnFeedback(Agent* receiver, int damage, bool killed) = 0;
};
