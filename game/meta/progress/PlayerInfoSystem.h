#pragma once
// What other players see of this player: the head picture, the property score and the profile block
// stored as the metadata of the player's server account.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/PlayerInfoMetadata.h"
#include "game/meta/progress/FriendData.h"
#include "game/meta/progress/ProgressTables.h"

class PlayerInfoSystem {
public:
    static inline std::vector<std::shared_ptr<PlayerHeadInfo>> PlayerHeadInfos;
    static inline std::map<int, std::shared_ptr<PlayerHeadInfo>> PlayerHeadInfoDic;
    // Star count to score bonus.
    static inline std::map<int, int> ActorStarScoreDic;

    // Reads both tables and rebuilds the lookups.
    static void LoadStaticDatas();
    static const PlayerHeadInfo* GetPlayerHeadInfo(int id);
    // Attack x 2.5 + health + the selected hero's star bonus. Attack and health are the battle world's
    // panel values; without a world, those of the last accepted profile.
    static double PropertyScore();
    // The heads the player owns and the renames used this month, as the player record has them.
    static std::vector<int> OwnedHeadIds();
    static int RenameMonthlyTimes();
    // A head not yet owned refreshes the badges; the server's reply adds it.
    static void UnlockHead(int headId);
    // Sends the whole profile (-1 keeps the head; below 0 the chapter is the open map). Only the answer
    // to the latest block sent is applied, so a slow older answer never overwrites a newer profile.
    static void SetPlayerMetadata(int newHeadId, int openBigMapIndex);
    using OtherUserReply = std::function<void(bool success, const std::optional<FriendData>& data)>;
    static void GetOtherUserInfo(const std::string& userId, OtherUserReply onFinished);
    static void SaveUserData() {}

    // The block the server last accepted.
    static inline PlayerInfoMetadata UserMetadata;
    // The login's account metadata; an unreadable one keeps an empty profile.
    static void TakeAccountMetadata(const std::string& text);
};
