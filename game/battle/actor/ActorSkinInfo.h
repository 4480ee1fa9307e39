#pragma once
// One skin of a role. Loaded from "Datas/Actors/ActorSkinInfo".

#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RoleLevelBuff.h"

class ActorSkinInfo {
public:
    int Id = 0;
    std::string Name;
    std::string SkillDesc;
    std::string Desc;
    std::string UnlockDesc;
    std::string IconPath;
    // The role the skin belongs to.
    int ActorId = 0;
    // Empty: no product unlocks it.
    std::string UnlockPurchasePId;
    std::optional<std::vector<int>> BuffIds;
    int UnlockHeadId = 0;
    // Listed on the skin's screen.
    std::optional<std::vector<RoleLevelBuff>> Skills;

    std::string RealName() const;
    std::string RealSkillDesc() const;
    std::string RealDesc() const;
    std::string RealUnlockDesc() const;
};
SC_JSON_RECORD(ActorSkinInfo, Id, Name, SkillDesc, Desc, UnlockDesc, IconPath, ActorId, UnlockPurchasePId, BuffIds,
               UnlockHeadId, Skills)
