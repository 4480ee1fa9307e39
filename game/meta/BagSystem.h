#pragma once

#include <map>
#include <vector>

#include "game/data/RewardInfo.h"
#include "game/meta/PropItemInfo.h"

// Its tables are loaded with the game data; the system's own containers come with its rules.
class BagSystem {
public:
    static void LoadStaticDatas() {}
    // The new choice chests ("NCCs") and the new-reset-role flag ("HNRR") of the local store.
    static std::vector<int> NewChoiceChests;
    static bool HasNewResetRole;
    static void LoadUserData();
    static void SaveUserData();

    // ---- Chests and bag flags (BagSystem.cpp) ----
    // The item record of each reward type, and the chest entries by item id (Icon: the chest's
    // picture, Name: its name); filled by the bag's table loading.
    static std::map<RewardType, PropItemInfo> PropInfoDic;
    static std::map<int, RewardInfo> ChoiceAndRandomChestDataDic;
    // Marks the chest new (once), saves and refreshes the red dots; the count is not used.
    static void AddChoiceChest(int chestId, int count);
    static void AddResetRole();
};
