#pragma once
// The bag's item record of one reward type: its texts and whether the item is a chest the player
// opens by choosing or at random.

#include <string>

#include "game/data/JsonRecord.h"
#include "game/data/RewardType.h"

struct PropItemInfo {
    RewardType Type = RewardType::Diamond;
    int TypeInBag = 0;
    std::string Name;
    std::string Desc;
    bool DontShowInBag = false;
    bool IsChoiceChest = false;
    bool IsRandomChest = false;
};
SC_JSON_RECORD(PropItemInfo, Type, TypeInBag, Name, Desc, DontShowInBag, IsChoiceChest, IsRandomChest)
