#pragma once

// Its tables are loaded with the game data; the system's own containers come with its rules.
class PlayerInfoSystem {
public:
    static void LoadStaticDatas() {}
    // Attack x 2.5 + health of the battle world's panel; the hero-star part comes with the star table.
    static double PropertyScore();
    // Sends the public profile with a new head (-1 keeps it) and chapter (below 0: the open map). The
    // profile request comes with the player's profile; until then nothing is sent.
    static void SetPlayerMetadata(int newHeadId, int openBigMapIndex) {
        (void)newHeadId;
        (void)openBigMapIndex;
    }
};
