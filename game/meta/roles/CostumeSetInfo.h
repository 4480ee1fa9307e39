#pragma once
// One costume set of "Datas/SkinNew/CostumeSets": the parts that count for it and the buffs granted at
// each piece-count threshold.

#include <map>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"

struct SetBonusInfo {
    std::string Desc;
    std::vector<int> BuffIdS;

    std::string RealDesc() const;
};
SC_JSON_RECORD(SetBonusInfo, Desc, BuffIdS)

struct CostumeSetInfo {
    int Id = 0;
    std::string Name;
    std::vector<int> CompatibleParts;
    // Threshold -> its bonus.
    std::map<int, SetBonusInfo> SetBuffs;

    std::string RealName() const;
};
SC_JSON_RECORD(CostumeSetInfo, Id, Name, CompatibleParts, SetBuffs)
