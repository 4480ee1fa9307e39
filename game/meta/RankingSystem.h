#pragma once

// Its tables are loaded with the game data; the system's own containers come with its rules.
class RankingSystem {
public:
    static void LoadStaticDatas() {}
    // The ranking entries the server keeps; the requests come with the ranking screens, until then
    // nothing is sent.
    static void SetChapterRanking(int chapterIndex) { (void)chapterIndex; }
    static void SetPropertyScoreRanking(double score) { (void)score; }
};
