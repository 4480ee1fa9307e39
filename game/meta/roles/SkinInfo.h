#pragma once
// One costume part: a row of "Datas/SkinNew/SkinInfo" (all parts) or of "Datas/SkinNew/ActorSkinParts"
// (the base parts of each role, filed under the first of `ActorId`).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/meta/roles/PartType.h"

enum class PartQuality : int { A = 0, S = 1, SS = 2 };
SC_JSON_ENUM(PartQuality, A, S, SS)

enum class SkinUnlockType : int { Quest = 0, Diamond = 1, IAP = 2 };
SC_JSON_ENUM(SkinUnlockType, Quest, Diamond, IAP)

struct SkinInfo {
    int Id = 0;
    PartType Type = PartType::None;
    PartQuality Quality = PartQuality::A;
    std::vector<int> ActorId;
    std::string IconPath;
    std::string Asset;
    std::string Name;
    std::string BuffDesc;
    // Given when worn for its properties.
    std::optional<std::vector<int>> BuffIds;
    // Given when worn for its properties or shown.
    std::optional<std::vector<int>> ShowBuffIds;
    // Avatar part group -> the variant shown in it; "[SELF]" shows the group as it is.
    std::map<std::string, std::string> Parts;
    // Base or worn part ids this part hides.
    std::vector<int> IgnoreParts;
    SkinUnlockType UnlockType = SkinUnlockType::Quest;
    int UnlockPrice = 0;
    std::string UnlockIAPPId;
    std::string UnlockDesc;
    std::vector<int> NextId;

    bool IsMergeable() const { return !NextId.empty() && Quality == PartQuality::S; }
    std::string RealName() const;
    std::string RealBuffDesc() const;
    std::string RealUnlockDesc() const;
};
SC_JSON_RECORD(SkinInfo, Id, Type, Quality, ActorId, IconPath, Asset, Name, BuffDesc, BuffIds, ShowBuffIds, Parts,
               IgnoreParts, UnlockType, UnlockPrice, UnlockIAPPId, UnlockDesc, NextId)
