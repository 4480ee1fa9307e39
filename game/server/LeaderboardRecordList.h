#pragma once
// One listing of a leaderboard as the ranking screens show it.

#include <optional>
#include <string>
#include <vector>

#include "game/meta/progress/RankingInfo.h"

struct LeaderboardRecordList {
    // Never filled: the listing has no paging.
    std::optional<std::string> NextCursor;
    std::optional<std::string> PrevCursor;
    std::vector<RankingInfo> Records;
    // The record count as the server reports it.
    std::string RankCount;
    // The player's own records, wherever they rank.
    std::vector<RankingInfo> OwnerRecords;
};
