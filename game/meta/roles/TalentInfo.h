#pragma once
// One talent of either track ("Datas/Actors/TalentInfo" normal, "Datas/Actors/SpecialTalentInfo" special).
// `Id` is replaced at load by the row's position on its track.

#include <string>

#include "game/data/JsonRecord.h"

struct TalentInfo {
    int Id = 0;
    std::string Name;
    std::string Desc;
    std::string Icon;
    // Coins for a normal talent, talent points for a special one.
    int Price = 0;
    int TalentPointCost = 0;
    // The player level needed; on the special track also the level it is listed at.
    int UnlockLevel = 0;
    bool Superiority = false;
    int RefreshBattleRewardTimes = 0;

    // Effects, added up over the owned talents.
    int Hp = 0;
    float HpPercent = 0;
    int Attack = 0;
    float AttackPercent = 0;
    float MoveSpeed = 0;
    float MoveSpeedPercent = 0;
    int PropRecoverHP = 0;
    float PropRecoverHPFactor = 0;
    float DropEquipRate = 0;
    float DropEquipMaterialRate = 0;
    float DropHPRate = 0;
    float DropCoinRate = 0;
    float CritRate = 0;
    float CritDamage = 0;
    float BigCritRate = 0;
    float BigCritPower = 0;
    int DamageReduceAbs = 0;
    float DamageReducePercent = 0;
    int ImmuneDeadTimes = 0;
    float EquipPropertyFactor = 0;
    float BulletScale = 0;
    float BulletSpeed = 0;
    float CoolDown = 0;
    float RecoverHpOnLevelUp = 0;
    float ExpPercent = 0;
    float RecoverHpFactor = 0;
    float MagnetFactor = 0;

    std::string RealName() const;
    std::string RealDesc() const;
};
SC_JSON_RECORD(TalentInfo, Id, Name, Desc, Icon, Price, TalentPointCost, UnlockLevel, Superiority,
               RefreshBattleRewardTimes, Hp, HpPercent, Attack, AttackPercent, MoveSpeed, MoveSpeedPercent,
               PropRecoverHP, PropRecoverHPFactor, DropEquipRate, DropEquipMaterialRate, DropHPRate, DropCoinRate,
               CritRate, CritDamage, BigCritRate, BigCritPower, DamageReduceAbs, DamageReducePercent, ImmuneDeadTimes,
               EquipPropertyFactor, BulletScale, BulletSpeed, CoolDown, RecoverHpOnLevelUp, ExpPercent, RecoverHpFactor,
               MagnetFactor)
