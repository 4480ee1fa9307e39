#pragma once
// The titles, among them those the top players of the rankings wear.

#include <map>
#include <memory>
#include <vector>

#include "game/meta/progress/ProgressTables.h"

class TitleSystem {
public:
    static inline std::vector<std::shared_ptr<TitleInfo>> TitleInfos;
    // Filled, never emptied, by each load.
    static inline std::map<int, std::shared_ptr<TitleInfo>> TitleInfoDict;
    static inline std::map<RankingType, std::shared_ptr<TitleInfo>> RankingTitleDict;

    static void LoadStaticDatas();
    // The title of that ranking's top player, or none.
    static const TitleInfo* GetRankingTitle(RankingType type);
};
