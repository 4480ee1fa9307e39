#include "game/data/ToolInfo.h"

#include <charconv>
#include <utility>

namespace {

std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class E>
std::string EnumText(E value) {
    auto name = json_record::EnumName(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

}  // namespace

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
    return BaseDamage + PlayerAttackFactor * static_cast<float>(*currentPanelAttack);
}

std::string ToolInfo::ToString() const {
    return "ToolInfo: " + Name + " - Type: " + EnumText(ToolType) + ", Interval: " + FloatText(AttackInterval) +
           "s, Range: " + FloatText(AttackRange) + "m, Damage: " + FloatText(BaseDamage) +
           ", Angle: " + FloatText(FrontAngle) + "°, Mode: " + EnumText(AttackMode);
}
