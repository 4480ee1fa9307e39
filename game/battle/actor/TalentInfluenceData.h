#pragma once
// The summed figures of the player's talents, kept by the battle for its whole length.

class TalentInfluenceData {
public:
    int DefaultAttack = 0;
    float DefaultAttackPercent = 0;
    int DefaultHp = 0;
    float DefaultHpPercent = 0;
    float MoveSpeed = 0;
    float MoveSpeedPercent = 0;
    float RecoverHpOnLevelUp = 0;
    int PropRecoverHP = 0;
    float PropRecoverHPFactor = 0;
    float DropEquipRate = 0;
    float DropEquipMaterialRate = 0;
    float DropHPRate = 0;
    float DropCoinRate = 0;
    int DropCoinFactor = 0;
    // Becomes the stat block's flat armor.
    int DamageReduceAbs = 0;
    float DamageReductionPercent = 0;
    // One more skill reward at battle start.
    bool Superiority = false;
    int RefreshBattleRewardTimes = 0;
    float CritRate = 0;
    float CritPower = 0;
    float BigCritRate = 0;
    float BigCritPower = 0;
    // Fatal hits per battle that leave the hero at 1 health instead.
    int ImmuneDeadTimes = 0;
    // Scales the equipment record's health and attack by 1 + this value.
    float EquipPropertyFactor = 0;
    float BulletScale = 0;
    float BulletSpeed = 0;
    float CoolDown = 0;
    float ExpPercent = 0;
    float RecoverHpFactor = 0;
    float MagnetFactor = 0;

    void Clear() { *this = TalentInfluenceData(); }
};
