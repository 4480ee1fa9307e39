/*
 * Turns game-server operations into HTTP requests and their JSON answers into typed results. A
 * call that needs a session is built as a Call and given to Send, whose coroutine RunCall
 * refreshes the session when due, adds the Bearer header, makes the exchange and passes the body
 * or the error to the call's Finish. Finish parses the body and posts the caller's callback to the
 * main thread. Authentication and explicit refresh bypass Send and use the server key instead. New
 * sessions go to Core's Remember, and RunCall asks Core's Latest before it uses the session it was
 * given.
 */
#include "sdk/nakama/Client.h"

#include "sdk/nakama/detail/Core.h"  // first: asio needs <utility> ahead of it

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "engine/base/Debug.h"
#include "sdk/nakama/detail/Json.h"

namespace sdk::nakama {

namespace asio = boost::asio;
using boost::beast::http::verb;
using nlohmann::json;

// Held by a shared_ptr of its own so that calls under way can keep a weak reference: once the
// client has let go of it, a late refresh finds nothing to notify.
struct Client::Hooks {
    std::function<void(const Session&)> sessionRefreshed;
};

struct Client::Call {
    // Its Authorization stays empty until RunCall fills it in, because a refresh may replace the
    // token first.
    detail::HttpRequest Request;
    // What the log may say of the call: method and path, no query, no header.
    std::string Label;
    // On the network thread: the body of a successful answer, or the error.
    std::function<void(std::optional<ApiResponseError>, std::string)> Finish;
};

namespace {

using Finish = std::function<void(std::optional<ApiResponseError>, std::string)>;

std::string Label(verb method, const std::string& path) { return std::string(boost::beast::http::to_string(method)) + " " + path; }

// Turns an exchange into the body of a success or the call's error, and logs a failure.
std::optional<ApiResponseError> Conclude(const std::string& label, detail::HttpResult& result) {
    std::optional<ApiResponseError> error;
    // A transport failure wins over the status, which counts only when there was an answer.
    // Statuses 200 to 299 succeed, so 204 passes while 304 becomes an error read from the body.
    if (result.Failure) {
        error = result.Failure;
    } else if (result.Status < 200 || result.Status >= 300) {
        error = detail::ReadError(result.Status, result.Body);
    }
    if (error) {
        engine::Debug::LogWarning("Nakama: " + label + " failed: " + std::to_string(error->StatusCode) + " " +
                                  error->Message);
    } else {
        engine::Debug::LogDebug("Nakama: " + label + " " + std::to_string(result.Status));
    }
    return error;
}

// The session of an authentication or refresh answer; a refresh answer without a refresh token keeps
// the one it was made with.
std::optional<Session> ReadSession(const std::string& body, const std::string& oldRefreshToken) {
    // With exceptions turned off, malformed text parses to a discarded value. That is not an
    // object, so it ends in nullopt just as a missing token does.
    const json reply = json::parse(body, nullptr, false);
    if (!reply.is_object() || detail::String(reply, "token").empty()) return std::nullopt;
    std::string refresh = detail::String(reply, "refresh_token");
    if (refresh.empty()) refresh = oldRefreshToken;
    Session session = Session::Restore(detail::String(reply, "token"), refresh);
    session.Created = detail::Bool(reply, "created");
    return session;
}

// Serves both a refresh the server refused and one RunCall does not even attempt, so callers see
// the same status 401 and gRPC code 16 (unauthenticated) for either.
ApiResponseError NeedsLogin(std::string message) {
    ApiResponseError error{401, 16, std::move(message)};
    error.NeedsLogin = true;
    return error;
}

// Sends the refresh token in the body under the server key, in a single Exchange without the
// retrying variant. Its callers await it while their own frame holds the session, which keeps the
// reference valid across the co_await. Passing the new session to Remember is left to them.
asio::awaitable<Answer<Session>> Refresh(detail::Core* core, const Session& session) {
    Answer<Session> answer;
    const std::string path = "/v2/account/session/refresh";
    detail::HttpRequest request{verb::post, path, core->BasicAuthorization(), json{{"token", session.RefreshToken}}.dump()};
    detail::HttpResult result = co_await core->Exchange(request);
    if (auto error = Conclude(Label(verb::post, path), result)) {
        answer.Error = *error;
        // Only a 401 is turned into a demand to log in again. Other errors pass through unchanged,
        // so an outage during the refresh does not throw the player out of the account.
        if (error->StatusCode == 401) answer.Error = NeedsLogin(error->Message);
        co_return answer;
    }
    if (auto refreshed = ReadSession(result.Body, session.RefreshToken)) {
        answer.Value = *refreshed;
    } else {
        answer.Error = ApiResponseError{result.Status, 13, "Unreadable session answer"};
    }
    co_return answer;
}

// Session and call are taken by value because the coroutine outlives Send, and references to
// Send's arguments would dangle after the first suspension. Each way out calls Finish once; a new
// early return must do so too, or the caller never hears back.
asio::awaitable<void> RunCall(detail::Core* core, Session session, Client::Call call, bool autoRefresh,
                              std::weak_ptr<void> hooks,
                              std::function<void(std::weak_ptr<void>, const Session&)> refreshed) {
    // The game may still pass a session that an earlier call has replaced, so Core is asked first
    // and the expiry checks below judge what it returns.
    session = core->Latest(session);
    const std::int64_t now = core->Now();
    // The margin is added to the clock: at 1000 with a margin of 300, the check is made for 1300,
    // so a token ending at 1200 is already renewed. The refresh token below is judged at 1000
    // itself. Without automatic refresh the token is sent however old it is.
    if (autoRefresh && session.HasExpired(now + Client::kRefreshMargin.count())) {
        if (session.RefreshToken.empty() || session.HasRefreshExpired(now)) {
            engine::Debug::LogWarning("Nakama: " + call.Label + " not sent: the session has expired");
            call.Finish(NeedsLogin("Refresh token invalid or expired."), {});
            co_return;
        }
        Answer<Session> renewed = co_await Refresh(core, session);
        if (renewed.Error) {
            call.Finish(renewed.Error, {});
            co_return;
        }
        session = renewed.Value;
        core->Remember(session);
        // This only queues the handler for the main thread; the call goes on with the new token
        // without waiting for it.
        refreshed(hooks, session);
    }
    call.Request.Authorization = "Bearer " + session.AuthToken;
    detail::HttpResult result = co_await core->ExchangeWithRetries(call.Request);
    auto error = Conclude(call.Label, result);
    call.Finish(std::move(error), std::move(result.Body));
}

// A Finish that reads the answer's JSON with `read` and hands the result to `done` on the main thread.
template <class T, class Read>
Finish Deliver(detail::Core* core, IClient::Callback<T> done, Read read) {
    // Runs where Finish is called, on the network thread, so parsing stays off the main thread.
    // The task posted at the end owns its copy of the answer, and an empty callback posts nothing.
    return [core, done = std::move(done), read](std::optional<ApiResponseError> error, std::string body) {
        Answer<T> answer;
        if (error) {
            answer.Error = std::move(error);
        } else {
            // An empty body stands for an empty object, so a success without content goes through
            // the reader instead of becoming an error.
            const json reply = json::parse(body.empty() ? std::string("{}") : body, nullptr, false);
            if (reply.is_object()) {
                answer.Value = read(reply);
            } else {
                // Finish is not told the status, but it gets here only after a success, so 200 is
                // filled in. The 13 is gRPC's code for an internal error.
                answer.Error = ApiResponseError{200, 13, "Unreadable answer"};
            }
        }
        if (done) core->ToMain([done, answer = std::move(answer)] { done(answer); });
    };
}

// Joins the pairs in order, so limit 10 and state 2 give "?limit=10&state=2", and no pairs give an
// empty string that leaves the path as it is. Only values are encoded; keys must already be fit
// for a URL, as the literals used here are.
std::string Query(const std::vector<std::pair<std::string, std::string>>& params) {
    std::string query;
    for (const auto& [key, value] : params) {
        query += query.empty() ? "?" : "&";
        query += key + "=" + detail::UrlEncode(value);
    }
    return query;
}

// A list travels as a repeated key: ids a and b become "ids=a&ids=b". An empty list adds no
// parameter.
void AddEach(std::vector<std::pair<std::string, std::string>>& params, const std::string& key,
             const std::vector<std::string>& values) {
    for (const auto& value : values) params.emplace_back(key, value);
}

}  // namespace

Client::Client(const std::string& scheme, const std::string& host, int port, const std::string& serverKey,
               bool autoRefresh)
    : core_(std::make_shared<detail::Core>(scheme, host, port, serverKey)),
      hooks_(std::make_shared<Hooks>()),
      autoRefresh_(autoRefresh) {
    // Core keeps the limit as a count of milliseconds, so the default of 120 seconds is stored as
    // 120000.
    core_->timeoutMs = std::chrono::milliseconds(kDefaultTimeout).count();
}

Client::~Client() = default;

int Client::PendingCalls() const { return core_->pending.load(); }

void Client::SetTimeout(std::chrono::milliseconds timeout) { core_->timeoutMs = timeout.count(); }
void Client::SetRetryPolicy(const RetryPolicy& policy) { core_->SetRetryPolicy(policy); }
bool Client::AddCertificateAuthority(const std::string& pem) { return core_->AddCertificateAuthority(pem); }
void Client::SetClock(std::function<std::int64_t()> unixSeconds) { core_->SetClock(std::move(unixSeconds)); }
// The handler is replaced without a lock and read by tasks on the main thread, so call this from
// that thread. An empty handler turns the notice off.
void Client::OnSessionRefreshed(std::function<void(const Session&)> handler) {
    hooks_->sessionRefreshed = std::move(handler);
}

// Returns as soon as the coroutine is spawned; the outcome arrives only through the call's Finish.
void Client::Send(const Session& session, Call call) {
    detail::Core* core = core_.get();
    // RunCall is a free function and cannot name the private Hooks, so the weak pointer passes
    // through it as void and is cast back here. It is locked inside the task, not when the task is
    // queued, so a client destroyed in between is noticed.
    auto refreshed = [core](std::weak_ptr<void> hooks, const Session& fresh) {
        core->ToMain([hooks, fresh] {
            if (auto alive = std::static_pointer_cast<Hooks>(hooks.lock()); alive && alive->sessionRefreshed) {
                alive->sessionRefreshed(fresh);
            }
        });
    };
    core->Spawn(RunCall(core, session, std::move(call), autoRefresh_, hooks_, std::move(refreshed)));
}

// The kind picks the end of the path and the field names the body member that carries the id:
// "device" with "id" posts {"id": ...} to /v2/account/authenticate/device. The vars member is left
// out when there are none.
void Client::Authenticate(const std::string& kind, const std::string& field, const std::string& id, bool create,
                          const Vars& vars, SessionCallback done) {
    detail::Core* core = core_.get();
    const std::string path = "/v2/account/authenticate/" + kind;
    json body{{field, id}};
    if (!vars.empty()) body["vars"] = vars;
    detail::HttpRequest request{verb::post, path + Query({{"create", create ? "true" : "false"}}),
                                core->BasicAuthorization(), body.dump()};
    // The lambda captures nothing and takes all it needs as parameters, which are copied into the
    // coroutine's frame. Captures would live in the lambda object, which is gone once Authenticate
    // returns while the exchange still runs.
    auto run = [](detail::Core* core, detail::HttpRequest request, std::string label,
                  SessionCallback done) -> asio::awaitable<void> {
        detail::HttpResult result = co_await core->Exchange(request);
        Answer<Session> answer;
        if (auto error = Conclude(label, result)) {
            answer.Error = *error;
        } else if (auto session = ReadSession(result.Body, {})) {
            answer.Value = *session;
            // Done before the callback is posted, so that calls made from the callback find the
            // session already known to Core.
            core->Remember(*session);
        } else {
            answer.Error = ApiResponseError{result.Status, 13, "Unreadable session answer"};
        }
        if (done) core->ToMain([done, answer = std::move(answer)] { done(answer); });
    };
    core->Spawn(run(core, std::move(request), Label(verb::post, path), std::move(done)));
}

void Client::AuthenticateDeviceAsync(const std::string& id, bool create, const Vars& vars, SessionCallback done) {
    Authenticate("device", "id", id, create, vars, std::move(done));
}
void Client::AuthenticateCustomAsync(const std::string& id, bool create, const Vars& vars, SessionCallback done) {
    Authenticate("custom", "id", id, create, vars, std::move(done));
}
// For this provider and the next the credential is a token, so the body member is "token" rather
// than "id".
void Client::AuthenticateGoogleAsync(const std::string& token, bool create, const Vars& vars, SessionCallback done) {
    Authenticate("google", "token", token, create, vars, std::move(done));
}
void Client::AuthenticateAppleAsync(const std::string& token, bool create, const Vars& vars, SessionCallback done) {
    Authenticate("apple", "token", token, create, vars, std::move(done));
}

// Refreshes at once, whatever the expiry and the automatic refresh setting say. The handler of
// OnSessionRefreshed is not called; the new session comes through the callback alone, and a
// failure leaves Core's remembered session untouched.
void Client::SessionRefreshAsync(const Session& session, SessionCallback done) {
    detail::Core* core = core_.get();
    auto run = [](detail::Core* core, Session session, SessionCallback done) -> asio::awaitable<void> {
        Answer<Session> answer = co_await Refresh(core, session);
        if (!answer.Error) core->Remember(answer.Value);
        if (done) core->ToMain([done, answer = std::move(answer)] { done(answer); });
    };
    core->Spawn(run(core, session, std::move(done)));
}

void Client::GetAccountAsync(const Session& session, Callback<Account> done) {
    const std::string path = "/v2/account";
    // The third member of the request, its authorization, is left empty for RunCall, and the
    // fourth is the body, which a GET lacks.
    Send(session, {{verb::get, path, {}, {}}, Label(verb::get, path),
                   Deliver<Account>(core_.get(), std::move(done), detail::ReadAccount)});
}

// The payload text is quoted once more as JSON: {"a":1} is sent as "{\"a\":1}". No payload sends
// an empty body, whereas an empty payload sends a pair of quotes, so the two differ on the wire.
void Client::RpcAsync(const Session& session, const std::string& id, const std::optional<std::string>& payload,
                      RpcCallback done) {
    const std::string path = "/v2/rpc/" + detail::UrlEncode(id);
    // The body is the payload as one JSON string.
    const std::string body = payload ? json(*payload).dump() : std::string();
    detail::Core* core = core_.get();
    // Does by hand what Deliver does, because RpcAnswer carries its result in Payload rather than
    // Value. The payload is returned as text and not parsed further.
    Finish finish = [core, done = std::move(done)](std::optional<ApiResponseError> error, std::string reply) {
        RpcAnswer answer;
        if (error) {
            answer.Error = std::move(error);
        } else {
            const json parsed = json::parse(reply.empty() ? std::string("{}") : reply, nullptr, false);
            if (parsed.is_object()) {
                answer.Payload = detail::String(parsed, "payload");
            } else {
                answer.Error = ApiResponseError{200, 13, "Unreadable answer"};
            }
        }
        if (done) core->ToMain([done, answer = std::move(answer)] { done(answer); });
    };
    Send(session, {{verb::post, path, {}, body}, Label(verb::post, path), std::move(finish)});
}

void Client::ListFriendsAsync(const Session& session, std::optional<FriendState> state, int limit,
                              const std::string& cursor, Callback<FriendList> done) {
    std::vector<std::pair<std::string, std::string>> params{{"limit", std::to_string(limit)}};
    // The enum's numbers are the wire values, so InviteReceived is sent as "state=2". Without a
    // state the parameter is omitted; sending 0 instead would ask for Friend.
    if (state) params.emplace_back("state", std::to_string(static_cast<int>(*state)));
    if (!cursor.empty()) params.emplace_back("cursor", cursor);
    const std::string path = "/v2/friend";
    // The label is made from the bare path, which keeps the cursor and other query values out of
    // the log.
    Send(session, {{verb::get, path + Query(params), {}, {}}, Label(verb::get, path),
                   Deliver<FriendList>(core_.get(), std::move(done), detail::ReadFriendList)});
}

void Client::GetUsersAsync(const Session& session, const std::vector<std::string>& ids,
                           const std::vector<std::string>& usernames, Callback<std::vector<User>> done) {
    std::vector<std::pair<std::string, std::string>> params;
    // Ids and usernames can be mixed in one request; with both lists empty the path goes out
    // without a query.
    AddEach(params, "ids", ids);
    AddEach(params, "usernames", usernames);
    const std::string path = "/v2/user";
    Send(session, {{verb::get, path + Query(params), {}, {}}, Label(verb::get, path),
                   Deliver<std::vector<User>>(core_.get(), std::move(done), detail::ReadUsers)});
}

void Client::ListNotificationsAsync(const Session& session, int limit, const std::string& cacheableCursor,
                                    Callback<NotificationList> done) {
    std::vector<std::pair<std::string, std::string>> params{{"limit", std::to_string(limit)}};
    // An empty cursor is left out rather than sent as an empty value.
    if (!cacheableCursor.empty()) params.emplace_back("cacheable_cursor", cacheableCursor);
    const std::string path = "/v2/notification";
    Send(session, {{verb::get, path + Query(params), {}, {}}, Label(verb::get, path),
                   Deliver<NotificationList>(core_.get(), std::move(done), detail::ReadNotificationList)});
}

void Client::DeleteNotificationsAsync(const Session& session, const std::vector<std::string>& ids,
                                      Callback<Done> done) {
    std::vector<std::pair<std::string, std::string>> params;
    AddEach(params, "ids", ids);
    const std::string path = "/v2/notification";
    // The reader ignores the content, yet Deliver still wants an object or an empty body, so a
    // success with other content reports an error.
    Send(session, {{verb::delete_, path + Query(params), {}, {}}, Label(verb::delete_, path),
                   Deliver<Done>(core_.get(), std::move(done), [](const json&) { return Done{}; })});
}

void Client::ListLeaderboardRecordsAsync(const Session& session, const std::string& leaderboardId,
                                         const std::vector<std::string>& ownerIds, int limit,
                                         const std::string& cursor, Callback<LeaderboardRecordList> done) {
    std::vector<std::pair<std::string, std::string>> params{{"limit", std::to_string(limit)}};
    AddEach(params, "owner_ids", ownerIds);
    if (!cursor.empty()) params.emplace_back("cursor", cursor);
    // The id is encoded because it becomes a path segment, where a slash would otherwise split it.
    // Being part of the path, it does appear in the log label.
    const std::string path = "/v2/leaderboard/" + detail::UrlEncode(leaderboardId);
    Send(session, {{verb::get, path + Query(params), {}, {}}, Label(verb::get, path),
                   Deliver<LeaderboardRecordList>(core_.get(), std::move(done), detail::ReadLeaderboardRecordList)});
}

// All objects go out in one request, in the order given. Each Value is sent as a JSON string
// holding its text, not as a nested object.
void Client::WriteStorageObjectsAsync(const Session& session, const std::vector<StorageObjectWrite>& objects,
                                      Callback<std::vector<StorageObjectAck>> done) {
    json list = json::array();
    for (const auto& object : objects) {
        json entry{{"collection", object.Collection},
                   {"key", object.Key},
                   {"value", object.Value},
                   {"permission_read", object.PermissionRead},
                   {"permission_write", object.PermissionWrite}};
        // Leaving the member out is how an unconditional write is expressed; "*" and hashes are
        // passed on as they are.
        if (!object.Version.empty()) entry["version"] = object.Version;
        list.push_back(std::move(entry));
    }
    const std::string path = "/v2/storage";
    Send(session, {{verb::put, path, {}, json{{"objects", list}}.dump()}, Label(verb::put, path),
                   Deliver<std::vector<StorageObjectAck>>(core_.get(), std::move(done), detail::ReadStorageAcks)});
}

void Client::ReadStorageObjectsAsync(const Session& session, const std::vector<StorageObjectId>& ids,
                                     Callback<std::vector<StorageObject>> done) {
    json list = json::array();
    // The owner is sent even when empty, since an empty one has a meaning of its own.
    for (const auto& id : ids) list.push_back({{"collection", id.Collection}, {"key", id.Key}, {"user_id", id.UserId}});
    const std::string path = "/v2/storage";
    // A read, but made with POST because the list of ids travels in the body.
    Send(session, {{verb::post, path, {}, json{{"object_ids", list}}.dump()}, Label(verb::post, path),
                   Deliver<std::vector<StorageObject>>(core_.get(), std::move(done), detail::ReadStorageObjects)});
}

}  // namespace sdk::nakama
