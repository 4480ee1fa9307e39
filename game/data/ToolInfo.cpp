/*
 * Holds the behaviour of one tool row: filling it in code, working out its damage and effective
 * attack mode, and describing it as text.
 */
#include "game/data/ToolInfo.h"

#include <utility>

#include "game/core/Format.h"

namespace {

// An enumeration by name; a value without a name by its number.
template <class E>
std::string EnumText(E value) {
    auto name = json_record::EnumName(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

}  // namespace

// Description, PrefabPath and HurtDelay are not parameters, so they keep their header defaults
// here.
ToolInfo::ToolInfo(StackType toolType, std::string name, float attackInterval, float attackRange, float baseDamage,
                   float playerAttackFactor, float frontAngle, ToolAttackMode attackMode)
    : ToolType(toolType),
      Name(std::move(name)),
      AttackInterval(attackInterval),
      AttackRange(attackRange),
      BaseDamage(baseDamage),
      PlayerAttackFactor(playerAttackFactor),
      FrontAngle(frontAngle),
      AttackMode(attackMode) {}

ToolAttackMode ToolInfo::GetAttackMode() const {
    return AttackMode == ToolAttackMode::Closest ? ToolAttackMode::Closest : ToolAttackMode::Area;
}

float ToolInfo::CalculateDamage(std::optional<int> currentPanelAttack) const {
    if (!currentPanelAttack) return BaseDamage;
    // With BaseDamage 10, PlayerAttackFactor 0.5 and a panel attack of 40 this gives 10 + 0.5 * 40
    // = 30.
    return BaseDamage + PlayerAttackFactor * static_cast<float>(*currentPanelAttack);
}

std::string ToolInfo::ToString() const {
    // Prints the stored AttackMode, not the result of GetAttackMode(), so an unnamed mode 7 shows
    // as "7" although it works as Area.
    return Format("ToolInfo: {0} - Type: {1}, Interval: {2}s, Range: {3}m, Damage: {4}, Angle: {5}°, Mode: {6}", Name,
                  EnumText(ToolType), AttackInterval, AttackRange, BaseDamage, FrontAngle, EnumText(AttackMode));
}
