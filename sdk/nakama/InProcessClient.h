#pragma once
// A client whose procedures run in this process: handlers registered by id answer the calls. It stands
// in for the network client where no server runs (tests, the headless client). The answer is handed
// back on the next engine frame (at once when no engine runs), as a network answer would be.
//
// A handler returns the payload text, or throws ApiResponseError to answer with an error. An unknown id
// answers as the server does: status 404, code 5, "RPC function not found". A session without a token
// answers 401, code 16. Friend listing, user lookup, notification deletion and leaderboard listing are
// answered by the scripts a test sets (each gets the call's arguments); without one, and for the other
// calls (authentication, storage, ...), they answer status 501, code 12.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sdk/nakama/IClient.h"

namespace sdk::nakama {

class InProcessClient : public IClient {
public:
    using Handler = std::function<std::string(const std::string& payload)>;

    struct Call {
        std::string Id;
        std::optional<std::string> Payload;
    };

    // Scripts of the non-procedure calls; a script answers with a value or an error.
    std::function<Answer<FriendList>(std::optional<FriendState> state, int limit, const std::string& cursor)>
        FriendsScript;
    std::function<Answer<std::vector<User>>(const std::vector<std::string>& ids)> UsersScript;
    std::function<Answer<Done>(const std::vector<std::string>& ids)> DeleteNotificationsScript;
    std::function<Answer<LeaderboardRecordList>(const std::string& leaderboardId,
                                                const std::vector<std::string>& ownerIds, int limit,
                                                const std::string& cursor)>
        LeaderboardScript;

    // Replaces the handler of that id.
    void Register(const std::string& id, Handler handler);
    void Unregister(const std::string& id);

    void RpcAsync(const Session& session, const std::string& id, const std::optional<std::string>& payload,
                  RpcCallback done) override;

    void AuthenticateDeviceAsync(const std::string& id, bool create, const Vars& vars, SessionCallback done) override;
    void AuthenticateCustomAsync(const std::string& id, bool create, const Vars& vars, SessionCallback done) override;
    void AuthenticateGoogleAsync(const std::string& token, bool create, const Vars& vars,
                                 SessionCallback done) override;
    void AuthenticateAppleAsync(const std::string& token, bool create, const Vars& vars, SessionCallback done) override;
    void SessionRefreshAsync(const Session& session, SessionCallback done) override;
    void GetAccountAsync(const Session& session, Callback<Account> done) override;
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

    // Every call made, in order (ids lower-cased).
    const std::vector<Call>& Calls() const { return calls_; }
    // The calls of one procedure.
    std::vector<Call> CallsOf(const std::string& id) const;
    void ClearCalls() { calls_.clear(); }

private:
    template <class T>
    void Refuse(Callback<T> done);
    template <class T>
    void Reply(Answer<T> answer, Callback<T> done);

    std::map<std::string, Handler> handlers_;
    std::vector<Call> calls_;
};

}  // namespace sdk::nakama
