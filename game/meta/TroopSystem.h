#pragma once
// The heroes and troops the player owns, their levels and stars. So far the least the battle reads:
// a troop's core health.

class TroopInfo;

class TroopSystem {
public:
    // Its tables are loaded with the game data; the system's own containers come with its rules.
    static void LoadStaticDatas() {}

    // The troop's base health for the maximum health of friendly actors; 0 without a record. The
    // level bonus and the S-grade factor join once the level and role tables are kept here.
    static int GetTroopCoreHp(const TroopInfo* troopInfo);

    // The troop the player plays as; the sample hero until the player's troops are kept here.
    static inline int UsingSelectedTroopId = 101;
};
