#pragma once
// The game-server client over the network: the HTTP API (plain or TLS with the server's certificate
// checked) on a network thread of its own, answers on the main thread through the engine's
// main-thread queue. Make it on the main thread while an engine Runtime runs.
//
// Authentication uses the server key (HTTP Basic); every other call the session's token (Bearer).
// With automatic refresh on, a call whose session expires within five minutes first refreshes it and
// goes on with the new tokens; when the refresh token has expired, or the server refuses it, the call
// answers with NeedsLogin and is not made. GETs that found no server are tried again (RetryPolicy);
// nothing else is, a remote procedure never.
//
// Tokens, the server key and Authorization values never reach the log.

#include <chrono>
#include <functional>
#include <memory>

#include "sdk/nakama/IClient.h"
#include "sdk/nakama/RetryPolicy.h"

namespace sdk::nakama {

namespace detail {
class Core;
}

class Client : public IClient {
public:
    static constexpr std::chrono::seconds kDefaultTimeout{120};
    // A session this close to its expiry is refreshed before a call.
    static constexpr std::chrono::seconds kRefreshMargin{300};

    // scheme "http" or "https".
    Client(const std::string& scheme, const std::string& host, int port, const std::string& serverKey,
           bool autoRefresh = true);
    ~Client() override;
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Settings; set them before the first call.
    // The most one call may take, retries apart.
    void SetTimeout(std::chrono::milliseconds timeout);
    void SetRetryPolicy(const RetryPolicy& policy);
    // Trusts a certificate authority (PEM) beside the system's: the local server's test CA.
    bool AddCertificateAuthority(const std::string& pem);
    // The clock expiry is judged by (Unix seconds); the system clock by default.
    void SetClock(std::function<std::int64_t()> unixSeconds);

    int PendingCalls() const override;

    // Called on the main thread after the client refreshed a session on its own: the tokens to keep.
    void OnSessionRefreshed(std::function<void(const Session&)> handler);

    void AuthenticateDeviceAsync(const std::string& id, bool create, const Vars& vars, SessionCallback done) override;
    void AuthenticateCustomAsync(const std::string& id, bool create, const Vars& vars, SessionCallback done) override;
    void AuthenticateGoogleAsync(const std::string& token, bool create, const Vars& vars,
                                 SessionCallback done) override;
    void AuthenticateAppleAsync(const std::string& token, bool create, const Vars& vars, SessionCallback done) override;
    void SessionRefreshAsync(const Session& session, SessionCallback done) override;
    void GetAccountAsync(const Session& session, Callback<Account> done) override;
    void RpcAsync(const Session& session, const std::string& id, const std::optional<std::string>& payload,
                  RpcCallback done) override;
    void ListFriendsAsync(const Session& session, std::optional<FriendState> state, int limit, const std::string& cursor,
                          Callback<FriendList> done) override;
    void GetUsersAsync(const Session& session, const std::vector<std::string>& ids,
                       const std::vector<std::string>& usernames, Callback<std::vector<User>> done) override;
    void ListNotificationsAsync(const Session& session, int limit, const std::string& cacheableCursor,
                                Callback<NotificationList> done) override;
    void DeleteNotificationsAsync(const Session& session, const std::vector<std::string>& ids,
                                  Callback<Done> done) override;
    void ListLeaderboardRecordsAsync(const Session& session, const std::string& leaderboardId,
                                     const std::vector<std::string>& ownerIds, int limit, const std::string& cursor,
                                     Callback<LeaderboardRecordList> done) override;
    void WriteStorageObjectsAsync(const Session& session, const std::vector<StorageObjectWrite>& objects,
                                  Callback<std::vector<StorageObjectAck>> done) override;
    void ReadStorageObjectsAsync(const Session& session, const std::vector<StorageObjectId>& ids,
                                 Callback<std::vector<StorageObject>> done) override;

    // Engine internal: what a Socket shares with its client.
    const std::shared_ptr<detail::Core>& core() const { return core_; }

private:
public:
    struct Call;

private:
    void Authenticate(const std::string& kind, const std::string& field, const std::string& id, bool create,
                      const Vars& vars, SessionCallback done);
    // Sends the call with a live session (refreshing it first when due) and hands the answer's body, or
    // the error, to `finish` on the network thread.
    void Send(const Session& session, Call call);

    struct Hooks;
    std::shared_ptr<detail::Core> core_;
    std::shared_ptr<Hooks> hooks_;
    bool autoRefresh_;
};

}  // namespace sdk::nakama
