#pragma once
// A friend message: an invitation, an answer to one, a removal or an energy gift.

#include <optional>
#include <string>
#include <vector>

#include "game/core/DateTime.h"
#include "game/data/RewardInfo.h"

enum class FriendActionType : int { Request = 1, Accept = 2, Reject = 3, Delete = 4, Gift = 5 };

struct FriendMessage {
    std::string Id;
    std::string Message;
    std::optional<std::vector<RewardInfo>> Rewards;
    DateTime CreateTime;
    DateTime ExpireTime;
    std::string FriendId;
    FriendActionType Action = FriendActionType::Request;
    std::string Data;

    // The wire form; none for a text that does not give a message.
    static std::optional<FriendMessage> FromJson(const std::string& text);
};
