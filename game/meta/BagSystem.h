#pragma once

#include <vector>

// Its tables are loaded with the game data; the system's own containers come with its rules.
class BagSystem {
public:
    static void LoadStaticDatas() {}
    // The new choice chests ("NCCs") and the new-reset-role flag ("HNRR") of the local store.
    static std::vector<int> NewChoiceChests;
    static bool HasNewResetRole;
    static void LoadUserData();
    static void SaveUserData();
};
