#pragma once

// Its tables are loaded with the game data; the system's own containers come with its rules.
class SummerSystem {
public:
    static void LoadStaticDatas() {}
    // Skip the matching game's animation ("PPKey_IsSummerSkipAni").
    static bool IsSkipAni;
    static void LoadUserData();
};
