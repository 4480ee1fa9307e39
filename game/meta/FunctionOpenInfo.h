#pragma once
// One row of the unlock table: the feature it opens, its texts and icon, when it opens and the reward
// its preview pays once.

#include <string>
#include <vector>

#include "game/data/Condition.h"
#include "game/data/JsonRecord.h"
#include "game/data/ModuleType.h"
#include "game/data/RewardInfo.h"

struct FunctionOpenInfo {
    int Id = 0;
    bool DontShowPreview = false;
    bool DontShowOpenAnim = false;
    std::string Name;
    std::string Desc;
    std::string UnlockDesc;
    std::string IconPath;
    ModuleType OpenModule = ModuleType::None;
    // Any one holding opens the row; none never does.
    std::vector<Condition> Conditions;
    RewardInfo Reward;

    // The translations of the text keys, at each read.
    std::string RealName() const;
    std::string RealDesc() const;
    std::string RealUnlockDesc() const;
};
SC_JSON_RECORD(FunctionOpenInfo, Id, DontShowPreview, DontShowOpenAnim, Name, Desc, UnlockDesc, IconPath, OpenModule,
               Conditions, Reward)
