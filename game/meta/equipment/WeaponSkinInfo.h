#pragma once
// A weapon skin of "Datas/SkinNew/WeaponSkinInfo": the weapon equipment it dresses, its poses and
// battle models, and the buffs and skills it gives while in use.

#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RoleLevelBuff.h"

struct WeaponSkinInfo {
    int Id = 0;
    std::string Name;
    std::string SkillDesc;
    std::string Desc;
    std::string UnlockDesc;
    std::string IconPath;
    // The weapon equipment (an EquipStaticData id) it belongs to.
    int EquipId = 0;
    // The product that unlocks it; empty when it is not sold for money.
    std::string UnlockPurchasePId;
    // Below 1: none.
    int PoseId = 0;
    int EvoPoseId = 0;
    std::optional<std::vector<int>> BuffIds;
    std::optional<std::vector<RoleLevelBuff>> Skills;
    int EvoSkinId = 0;
    int EvoSkinIconId = 0;
    // The battle models of the normal and the evolved weapon (below 1: the evolved one uses the normal).
    int BulletAgentId = 0;
    int EvoBulletAgentId = 0;

    std::string RealName() const;
    std::string RealSkillDesc() const;
    std::string RealDesc() const;
    std::string RealUnlockDesc() const;
};
SC_JSON_RECORD(WeaponSkinInfo, Id, Name, SkillDesc, Desc, UnlockDesc, IconPath, EquipId, UnlockPurchasePId, PoseId,
               EvoPoseId, BuffIds, Skills, EvoSkinId, EvoSkinIconId, BulletAgentId, EvoBulletAgentId)
