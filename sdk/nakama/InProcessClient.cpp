/*
 * Answers client calls inside the process, with no network traffic. A procedure call is logged,
 * checked for a token, matched to a handler by lower-cased id and run on the spot; its result or
 * error is packed into an answer. The other calls take their answer from a script if one is set,
 * or are refused. Both kinds hand the finished answer to one delivery helper, which decides
 * whether the callback runs on the next frame or immediately.
 */
#include "sdk/nakama/InProcessClient.h"

#include <cctype>
#include <exception>
#include <memory>
#include <utility>

#include "engine/object/Runtime.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace sdk::nakama {

namespace {

// Handlers, the call log and lookups all key on this form, so "GetX" and "getx" meet. The cast to
// unsigned char is needed because tolower is undefined for negative char values.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Takes the function by value so that the coroutine frame owns it; a reference could dangle by the
// time the next frame resumes it.
engine::Routine DeliverNextFrame(std::function<void()> deliver) {
    co_await engine::WaitForNextFrame();
    deliver();
}

// Without a current runtime there is no frame to wait for, so the callback runs before the calling
// method returns.
void Deliver(std::function<void()> deliver) {
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        runtime->routines().Start(DeliverNextFrame(std::move(deliver)));
    } else {
        deliver();
    }
}

}  // namespace

void InProcessClient::Register(const std::string& id, Handler handler) { handlers_[Lower(id)] = std::move(handler); }

void InProcessClient::Unregister(const std::string& id) { handlers_.erase(Lower(id)); }

// Returns copies, so the result stays valid when later calls grow the log or ClearCalls empties
// it.
std::vector<InProcessClient::Call> InProcessClient::CallsOf(const std::string& id) const {
    std::vector<Call> found;
    const std::string key = Lower(id);
    for (const Call& call : calls_) {
        if (call.Id == key) found.push_back(call);
    }
    return found;
}

// Only the answer is deferred: the handler itself runs synchronously, inside this call.
void InProcessClient::RpcAsync(const Session& session, const std::string& id, const std::optional<std::string>& payload,
                               RpcCallback done) {
    const std::string key = Lower(id);
    // Logged before any check, so calls that end in 401 or 404 appear in the log too.
    calls_.push_back({key, payload});
    RpcAnswer answer;
    // The token is tested before the lookup, so an unknown id without a token gives 401, not 404.
    if (session.AuthToken.empty()) {
        answer.Error = ApiResponseError{401, 16, "Auth token or HTTP key required"};
    } else if (auto found = handlers_.find(key); found == handlers_.end()) {
        answer.Error = ApiResponseError{404, 5, "RPC function not found"};
    } else {
        try {
            // An absent payload reaches the handler as empty text; the log above keeps the
            // difference.
            answer.Payload = found->second(payload.value_or(std::string()));
        } catch (const ApiResponseError& error) {
            // A thrown ApiResponseError passes through unchanged, keeping the handler's own status
            // and code.
            answer.Error = error;
        } catch (const std::exception& error) {
            // A handler that fails otherwise is a server fault: 500, code 13.
            answer.Error = ApiResponseError{500, 13, error.what()};
        }
    }
    // A caller may pass no callback; the handler has still run and the call is still logged.
    if (!done) return;
    Deliver([done = std::move(done), answer = std::move(answer)] { done(answer); });
}

// Defined here rather than in the header, which suffices while only the methods below instantiate
// it.
template <class T>
void InProcessClient::Refuse(Callback<T> done) {
    if (!done) return;
    Deliver([done = std::move(done)] { done(Answer<T>{ApiResponseError{501, 12, "Not served in process"}, T{}}); });
}

// Passes on a script's answer as it is, whether value or error.
template <class T>
void InProcessClient::Reply(Answer<T> answer, Callback<T> done) {
    if (!done) return;
    Deliver([done = std::move(done), answer = std::move(answer)] { done(answer); });
}

void InProcessClient::AuthenticateDeviceAsync(const std::string&, bool, const Vars&, SessionCallback done) {
    Refuse(std::move(done));
}
void InProcessClient::AuthenticateCustomAsync(const std::string&, bool, const Vars&, SessionCallback done) {
    Refuse(std::move(done));
}
void InProcessClient::AuthenticateGoogleAsync(const std::string&, bool, const Vars&, SessionCallback done) {
    Refuse(std::move(done));
}
void InProcessClient::AuthenticateAppleAsync(const std::string&, bool, const Vars&, SessionCallback done) {
    Refuse(std::move(done));
}
void InProcessClient::SessionRefreshAsync(const Session&, SessionCallback done) { Refuse(std::move(done)); }
void InProcessClient::GetAccountAsync(const Session&, Callback<Account> done) { Refuse(std::move(done)); }
// The script runs during the call, even when the callback is empty; only its answer waits. The
// session is not checked here, unlike in RpcAsync.
void InProcessClient::ListFriendsAsync(const Session&, std::optional<FriendState> state, int limit,
                                       const std::string& cursor, Callback<FriendList> done) {
    if (!FriendsScript) return Refuse(std::move(done));
    Reply(FriendsScript(state, limit, cursor), std::move(done));
}
// The script sees the ids only; the usernames are dropped.
void InProcessClient::GetUsersAsync(const Session&, const std::vector<std::string>& ids,
                                    const std::vector<std::string>&, Callback<std::vector<User>> done) {
    if (!UsersScript) return Refuse(std::move(done));
    Reply(UsersScript(ids), std::move(done));
}
void InProcessClient::ListNotificationsAsync(const Session&, int, const std::string&, Callback<NotificationList> done) {
    Refuse(std::move(done));
}
void InProcessClient::DeleteNotificationsAsync(const Session&, const std::vector<std::string>& ids,
                                               Callback<Done> done) {
    if (!DeleteNotificationsScript) return Refuse(std::move(done));
    Reply(DeleteNotificationsScript(ids), std::move(done));
}
void InProcessClient::ListLeaderboardRecordsAsync(const Session&, const std::string& leaderboardId,
                                                  const std::vector<std::string>& ownerIds, int limit,
                                                  const std::string& cursor, Callback<LeaderboardRecordList> done) {
    if (!LeaderboardScript) return Refuse(std::move(done));
    Reply(LeaderboardScript(leaderboardId, ownerIds, limit, cursor), std::move(done));
}
void InProcessClient::WriteStorageObjectsAsync(const Session&, const std::vector<StorageObjectWrite>&,
                                               Callback<std::vector<StorageObjectAck>> done) {
    Refuse(std::move(done));
}
void InProcessClient::ReadStorageObjectsAsync(const Session&, const std::vector<StorageObjectId>&,
                                              Callback<std::vector<StorageObject>> done) {
    Refuse(std::move(done));
}

}  // namespace sdk::nakama
