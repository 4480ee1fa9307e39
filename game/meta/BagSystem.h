#pragma once

#include <map>

#include "game/data/RewardInfo.h"
#include "game/meta/PropItemInfo.h"

// Its tables are loaded with the game data; the system's own containers come with its rules.
class BagSystem {
public:
    static void LoadStaticDatas() {}

    // ---- Chests and bag flags (BagSystem.cpp) ----
    // The item record of each reward type, and the chest entries by item id (Icon: the chest's
    // picture, Name: its name); filled by the bag's table loading.
    static std::map<RewardType, PropItemInfo> PropInfoDic;
    static std::map<int, RewardInfo> ChoiceAndRandomChestDataDic;
    // Chests granted since the bag was last opened, by item id: the bag's "new" marks.
    static std::map<int, int> NewChoiceChests;
    static bool HasNewResetRole;
    // Marks the chest new and refreshes the red dots.
    static void AddChoiceChest(int chestId, int count);
    static void AddResetRole();
};
