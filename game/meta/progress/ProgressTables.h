#pragma once
// The rows of the profile, title and ranking tables.

#include <string>

#include "game/data/JsonRecord.h"
#include "game/meta/progress/RankingType.h"

// "Datas/Actors/PlayerHeadInfo": a head picture the player can wear.
struct PlayerHeadInfo {
    int Id = 0;
    std::string Name;
    std::string IconPath;
    std::string IconNoBgPath;
    std::string UnlockDesc;

    std::string RealName() const;
    std::string RealUnlockDesc() const;
};
SC_JSON_RECORD(PlayerHeadInfo, Id, Name, IconPath, IconNoBgPath, UnlockDesc)

// "Datas/Actors/TitleInfo": a title, some worn by the top player of a ranking.
struct TitleInfo {
    int Id = 0;
    std::string Name;
    std::string DisplayPath;
    bool IsRankingTitle = false;
    RankingType RankingTitleType = RankingType::WorldBoss;

    std::string RealName() const;
};
SC_JSON_RECORD(TitleInfo, Id, Name, DisplayPath, IsRankingTitle, RankingTitleType)

// "Datas/RankingTypeInfo": a leaderboard by its server id.
struct RankingTypeInfo {
    std::string RankingId;
    ::RankingType RankingType = ::RankingType::WorldBoss;
    std::string ScoreIconPath;
    std::string Title;
    std::string TopOneTitle;

    std::string RealTitle() const;
    std::string RealTopOneTitle() const;
};
SC_JSON_RECORD(RankingTypeInfo, RankingId, RankingType, ScoreIconPath, Title, TopOneTitle)
