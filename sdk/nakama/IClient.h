#pragma once
// What the game calls of the game-server client. Every answer (a value, or an error) comes back later
// on the main thread, exactly once, never inside the call itself.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/nakama/ApiResponseError.h"
#include "sdk/nakama/ApiTypes.h"
#include "sdk/nakama/Session.h"

namespace sdk::nakama {

// An answer: the value, or the error (and then a default value).
template <class T>
struct Answer {
    std::optional<ApiResponseError> Error;
    T Value{};
};

struct RpcAnswer {
    // Set when the call failed; Payload is then empty.
    std::optional<ApiResponseError> Error;
    // The procedure's result text; empty for a procedure that returns nothing.
    std::string Payload;
};

// Nothing to answer beyond success.
struct Done {};

using Vars = std::map<std::string, std::string>;

class IClient {
public:
    template <class T>
    using Callback = std::function<void(const Answer<T>&)>;
    using RpcCallback = std::function<void(const RpcAnswer&)>;
    using SessionCallback = Callback<Session>;

    virtual ~IClient() = default;

    // Calls whose answer has not run on the main thread yet; a client that answers on the next frame
    // (the in-process ones) has none to wait for.
    virtual int PendingCalls() const { return 0; }

    // Authentication: `create` makes the account when none exists; `vars` travel into the token.
    virtual void AuthenticateDeviceAsync(const std::string& id, bool create, const Vars& vars, SessionCallback done) = 0;
    virtual void AuthenticateCustomAsync(const std::string& id, bool create, const Vars& vars, SessionCallback done) = 0;
    virtual void AuthenticateGoogleAsync(const std::string& token, bool create, const Vars& vars,
                                         SessionCallback done) = 0;
    virtual void AuthenticateAppleAsync(const std::string& token, bool create, const Vars& vars,
                                        SessionCallback done) = 0;
    // A new session from the refresh token; the answer keeps the old refresh token when the server
    // sends none. A refused refresh answers with NeedsLogin.
    virtual void SessionRefreshAsync(const Session& session, SessionCallback done) = 0;

    virtual void GetAccountAsync(const Session& session, Callback<Account> done) = 0;

    // Calls the procedure `id` (ids are case-insensitive; the server lower-cases them). No payload is not
    // the same as an empty one only on the wire: both reach the procedure as empty text.
    virtual void RpcAsync(const Session& session, const std::string& id, const std::optional<std::string>& payload,
                          RpcCallback done) = 0;

    // Friends in `state` (all states when absent), a page of at most `limit` from `cursor`.
    virtual void ListFriendsAsync(const Session& session, std::optional<FriendState> state, int limit,
                                  const std::string& cursor, Callback<FriendList> done) = 0;
    virtual void GetUsersAsync(const Session& session, const std::vector<std::string>& ids,
                               const std::vector<std::string>& usernames, Callback<std::vector<User>> done) = 0;

    // `cacheableCursor` from the last list fetches only newer notifications.
    virtual void ListNotificationsAsync(const Session& session, int limit, const std::string& cacheableCursor,
                                        Callback<NotificationList> done) = 0;
    virtual void DeleteNotificationsAsync(const Session& session, const std::vector<std::string>& ids,
                                          Callback<Done> done) = 0;

    virtual void ListLeaderboardRecordsAsync(const Session& session, const std::string& leaderboardId,
                                             const std::vector<std::string>& ownerIds, int limit,
                                             const std::string& cursor, Callback<LeaderboardRecordList> done) = 0;

    virtual void WriteStorageObjectsAsync(const Session& session, const std::vector<StorageObjectWrite>& objects,
                                          Callback<std::vector<StorageObjectAck>> done) = 0;
    virtual void ReadStorageObjectsAsync(const Session& session, const std::vector<StorageObjectId>& ids,
                                         Callback<std::vector<StorageObject>> done) = 0;
};

}  // namespace sdk::nakama
