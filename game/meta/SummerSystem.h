#pragma once

// Its tables are loaded with the game data; the system's own containers come with its rules.
class SummerSystem {
public:
    static void LoadStaticDatas() {}
};
