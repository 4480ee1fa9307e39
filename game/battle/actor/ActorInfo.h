#pragma once
// One playable role: its texts, unlock and star-up costs, and what it grants per level and star.
// Loaded from "Datas/Actors/ActorInfo"; `Id` is the role's troop id.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RoleLevelBuff.h"

class ActorInfo {
public:
    int Id = 0;
    std::string IconPath;
    std::string Name;
    std::string Desc;
    // S grade: core health and attack are scaled by StaticDatas::SActorBasePropertiesFactor.
    bool IsS = false;
    std::string UnlockDesc;
    // 0 or less: not unlockable by pieces.
    int UnlockPieceCount = 0;
    int UnlockHeadId = 0;
    // 0 or less: not for sale for diamonds.
    int UnlockDiamondCount = 0;
    // Empty: no product unlocks it.
    std::string UnlockPurchasePId;
    // Pieces for each star-up in order; its count is the highest star.
    std::optional<std::vector<int>> StarUpCostPieceCount;
    std::optional<std::map<int, RoleLevelBuff>> LevelBuffDic;
    // Star 1 holds the role's first skill.
    std::optional<std::map<int, RoleLevelBuff>> StarSkillDic;
    std::optional<std::map<int, RoleLevelBuff>> StarBuffDic;

    std::string RealName() const;
    std::string RealDesc() const;
    std::string RealUnlockDesc() const;
};
SC_JSON_RECORD(ActorInfo, Id, IconPath, Name, Desc, IsS, UnlockDesc, UnlockPieceCount, UnlockHeadId,
               UnlockDiamondCount, UnlockPurchasePId, StarUpCostPieceCount, LevelBuffDic, StarSkillDic, StarBuffDic)
