/*
 * Takes each HTTP request through Handle, which answers a few open paths itself, sends logins,
 * token refreshes and procedure calls to their own methods, and lets the remaining /v2/ paths on
 * only with a valid access token. Logins and refreshes give out signed tokens tied to a row in the
 * sessions table, which later requests look up again. Procedures from HTTP and from the socket
 * meet in RunRpc, which runs them in one transaction under mutex_. Pushes they produce go out
 * through the hook after the commit.
 */
#include "apps/local-server/GameService.h"
#include "apps/local-server/HttpHelpers.h"

#include <openssl/rand.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace local_server {

using namespace http_helpers;

namespace {

// Each entry must be a single statement, because Query compiles just the first one in a string.
// Neighbouring literals without a comma join into one entry, so a lost comma would merge two
// tables. IF NOT EXISTS leaves an existing table as it is, so a column added here does not reach a
// database that already has that table. Several INSERTs elsewhere give values by position and rely
// on the column order.
const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS accounts(id TEXT PRIMARY KEY, username TEXT UNIQUE NOT NULL, display_name TEXT,"
    " lang_tag TEXT, metadata TEXT, custom_id TEXT, create_time INTEGER, update_time INTEGER)",
    "CREATE TABLE IF NOT EXISTS identities(kind TEXT, ext_id TEXT, user_id TEXT NOT NULL, PRIMARY KEY(kind, ext_id))",
    "CREATE TABLE IF NOT EXISTS sessions(tid TEXT PRIMARY KEY, user_id TEXT NOT NULL, revoked INTEGER DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS records(user_id TEXT PRIMARY KEY, blocks TEXT NOT NULL, meta TEXT NOT NULL,"
    " cloud TEXT, cloud_time TEXT)",
    "CREATE TABLE IF NOT EXISTS battles(battle_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, map_id INTEGER,"
    " category TEXT, started INTEGER, state TEXT DEFAULT 'started', reply TEXT, extra TEXT)",
    "CREATE TABLE IF NOT EXISTS orders(game_order_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, product_id TEXT,"
    " price INTEGER, channel TEXT, channel_order_id TEXT, status TEXT DEFAULT 'pending', order_id TEXT,"
    " reply TEXT, created INTEGER)",
    "CREATE TABLE IF NOT EXISTS mail(id TEXT PRIMARY KEY, seq INTEGER, user_id TEXT NOT NULL, title TEXT,"
    " message TEXT, rewards TEXT, create_time INTEGER, expire_time INTEGER, claimed INTEGER DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS friends(user_id TEXT, friend_id TEXT, state INTEGER, update_time INTEGER,"
    " PRIMARY KEY(user_id, friend_id))",
    "CREATE TABLE IF NOT EXISTS friend_messages(id TEXT PRIMARY KEY, seq INTEGER, user_id TEXT, body TEXT,"
    " consumed INTEGER DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS notifications(id TEXT PRIMARY KEY, seq INTEGER, user_id TEXT, subject TEXT,"
    " content TEXT, code INTEGER, sender_id TEXT, create_time INTEGER)",
    "CREATE TABLE IF NOT EXISTS leaderboards(id TEXT PRIMARY KEY, sort_desc INTEGER DEFAULT 1)",
    "CREATE TABLE IF NOT EXISTS leaderboard_records(leaderboard_id TEXT, owner_id TEXT, username TEXT,"
    " score INTEGER, subscore INTEGER, num_score INTEGER, metadata TEXT, create_time INTEGER,"
    " update_time INTEGER, PRIMARY KEY(leaderboard_id, owner_id))",
    "CREATE TABLE IF NOT EXISTS ranking_likes(board TEXT, user_id TEXT, likes INTEGER, PRIMARY KEY(board, user_id))",
    "CREATE TABLE IF NOT EXISTS storage(collection TEXT, key TEXT, user_id TEXT, value TEXT, version TEXT,"
    " permission_read INTEGER, permission_write INTEGER, create_time INTEGER, update_time INTEGER,"
    " PRIMARY KEY(collection, key, user_id))",
    "CREATE TABLE IF NOT EXISTS error_reports(seq INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT, body TEXT,"
    " time INTEGER)",
    "CREATE TABLE IF NOT EXISTS counters(name TEXT PRIMARY KEY, value INTEGER)",
    // The leaderboards the RPCs write; others are created by nothing and answer "not found".
    "INSERT OR IGNORE INTO leaderboards(id) VALUES ('map_damage'), ('world_boss')",
};

}  // namespace

