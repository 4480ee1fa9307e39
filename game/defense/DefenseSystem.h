#pragma once

// Its tables are loaded with the game data; the defense mode's own containers come with its rules.
class DefenseSystem {
public:
    static void LoadStaticDatas() {}
};
