#pragma once
// A tool the hero uses on resource units in the defense mode.

#include <optional>
#include <string>

#include "game/battle/movement/StackType.h"
#include "game/data/JsonRecord.h"
#include "game/data/ToolAttackMode.h"

class ToolInfo {
public:
    StackType ToolType = StackType::None;
    std::string Name;
    // Seconds of one use cycle.
    float AttackInterval = 0;
    // Metres.
    float AttackRange = 0;
    float BaseDamage = 0;
    // Share of the hero's panel attack added to the damage.
    float PlayerAttackFactor = 0;
    // Degrees of the cone in front of the hero.
    float FrontAngle = 0;
    ToolAttackMode AttackMode = ToolAttackMode::Area;
    std::string Description;
    std::string PrefabPath;
    // Seconds into a use cycle at which the hit lands.
    float HurtDelay = 0;

    ToolInfo() = default;
    ToolInfo(StackType toolType, std::string name, float attackInterval, float attackRange, float baseDamage,
             float playerAttackFactor, float frontAngle, ToolAttackMode attackMode);

    // Any mode but Closest works as Area.
    ToolAttackMode GetAttackMode() const;
    // `currentPanelAttack`: the hero's displayed attack, absent outside a battle.
    float CalculateDamage(std::optional<int> currentPanelAttack) const;
    std::string ToString() const;
};
SC_JSON_RECORD(ToolInfo, ToolType, Name, AttackInterval, AttackRange, BaseDamage, PlayerAttackFactor, FrontAngle,
               AttackMode, Description, PrefabPath, HurtDelay)
