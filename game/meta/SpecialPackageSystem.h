#pragma once

// Its tables are loaded with the game data; the system's own containers come with its rules.
class SpecialPackageSystem {
public:
    static void LoadStaticDatas() {}
    // What it keeps of the player record: nothing yet.
    static void LoadUserDatas() {}
};