// Makes a random version 4 UUID as 36 lower-case characters; the 37th byte of the buffer is the
// terminating zero.
std::string NewUuid() {
    unsigned char b[16];
    RAND_bytes(b, sizeof b);
    // These bits mark the version and the variant. A random 0xAB in byte 6 becomes 0x4B, and 0xFF
    // in byte 8 becomes 0xBF, so the third group starts with 4 and the fourth with 8, 9, a or b.
    b[6] = (b[6] & 0x0F) | 0x40;
    b[8] = (b[8] & 0x3F) | 0x80;
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return out;
}

// Formats in UTC, so 0 gives "1970-01-01T00:00:00Z". It uses gmtime_r because gmtime returns a
// shared buffer that another thread could overwrite.
std::string Rfc3339(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// The comma expression creates the data folder before the database opens, as SQLite creates a
// missing file but not a missing folder. Members are initialised in the order of their
// declaration, so settings_ has to be declared ahead of db_.
GameService::GameService(Settings settings, GameTables tables)
    : settings_(std::move(settings)),
      tables_(std::move(tables)),
      db_((std::filesystem::create_directories(settings_.dataDir), settings_.dataDir + "/server.db")) {
    // The whole schema goes in as one transaction, so a start that is cut short leaves no
    // half-made set of tables. On later starts the statements find everything in place.
    db_.Transaction([&] {
        for (const char* sql : kSchema) db_.Exec(sql);
    });
    RegisterRpcs();
}

GameService::~GameService() = default;

int64_t GameService::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Fills the table that RunRpc and Rpc search. Both search it without taking mutex_, so it must not
// change once requests are being served. Names have to be registered in lower case, because both
// callers lower the id before the lookup.
void GameService::RegisterRpcs() {
    RegisterLoginRpcs(rpcs_);
    RegisterBattleRpcs(rpcs_);
    RegisterPayRpcs(rpcs_);
    RegisterSocialRpcs(rpcs_);
    RegisterQuestRpcs(rpcs_);
    RegisterEquipRpcs(rpcs_);
    RegisterRankingRpcs(rpcs_);
    RegisterEnergyRpcs(rpcs_);
    RegisterShopRpcs(rpcs_);
    RegisterMissionRpcs(rpcs_);
    RegisterBossRpcs(rpcs_);
}

void GameService::SetPushHook(std::function<void(const Push&)> hook) {
    std::lock_guard lock(hookMutex_);
    pushHook_ = std::move(hook);
}

// The hook runs while hookMutex_ is held, so a SetPushHook from another thread waits for a
// delivery under way, and the old hook is no longer running once it returns. Without a hook the
// pushes are dropped.
void GameService::Deliver(std::vector<Push> pushes) {
    std::lock_guard lock(hookMutex_);
    if (!pushHook_) return;
    for (auto& p : pushes) pushHook_(p);
}

// A token that verifies is not enough: its session row must exist and not be revoked, and the
// account must still be there. That is how logging out or deleting an account ends tokens before
// they expire. The lock is released on return, before the caller goes on to a method that takes it
// itself.
std::optional<TokenClaims> GameService::CheckAccessToken(const std::string& token) {
    auto claims = VerifyToken(token, settings_.encryptionKey, Now());
    if (!claims) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto revoked = db_.Integer("SELECT revoked FROM sessions WHERE tid=?", {claims->tid});
    if (!revoked || *revoked) return std::nullopt;
    if (!db_.Integer("SELECT 1 FROM accounts WHERE id=?", {claims->uid})) return std::nullopt;
    return claims;
}

// Writes the session row and signs an access and a refresh token for it. Both carry the same tid,
// so revoking that one row ends both. It takes no lock; Authenticate calls it with mutex_ held and
// inside its transaction, so a failed login leaves no session behind.
nlohmann::json GameService::Session(const std::string& userId, const std::string& username,
                                    const std::map<std::string, std::string>& vars, bool created) {
    TokenClaims c;
    c.tid = NewUuid();
    c.uid = userId;
    c.usn = username;
    c.vrs = vars;
    c.iat = Now();
    db_.Exec("INSERT INTO sessions(tid, user_id) VALUES (?, ?)", {c.tid, userId});
    nlohmann::json out;
    if (created) out["created"] = true;
    // The same claims are signed twice with a different expiry and key. The order matters: exp has
    // to be set just before each signing.
    c.exp = c.iat + settings_.tokenExpirySec;
    out["token"] = SignToken(c, settings_.encryptionKey);
    c.exp = c.iat + settings_.refreshTokenExpirySec;
    out["refresh_token"] = SignToken(c, settings_.refreshEncryptionKey);
    return out;
}

// The order of the checks decides who needs a token. Logins, refreshes and procedures come before
// the Bearer test because they check their own credentials; whatever is left under /v2/ must pass
// it.
HttpResponse GameService::Handle(const HttpRequest& request) {
    auto qpos = request.target.find('?');
    std::string path = request.target.substr(0, qpos);
    std::string query = qpos == std::string::npos ? "" : request.target.substr(qpos + 1);
    try {
        if (path == "/healthcheck") return {};
        if (path == "/api/oc/game_notice") {
            // The notices an operator put into the data folder; none is an empty successful list.
            nlohmann::json list = nlohmann::json::array();
            std::ifstream in(settings_.dataDir + "/notices.json");
            if (in) {
                auto doc = nlohmann::json::parse(in, nullptr, false);
                if (doc.is_array()) list = doc;
            }
            std::string lastTime = QueryValue(ParseQuery(query), "lastTime");
            nlohmann::json newer = nlohmann::json::array();
            // The times are compared as text, which gives the right order only if all of them
            // share one fixed-width format, such as "2024-01-09" before "2024-01-10".
            for (auto& n : list)
                if (n.is_object() && n.value("CreateTime", "") > lastTime) newer.push_back(n);
            // The list is encoded three times over: the notices become a string in Payload, that
            // reply becomes a string in payload, and the outer object is the body. The reader has
            // to parse once per layer.
            nlohmann::json reply = {{"IsSuccess", true}, {"Payload", newer.dump()}};
            return {200, nlohmann::json{{"payload", reply.dump()}}.dump()};
        }
        if (path.rfind("/update/", 0) == 0 && request.method == "GET") {
            std::string name = path.substr(8);
            // The name must be one plain file name. A slash is not among the accepted characters,
            // so "a/b.zip" gives 404, as do an empty name and one that starts with a dot.
            bool safe = !name.empty() && name[0] != '.';
            for (char c : name)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') safe = false;
            std::ifstream in(settings_.dataDir + "/update/" + name, std::ios::binary);
            if (!safe || !in) return Error(404, 5, "Not Found");
            std::stringstream ss;
            ss << in.rdbuf();
            return {200, ss.str(), "application/zip"};
        }
        const std::string authPrefix = "/v2/account/authenticate/";
        if (path.rfind(authPrefix, 0) == 0) {
            if (request.method != "POST") return Error(501, 12, "Method Not Allowed");
            return Authenticate(path.substr(authPrefix.size()), request, query);
        }
        if (path == "/v2/account/session/refresh") return Refresh(request);
        if (path.rfind("/v2/rpc/", 0) == 0) return Rpc(path.substr(8), request, query);
        if (path.rfind("/v2/", 0) != 0) return Error(404, 5, "Not Found");

        if (request.authorization.rfind("Bearer ", 0) != 0) {
            auto r = Error(401, 16, "Auth token required");
            r.wwwAuthenticate = "Auth token required";
            return r;
        }
        auto user = CheckAccessToken(request.authorization.substr(7));
        if (!user) {
            auto r = Error(401, 16, "Auth token invalid");
            r.wwwAuthenticate = "Auth token invalid";
            return r;
        }
        if (path == "/v2/session/logout") return Logout(*user, request);
        return Rest(path, *user, request, query);
    } catch (const RpcError& e) {
        return Error(HttpStatusOf(e.code), e.code, e.message);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "local-server: %s %s failed: %s\n", request.method.c_str(), path.c_str(), e.what());
        return Error(500, 13, "Internal error");
    }
}

