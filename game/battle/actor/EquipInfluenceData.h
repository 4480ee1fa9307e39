#pragma once
// The summed equipment buffs of one source (equipment, role, blessings, aura, artifacts), kept by the
// battle for its whole length. Progression fills it by adding; battle rules read it field by field.
// Percents are fractions (0.1 is 10 %).

#include <vector>

class EquipInfluenceData {
public:
    int Hp = 0;
    float HpFactor = 0;
    // Added after every factor.
    int AdditionalHp = 0;
    int Attack = 0;
    float AttackFactor = 0;
    // Added after every factor.
    int AdditionalAttack = 0;
    int AttackToBossAndElite = 0;
    float AttackFactorToBossAndElite = 0;
    float MoveSpeed = 0;
    float MoveSpeedPercent = 0;
    float CritRate = 0;
    float CritPower = 0;
    int Armor = 0;
    float ArmorFactor = 0;
    // Fraction of incoming damage removed from the hero.
    float DamageReduction = 0;
    // Flat damage removed from each hit on the hero.
    float DamageReductionAbs = 0;
    float BattleDiamondFactor = 0;
    float BattleCoinFactor = 0;
    int VictoryAdditionalDiamond = 0;
    float RecoverHPFactor = 0;
    float KillRecoverHPFactor = 0;
    bool AttackFactorBySelfHp = false;
    float DamageFactorByTargetHp = 0;
    float DamageFactorOnTargetMaxHp = 0;
    float DamageFactorOnTargetMoreThanHalfHp = 0;
    // Extra factor of every skill level the hero applies.
    float PassiveSkillFactor = 0;
    float FirstSelectedPassiveSkillFactor = 0;
    float LastSelectedPassiveSkillFactor = 0;
    int AddDefaultSkillLevel = 0;
    // Trigger ids given to the hero at battle start.
    std::vector<int> EventTriggers;
    float HitFirstDamageFactor = 0;
    float CoolDown = 0;
    float ReloadTime = 0;
    float ReloadPower = 0;
    int Amount = 0;
    int AmountPower = 0;
    float Area = 0;
    int Revivals = 0;
    // The largest revival health share seen, not a sum.
    float RevivalHpPower = 0;
    // Buffs attached to the hero at battle start.
    std::vector<int> AttachBuffIds;
    std::vector<int> AddCanAddToOtherBuffIds;
    float WeaponRegenPower = 0;

    // Every figure back to 0 or false; the lists are emptied but kept.
    void Clear();
};
