/*
 * Turns parsed server JSON into the client's plain types without throwing over a missing or
 * mistyped field. The Read functions fetch members through String, Int64, Bool and Array, which
 * all go through Find, so absent, null and non-object input is handled in one place and ends as an
 * empty or zero value. A caller therefore cannot tell a missing field from one that was sent
 * empty. ReadError is the one function here that parses raw text itself.
 */
#include "sdk/nakama/detail/Json.h"

#include <charconv>

namespace sdk::nakama::detail {

namespace {

// Treats a JSON null like a missing key, so callers test one pointer. The pointer leads into
// `object` and is valid only while that value lives unchanged.
const nlohmann::json* Find(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

const nlohmann::json& EmptyArray() {
    // Static, so that the reference Array hands out for a missing list stays valid after the call.
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

// Gives something to loop over in every case: a missing key or a value of another type acts as an
// empty list. The result may refer into `object`, which must outlive the loop.
const nlohmann::json& Array(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = Find(object, key);
    return value && value->is_array() ? *value : EmptyArray();
}

LeaderboardRecord ReadRecord(const nlohmann::json& json) {
    LeaderboardRecord record;
    record.LeaderboardId = String(json, "leaderboard_id");
    record.OwnerId = String(json, "owner_id");
    record.Username = String(json, "username");
    record.Score = Int64(json, "score");
    record.Subscore = Int64(json, "subscore");
    record.NumScore = static_cast<int>(Int64(json, "num_score"));
    // If the server sends metadata as an object rather than as text, String keeps it as JSON text,
    // so the field holds JSON either way.
    record.Metadata = String(json, "metadata");
    record.CreateTime = String(json, "create_time");
    record.UpdateTime = String(json, "update_time");
    record.ExpiryTime = String(json, "expiry_time");
    record.Rank = Int64(json, "rank");
    record.MaxNumScore = static_cast<int>(Int64(json, "max_num_score"));
    return record;
}

}  // namespace

// Text comes back without quotes, a missing or null member as an empty string, and any other value
// as its JSON: 5 gives "5" and true gives "true".
std::string String(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = Find(object, key);
    if (!value) return {};
    if (value->is_string()) return value->get<std::string>();
    // A nested object where text is expected (a procedure's "error" value, say) keeps its JSON form.
    return value->dump();
}

// Accepts a number or a decimal string. Whatever cannot be read gives 0, the same as a missing
// field.
std::int64_t Int64(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = Find(object, key);
    if (!value) return 0;
    if (value->is_number_integer()) return value->get<std::int64_t>();
    // The fraction is cut off, not rounded: 3.7 gives 3.
    if (value->is_number()) return static_cast<std::int64_t>(value->get<double>());
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        std::int64_t number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars stops at the first character that does not fit, so the end is checked too:
        // "42" gives 42, but "42x" gives 0. A value too large for 64 bits sets the error and also
        // gives 0.
        if (error == std::errc() && end == text.data() + text.size()) return number;
    }
    return 0;
}

// Only a JSON true counts; the string "true" or the number 1 gives false.
bool Bool(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = Find(object, key);
    return value && value->is_boolean() && value->get<bool>();
}

User ReadUser(const nlohmann::json& json) {
    User user;
    user.Id = String(json, "id");
    user.Username = String(json, "username");
    user.DisplayName = String(json, "display_name");
    user.AvatarUrl = String(json, "avatar_url");
    user.LangTag = String(json, "lang_tag");
    user.Location = String(json, "location");
    user.Timezone = String(json, "timezone");
    user.Metadata = String(json, "metadata");
    user.Online = Bool(json, "online");
    user.CreateTime = String(json, "create_time");
    user.UpdateTime = String(json, "update_time");
    user.SequenceId = Int64(json, "sequence_id");
    user.EdgeCount = static_cast<int>(Int64(json, "edge_count"));
    return user;
}

Account ReadAccount(const nlohmann::json& json) {
    Account account;
    // Without a "user" member the account keeps a default-made User, and the other fields are
    // still read.
    if (const nlohmann::json* user = Find(json, "user")) account.User = ReadUser(*user);
    account.Wallet = String(json, "wallet");
    account.Email = String(json, "email");
    // A device without an id still adds an empty string, so the list has one entry for each device
    // sent.
    for (const auto& device : Array(json, "devices")) account.DeviceIds.push_back(String(device, "id"));
    account.CustomId = String(json, "custom_id");
    return account;
}

FriendList ReadFriendList(const nlohmann::json& json) {
    FriendList list;
    for (const auto& entry : Array(json, "friends")) {
        Friend item;
        if (const nlohmann::json* user = Find(entry, "user")) item.User = ReadUser(*user);
        // The number is cast without a range check, so a state the enum does not name passes
        // through, and a missing one becomes the state with value 0.
        item.State = static_cast<FriendState>(Int64(entry, "state"));
        item.UpdateTime = String(entry, "update_time");
        list.Friends.push_back(std::move(item));
    }
    list.Cursor = String(json, "cursor");
    return list;
}

std::vector<User> ReadUsers(const nlohmann::json& json) {
    std::vector<User> users;
    for (const auto& entry : Array(json, "users")) users.push_back(ReadUser(entry));
    return users;
}

Notification ReadNotification(const nlohmann::json& json) {
    Notification notification;
    notification.Id = String(json, "id");
    notification.Subject = String(json, "subject");
    notification.Content = String(json, "content");
    notification.Code = static_cast<int>(Int64(json, "code"));
    notification.SenderId = String(json, "sender_id");
    notification.CreateTime = String(json, "create_time");
    notification.Persistent = Bool(json, "persistent");
    return notification;
}

NotificationList ReadNotificationList(const nlohmann::json& json) {
    NotificationList list;
    for (const auto& entry : Array(json, "notifications")) list.Notifications.push_back(ReadNotification(entry));
    list.CacheableCursor = String(json, "cacheable_cursor");
    return list;
}

LeaderboardRecordList ReadLeaderboardRecordList(const nlohmann::json& json) {
    LeaderboardRecordList list;
    for (const auto& entry : Array(json, "records")) list.Records.push_back(ReadRecord(entry));
    // Read apart from the main records: either list may be empty without affecting the other, and
    // a record sent in both appears in both.
    for (const auto& entry : Array(json, "owner_records")) list.OwnerRecords.push_back(ReadRecord(entry));
    list.NextCursor = String(json, "next_cursor");
    list.PrevCursor = String(json, "prev_cursor");
    list.RankCount = Int64(json, "rank_count");
    return list;
}

std::vector<StorageObjectAck> ReadStorageAcks(const nlohmann::json& json) {
    std::vector<StorageObjectAck> acks;
    for (const auto& entry : Array(json, "acks")) {
        // Filled by position, so the order here must match the member order of StorageObjectAck;
        // swapping two strings would still compile.
        acks.push_back({String(entry, "collection"), String(entry, "key"), String(entry, "version"),
                        String(entry, "user_id")});
    }
    return acks;
}

std::vector<StorageObject> ReadStorageObjects(const nlohmann::json& json) {
    std::vector<StorageObject> objects;
    for (const auto& entry : Array(json, "objects")) {
        StorageObject object;
        object.Collection = String(entry, "collection");
        object.Key = String(entry, "key");
        object.UserId = String(entry, "user_id");
        object.Value = String(entry, "value");
        object.Version = String(entry, "version");
        object.PermissionRead = static_cast<int>(Int64(entry, "permission_read"));
        object.PermissionWrite = static_cast<int>(Int64(entry, "permission_write"));
        object.CreateTime = String(entry, "create_time");
        object.UpdateTime = String(entry, "update_time");
        objects.push_back(std::move(object));
    }
    return objects;
}

// Always gives a message: the server's own if there is one, else the whole body, else the status.
// With status 502, an HTML body becomes the message as it stands, and an empty body gives "HTTP
// status 502".
ApiResponseError ReadError(int status, const std::string& body) {
    ApiResponseError error;
    error.StatusCode = status;
    // The false turns parse exceptions off: text that is not JSON gives a discarded value, which
    // is not an object, so the code below falls back to the raw body.
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_object()) {
        error.GrpcStatusCode = static_cast<int>(Int64(json, "code"));
        error.Message = String(json, "message");
    }
    if (error.Message.empty()) error.Message = body.empty() ? "HTTP status " + std::to_string(status) : body;
    return error;
}

}  // namespace sdk::nakama::detail
