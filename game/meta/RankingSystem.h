#pragma once

#include <string>

#include "game/meta/RankingInfo.h"

// Its tables are loaded with the game data; the system's own containers come with its rules.
class RankingSystem {
public:
    static void LoadStaticDatas() {}
    // The player's chapter entry: score chapter index + 1, under "SetChapterRanking".
    static void SetChapterRanking(int chapterIndex);
    // The player's property-score entry: the score rounded to the nearest integer, halves to even.
    static void SetPropertyScoreRanking(double score);
    // The player's own entry as the ranking handler receives it.
    static RankingInfo PlayerRankingInfo(double score);
};