// Logs a player in, creating the account on first contact. The server key is checked first, then
// the request, and all of that happens before the lock is taken, so a refused request never holds
// up others.
HttpResponse GameService::Authenticate(const std::string& kind, const HttpRequest& request, const std::string& query) {
    auto key = BasicUser(request.authorization);
    if (!key) {
        auto r = Error(401, 16, "Server key required");
        r.wwwAuthenticate = "Server key required";
        return r;
    }
    if (*key != settings_.serverKey) {
        auto r = Error(401, 16, "Server key invalid");
        r.wwwAuthenticate = "Server key invalid";
        return r;
    }
    auto body = nlohmann::json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
    if (!body.is_object()) return Error(400, 3, "Unable to read request body");
    std::map<std::string, std::string> vars;
    // Only string values are kept, since vars maps strings to strings. They travel inside the
    // tokens and are not stored in the database.
    if (body.contains("vars") && body["vars"].is_object())
        for (auto& [k, v] : body["vars"].items())
            if (v.is_string()) vars[k] = v.get<std::string>();

    std::string identityKind = kind, externalId;
    if (kind == "device") {
        externalId = body.value("id", "");
        if (!ValidName(externalId, 10, 128)) return Error(400, 3, "Device ID invalid, must be 10-128 bytes.");
    } else if (kind == "custom") {
        externalId = body.value("id", "");
        if (!ValidName(externalId, 6, 128)) return Error(400, 3, "Custom ID invalid, must be 6-128 bytes.");
    } else if (kind == "google" || kind == "apple") {
        externalId = body.value("token", "");
        if (externalId.empty()) return Error(400, 3, kind == "google" ? "Google access token is required."
                                                                      : "Apple ID token is required.");
        // Offline, no social token can be verified: the test rule takes any token up to 4 KiB.
        if (externalId.size() > 4096) return Error(401, 16, "Could not authenticate " + kind + " profile.");
    } else {
        return Error(404, 5, "Not Found");
    }
    // A login SDK's access token changes from one login to the next; its union id does not.
    if (kind != "device") {
        // The kind changes to "union" along with the id, so custom, google and apple logins with
        // the same unionId all reach one account. The checks above on the id or token sent have
        // still run, so a unionId does not replace a missing token.
        auto it = vars.find("unionId");
        if (it != vars.end() && !it->second.empty()) {
            identityKind = "union";
            externalId = it->second;
        }
    }
    auto q = ParseQuery(query);
    // Accounts are created unless the query says exactly create=false.
    bool create = QueryValue(q, "create", "true") != "false";
    std::string username = QueryValue(q, "username");
    if (!username.empty() && !ValidName(username, 1, 128)) return Error(400, 3, "Username invalid, no spaces or control characters allowed.");

    // The lookup and the inserts share one lock and one transaction. Otherwise two first logins
    // with the same device could both find nothing and both try to create the account.
    std::lock_guard lock(mutex_);
    auto reply = db_.Transaction([&]() -> HttpResponse {
        auto existing = db_.Text("SELECT user_id FROM identities WHERE kind=? AND ext_id=?", {identityKind, externalId});
        // A known identity logs in under its stored name; a username in the query is ignored then.
        // The Errors returned in this lambda commit, which changes nothing because they come
        // before the first write.
        if (existing) {
            auto name = db_.Text("SELECT username FROM accounts WHERE id=?", {*existing});
            if (!name) return Error(404, 5, "User account not found.");
            return {200, Session(*existing, *name, vars, false).dump()};
        }
        if (!create) return Error(404, 5, "User account not found.");
        if (username.empty()) {
            // Draws again until the name is free. The column is UNIQUE, so a clash would otherwise
            // make the INSERT throw and turn the login into a 500.
            do username = RandomLetters(10);
            while (db_.Integer("SELECT 1 FROM accounts WHERE username=?", {username}));
        } else if (db_.Integer("SELECT 1 FROM accounts WHERE username=?", {username})) {
            return Error(409, 6, "Username is already in use.");
        }
        std::string id = NewUuid();
        int64_t now = Now();
        // The account, its identity, its starting record and its session are written together or
        // not at all, so later code can count on a records row for each account made here.
        db_.Exec("INSERT INTO accounts(id, username, custom_id, create_time, update_time) VALUES (?,?,?,?,?)",
                 {id, username, kind == "custom" ? externalId : std::string(), now, now});
        db_.Exec("INSERT INTO identities(kind, ext_id, user_id) VALUES (?,?,?)", {identityKind, externalId, id});
        nlohmann::json meta = {{"EnergyTime", now}};
        db_.Exec("INSERT INTO records(user_id, blocks, meta) VALUES (?,?,?)",
                 {id, DefaultBlocks(tables_).dump(), meta.dump()});
        return {200, Session(id, username, vars, true).dump()};
    });
    return reply;
}

