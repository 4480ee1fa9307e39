#pragma once
// Internal: reading the server's JSON, where every field may be absent and 64-bit numbers come as
// strings or numbers.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/nakama/ApiResponseError.h"
#include "sdk/nakama/ApiTypes.h"

namespace sdk::nakama::detail {

std::string String(const nlohmann::json& object, const char* key);
std::int64_t Int64(const nlohmann::json& object, const char* key);
bool Bool(const nlohmann::json& object, const char* key);

User ReadUser(const nlohmann::json& json);
Account ReadAccount(const nlohmann::json& json);
FriendList ReadFriendList(const nlohmann::json& json);
std::vector<User> ReadUsers(const nlohmann::json& json);
Notification ReadNotification(const nlohmann::json& json);
NotificationList ReadNotificationList(const nlohmann::json& json);
LeaderboardRecordList ReadLeaderboardRecordList(const nlohmann::json& json);
std::vector<StorageObjectAck> ReadStorageAcks(const nlohmann::json& json);
std::vector<StorageObject> ReadStorageObjects(const nlohmann::json& json);

// The error a failed answer carries: {"code","message"} (and "error" from a procedure); a body that
// says nothing gives the status's own words.
ApiResponseError ReadError(int status, const std::string& body);

}  // namespace sdk::nakama::detail
