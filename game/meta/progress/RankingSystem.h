#pragma once
// The leaderboards: their server ids, titles and score icons; this player's chapter and property-score
// entries and the like requests of the ranking screen, all through the ranking handler.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/meta/progress/ProgressTables.h"
#include "game/meta/progress/RankingInfo.h"

struct RankingLikeRequest {
    ::RankingType RankingType = ::RankingType::WorldBoss;
    std::string LikeId;
};
SC_JSON_RECORD(RankingLikeRequest, RankingType, LikeId)

struct RankingGetLikeRequest {
    ::RankingType RankingType = ::RankingType::WorldBoss;
    std::vector<std::string> UserIds;
};
SC_JSON_RECORD(RankingGetLikeRequest, RankingType, UserIds)

class RankingSystem {
public:
    static inline std::vector<std::shared_ptr<RankingTypeInfo>> RankingTypeInfos;
    static inline std::map<RankingType, std::shared_ptr<RankingTypeInfo>> RankingTypeDic;
    static inline std::map<std::string, std::shared_ptr<RankingTypeInfo>, std::less<>> RankingTypeDicById;

    static void LoadStaticDatas();
    // The player's chapter entry: score chapter index + 1, under "SetChapterRanking".
    static void SetChapterRanking(int chapterIndex);
    // The player's property-score entry: the score rounded to the nearest integer, halves to even.
    static void SetPropertyScoreRanking(double score);
    // The player's own entry as the ranking handler receives it.
    static RankingInfo PlayerRankingInfo(double score);

    using Reply = std::function<void(bool success, const std::optional<std::string>& payload)>;
    // One like a ranking a day; the server keeps the day's likes.
    static void AddRankingLikeIdToday(RankingType type, const std::string& likedUserId, Reply callback);
    // The like counts of those users on that ranking.
    static void GetLikeRanking(RankingType type, const std::vector<std::string>& userIds, Reply callback);
    // On success the payload is the ranking the user tops.
    static void CheckIsAnyRankingTop(const std::string& userId, Reply callback);
    // The user liked today on each ranking (empty without the activity block).
    static std::map<RankingType, std::string> RankingLikeIdsToday();
    static void SaveUserData() {}
};
