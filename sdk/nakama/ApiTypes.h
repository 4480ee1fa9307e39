#pragma once
// The server's records as the client hands them to the game. Every field is optional on the wire: an
// absent one reads as empty, zero or false. 64-bit numbers travel as strings and are read either way.

#include <cstdint>
#include <string>
#include <vector>

namespace sdk::nakama {

struct User {
    std::string Id;
    std::string Username;
    std::string DisplayName;
    std::string AvatarUrl;
    std::string LangTag;
    std::string Location;
    std::string Timezone;
    // JSON text.
    std::string Metadata;
    // The number the game server gives every account; 0 when the server sends none.
    std::int64_t SequenceId = 0;
    bool Online = false;
    std::string CreateTime;  // RFC 3339
    std::string UpdateTime;
    // The user's friend count.
    int EdgeCount = 0;
};

struct Account {
    nakama::User User;
    // JSON text.
    std::string Wallet;
    std::string Email;
    std::vector<std::string> DeviceIds;
    std::string CustomId;
};

// Friend states.
enum class FriendState { Friend = 0, InviteSent = 1, InviteReceived = 2, Blocked = 3 };

struct Friend {
    nakama::User User;
    FriendState State = FriendState::Friend;
    std::string UpdateTime;
};

struct FriendList {
    std::vector<Friend> Friends;
    // Empty on the last page.
    std::string Cursor;
};

struct Notification {
    std::string Id;
    std::string Subject;
    // JSON text.
    std::string Content;
    int Code = 0;
    // The nil UUID when the server itself sent it.
    std::string SenderId;
    std::string CreateTime;
    bool Persistent = false;
};

struct NotificationList {
    std::vector<Notification> Notifications;
    // Kept to fetch only newer notifications next time.
    std::string CacheableCursor;
};

struct LeaderboardRecord {
    std::string LeaderboardId;
    std::string OwnerId;
    std::string Username;
    std::int64_t Score = 0;
    std::int64_t Subscore = 0;
    int NumScore = 0;
    // JSON text.
    std::string Metadata;
    std::string CreateTime;
    std::string UpdateTime;
    std::string ExpiryTime;
    std::int64_t Rank = 0;
    int MaxNumScore = 0;
};

struct LeaderboardRecordList {
    std::vector<LeaderboardRecord> Records;
    std::vector<LeaderboardRecord> OwnerRecords;
    std::string NextCursor;
    std::string PrevCursor;
    std::int64_t RankCount = 0;
};

// Read permission 0 none, 1 owner, 2 public; write 0 none, 1 owner.
struct StorageObjectWrite {
    std::string Collection;
    std::string Key;
    // Must be a JSON object, as text.
    std::string Value;
    // "" writes regardless, "*" only when new, a hash only when it matches.
    std::string Version;
    int PermissionRead = 1;
    int PermissionWrite = 1;
};

struct StorageObjectAck {
    std::string Collection;
    std::string Key;
    std::string Version;
    std::string UserId;
};

struct StorageObjectId {
    std::string Collection;
    std::string Key;
    // The owner; send your own id, an empty one addresses the server's objects.
    std::string UserId;
};

struct StorageObject {
    std::string Collection;
    std::string Key;
    std::string UserId;
    std::string Value;
    std::string Version;
    int PermissionRead = 0;
    int PermissionWrite = 0;
    std::string CreateTime;
    std::string UpdateTime;
};

}  // namespace sdk::nakama
