#pragma once
// The server's friends block: today's energy gifts both ways and the pending friend requests.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"

struct UserFriendsData {
    std::optional<std::map<std::string, int>> EnergyGiftsTo;
    std::optional<std::map<std::string, int>> EnergyGiftsFrom;
    std::optional<std::vector<std::string>> AddFriendApplyingList;
    int FriendGetEnergyCount = 0;
};
SC_JSON_RECORD(UserFriendsData, EnergyGiftsTo, EnergyGiftsFrom, AddFriendApplyingList, FriendGetEnergyCount)