// Exchanges a refresh token for a new pair. The tid is carried over and no session row is added,
// so a later logout with either new token also ends the tokens given out before.
HttpResponse GameService::Refresh(const HttpRequest& request) {
    auto key = BasicUser(request.authorization);
    if (!key) return Error(401, 16, "Server key required");
    if (*key != settings_.serverKey) return Error(401, 16, "Server key invalid");
    auto body = nlohmann::json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
    if (!body.is_object() || !body.contains("token") || !body["token"].is_string())
        return Error(400, 3, "Refresh token is required.");
    auto claims = VerifyToken(body["token"].get<std::string>(), settings_.refreshEncryptionKey, Now());
    std::lock_guard lock(mutex_);
    // The test on claims comes first because the query needs its tid. A missing row counts as
    // revoked through value_or(1), which covers sessions deleted along with their account.
    if (!claims || db_.Integer("SELECT revoked FROM sessions WHERE tid=?", {claims->tid}).value_or(1))
        return Error(401, 16, "Refresh token invalid or expired.");
    auto vars = claims->vrs;
    // Vars that are sent replace the old ones as a whole. A token with {a, b} refreshed with {c}
    // ends up with {c}; without a vars object it keeps {a, b}.
    if (body.contains("vars") && body["vars"].is_object()) {
        vars.clear();
        for (auto& [k, v] : body["vars"].items())
            if (v.is_string()) vars[k] = v.get<std::string>();
    }
    TokenClaims c = *claims;
    c.vrs = vars;
    c.iat = Now();
    nlohmann::json out;
    c.exp = c.iat + settings_.tokenExpirySec;
    out["token"] = SignToken(c, settings_.encryptionKey);
    c.exp = c.iat + settings_.refreshTokenExpirySec;
    out["refresh_token"] = SignToken(c, settings_.refreshEncryptionKey);
    return {200, out.dump()};
}

