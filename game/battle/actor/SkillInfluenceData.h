#pragma once
// The in-battle skill buffs about coins and building prices.

class SkillInfluenceData {
public:
    float DropCoinChance = 0;
    float DropCoinFactor = 0;
    float BuildingDiscount = 0;

    void Clear() { *this = SkillInfluenceData(); }
    SkillInfluenceData Clone() const { return *this; }
};
