#pragma once
// The hero's in-battle state as a defense level saves it and resumes it: level, the equipped weapons
// and equipment with their levels, health, experience and revivals. A saved state is outside input:
// Sanitized() gives the form that is safe to resume from.

#include <string>
#include <vector>

#include "game/data/JsonRecord.h"

struct SkillState {
    // The equipment id of one weapon or equipment slot, and its level.
    int Id = 0;
    int Level = 0;

    // Equip steps that bring an entry the hero holds at `currentLevel` to the saved level (none when
    // it is already there or beyond): resuming equips up to the level, not that many times more.
    int StepsFrom(int currentLevel) const { return Level > currentLevel ? Level - currentLevel : 0; }
};
SC_JSON_RECORD(SkillState, Id, Level)

class PlayerState {
public:
    // Far above any level a battle reaches; resuming raises the level one step at a time.
    static constexpr int MaxLevel = 999;

    int Level = 0;
    std::vector<SkillState> SkillStates;
    float Health = 0;
    float MaxHealth = 0;
    int Exp = 0;
    int ReliveCount = 0;

    // The state held to what a resume can use: levels within 0..MaxLevel, health within 0..MaxHealth
    // (a broken number becomes the maximum), experience and revivals not below 0, skill entries
    // without an id dropped. Each change is described in `problems` (when given), one line each.
    PlayerState Sanitized(std::vector<std::string>* problems = nullptr) const;
};
SC_JSON_RECORD(PlayerState, Level, SkillStates, Health, MaxHealth, Exp, ReliveCount)