// With neither token in the body, it revokes all sessions of the player, on every device. With one
// or both, it revokes just the sessions they belong to. As the two tokens of a login share a tid,
// sending either one is enough.
HttpResponse GameService::Logout(const TokenClaims& user, const HttpRequest& request) {
    auto body = nlohmann::json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
    if (!body.is_object()) return Error(400, 3, "Unable to read request body");
    std::string token = body.value("token", ""), refresh = body.value("refresh_token", "");
    std::lock_guard lock(mutex_);
    db_.Transaction([&] {
        if (token.empty() && refresh.empty()) {
            db_.Exec("UPDATE sessions SET revoked=1 WHERE user_id=?", {user.uid});
            return;
        }
        // Only the caller's own sessions can be revoked.
        if (auto c = VerifyToken(token, settings_.encryptionKey, 0); c && c->uid == user.uid)
            db_.Exec("UPDATE sessions SET revoked=1 WHERE tid=? AND user_id=?", {c->tid, user.uid});
        if (auto c = VerifyToken(refresh, settings_.refreshEncryptionKey, 0); c && c->uid == user.uid)
            db_.Exec("UPDATE sessions SET revoked=1 WHERE tid=? AND user_id=?", {c->tid, user.uid});
    });
    return {};
}

// Runs one procedure for both HTTP and socket callers. The id must already be in lower case. The
// handler's database writes, the Save of its call and the collecting of its pushes form one
// transaction, so a throw from any of them undoes the writes. Handlers must not open a transaction
// of their own, because SQLite does not nest BEGIN.
std::string GameService::RunRpc(const std::string& id, const std::string& userId, const std::string& username,
                                const std::string& payload) {
    auto it = rpcs_.find(id);
    if (it == rpcs_.end()) throw RpcError{5, "RPC function not found"};
    std::vector<Push> pushes;
    std::string result;
    {
        std::lock_guard lock(mutex_);
        try {
            result = db_.Transaction([&] {
                Call call(*this, userId, username);
                std::string out = it->second(call, payload);
                // Save runs inside the transaction, so what it writes commits or rolls back with
                // the handler's own statements. The pushes are only collected here; a throw before
                // this point leaves the list empty.
                call.Save();
                pushes = call.TakePushes();
                return out;
            });
        } catch (const nlohmann::json::exception&) {
            // A member of the wrong type in the payload: the caller's fault, and nothing was written.
            throw RpcError{3, "payload member of the wrong type"};
        }
    }
    // After the commit and outside the lock: no client hears of a change that was rolled back, and
    // a slow hook does not hold up other requests.
    Deliver(std::move(pushes));
    return result;
}

// The connection has already supplied the claims, so no token is checked here. An RpcError passes
// through to the caller, which has to turn it into its own reply.
std::string GameService::SocketRpc(const TokenClaims& user, const std::string& id, const std::string& payload) {
    std::string lower;
    for (char c : id) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return RunRpc(lower, user.uid, user.usn, payload);
}

// Calls a procedure over HTTP, either for a signed-in player or for a server that holds the HTTP
// key. It works out who is calling, then the payload, then checks that the procedure exists, and
// hands over to RunRpc without holding mutex_, since RunRpc takes it.
HttpResponse GameService::Rpc(const std::string& rawId, const HttpRequest& request, const std::string& query) {
    auto rpcError = [](int status, int code, const std::string& message) {
        return HttpResponse{status, nlohmann::json{{"error", message}, {"message", message}, {"code", code}}.dump()};
    };
    std::string id;
    for (char c : rawId) id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (id.empty()) return rpcError(400, 3, "RPC ID must be set");
    auto q = ParseQuery(query);
    std::string userId, username;
    // The first credential present decides. A wrong http_key in the query is refused even if the
    // request also carries a good Bearer token. Only the Bearer branch sets a player.
    if (q.count("http_key")) {
        if (QueryValue(q, "http_key") != settings_.httpKey) return rpcError(401, 16, "HTTP key invalid");
    } else if (auto basic = BasicUser(request.authorization)) {
        if (*basic != settings_.httpKey) return rpcError(401, 16, "HTTP key invalid");
    } else if (request.authorization.rfind("Bearer ", 0) == 0) {
        auto user = CheckAccessToken(request.authorization.substr(7));
        if (!user) return rpcError(401, 16, "Auth token invalid");
        userId = user->uid;
        username = user->usn;
    } else {
        return rpcError(401, 16, "Auth token or HTTP key required");
    }
    std::string payload;
    bool unwrap = q.count("unwrap") > 0;
    // With unwrap the body is the payload as it stands. Without it the body must be a JSON string
    // that holds the payload, so {"a":1} has to be sent as "{\"a\":1}"; a bare object gives 400.
    // GET and an empty POST leave the payload empty.
    if (request.method == "POST" && !request.body.empty()) {
        if (unwrap) {
            payload = request.body;
        } else {
            auto body = nlohmann::json::parse(request.body, nullptr, false);
            if (body.is_discarded()) return rpcError(400, 3, "Unable to read request body");
            if (!body.is_string()) {
                std::string type = body.is_object() ? "object" : body.is_array() ? "array" : body.is_number() ? "number"
                                                                                                : body.is_boolean() ? "bool" : "null";
                return rpcError(400, 3, "json: cannot unmarshal " + type + " into Go value of type string");
            }
            payload = body.get<std::string>();
        }
    } else if (request.method != "GET" && request.method != "POST") {
        return Error(501, 12, "Method Not Allowed");
    }
    // Checked before the player lookup, so an unknown procedure gives 404 without a database
    // query. RunRpc checks again because socket calls do not pass through here.
    if (!rpcs_.count(id)) return rpcError(404, 5, "RPC function not found");
    // Procedures that act for a player need one; a server-to-server call names it in the query.
    if (userId.empty()) {
        // Without user_id in the query the procedure runs with an empty player id and name. With
        // it, the account must exist, and its current name is read from the database. The lock
        // ends with this block, before RunRpc takes it.
        userId = QueryValue(q, "user_id");
        if (!userId.empty()) {
            std::lock_guard lock(mutex_);
            auto name = db_.Text("SELECT username FROM accounts WHERE id=?", {userId});
            if (!name) return rpcError(404, 5, "User account not found.");
            username = *name;
        }
    }
    try {
        std::string result = RunRpc(id, userId, username, payload);
        if (unwrap) return {200, result, "text/plain"};
        return {200, nlohmann::json{{"payload", result}}.dump()};
    } catch (const RpcError& e) {
        // Codes from 1 to 16 pass through and anything else becomes 13, so a procedure that throws
        // code 40 is reported as 13. Exceptions that are not an RpcError go on to Handle, which
        // logs them and answers 500.
        int code = e.code >= 1 && e.code <= 16 ? e.code : 13;
        return {HttpStatusOf(code),
                nlohmann::json{{"code", code}, {"error", nlohmann::json::object()}, {"message", e.message}}.dump()};
    }
}

}  // namespace local_server
