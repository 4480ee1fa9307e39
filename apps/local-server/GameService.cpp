#include "apps/local-server/GameService.h"

#include <openssl/rand.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace local_server {
namespace {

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
    "CREATE TABLE IF NOT EXISTS storage(collection TEXT, key TEXT, user_id TEXT, value TEXT, version TEXT,"
    " permission_read INTEGER, permission_write INTEGER, create_time INTEGER, update_time INTEGER,"
    " PRIMARY KEY(collection, key, user_id))",
    "CREATE TABLE IF NOT EXISTS error_reports(seq INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT, body TEXT,"
    " time INTEGER)",
    "CREATE TABLE IF NOT EXISTS counters(name TEXT PRIMARY KEY, value INTEGER)",
    // The leaderboards the RPCs write; others are created by nothing and answer "not found".
    "INSERT OR IGNORE INTO leaderboards(id) VALUES ('map_damage'), ('world_boss')",
};

HttpResponse Error(int status, int code, const std::string& message) {
    return {status, nlohmann::json{{"code", code}, {"message", message}}.dump()};
}

int HttpStatusOf(int code) {
    static const int kMap[] = {200, 499, 500, 400, 504, 404, 409, 403, 429, 400, 409, 400, 501, 500, 503, 500, 401};
    return code >= 0 && code <= 16 ? kMap[code] : 500;
}

std::string UrlDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') out += ' ';
        else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else out += s[i];
    }
    return out;
}

std::multimap<std::string, std::string> ParseQuery(const std::string& query) {
    std::multimap<std::string, std::string> out;
    std::stringstream ss(query);
    std::string part;
    while (std::getline(ss, part, '&')) {
        if (part.empty()) continue;
        auto eq = part.find('=');
        out.emplace(UrlDecode(part.substr(0, eq)), eq == std::string::npos ? "" : UrlDecode(part.substr(eq + 1)));
    }
    return out;
}

std::string QueryValue(const std::multimap<std::string, std::string>& q, const std::string& key,
                       const std::string& fallback = "") {
    auto it = q.find(key);
    return it == q.end() ? fallback : it->second;
}

std::vector<std::string> QueryValues(const std::multimap<std::string, std::string>& q, const std::string& key) {
    std::vector<std::string> out;
    for (auto [it, end] = q.equal_range(key); it != end; ++it) out.push_back(it->second);
    return out;
}

std::optional<std::string> BasicUser(const std::string& authorization) {
    if (authorization.rfind("Basic ", 0) != 0) return std::nullopt;
    std::string b64 = authorization.substr(6);
    // Standard Base64 decodes with the URL alphabet's decoder too, which also takes '+' and '/'.
    auto decoded = Base64UrlDecode(b64);
    if (!decoded) return std::string();
    return decoded->substr(0, decoded->find(':'));
}

bool ValidName(const std::string& s, size_t min, size_t max) {
    if (s.size() < min || s.size() > max) return false;
    for (unsigned char c : s)
        if (c <= 32 || c == 127) return false;
    return true;
}

std::string RandomLetters(int n) {
    unsigned char bytes[32];
    RAND_bytes(bytes, n);
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('a' + bytes[i] % 26);
    return s;
}

nlohmann::json UserJson(Database& db, const std::string& id) {
    auto rows = db.Query("SELECT id, username, display_name, lang_tag, metadata, create_time, update_time FROM accounts"
                         " WHERE id=?",
                         {id});
    if (rows.empty()) return nullptr;
    auto& r = rows[0];
    nlohmann::json u = {{"id", AsText(r[0])}, {"username", AsText(r[1])}};
    if (!AsText(r[2]).empty()) u["display_name"] = AsText(r[2]);
    u["lang_tag"] = AsText(r[3]).empty() ? "en" : AsText(r[3]);
    u["metadata"] = AsText(r[4]).empty() ? "{}" : AsText(r[4]);
    u["create_time"] = Rfc3339(AsInt(r[5]));
    u["update_time"] = Rfc3339(AsInt(r[6]));
    return u;
}

}  // namespace

std::string NewUuid() {
    unsigned char b[16];
    RAND_bytes(b, sizeof b);
    b[6] = (b[6] & 0x0F) | 0x40;
    b[8] = (b[8] & 0x3F) | 0x80;
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return out;
}

std::string Rfc3339(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

GameService::GameService(Settings settings, GameTables tables)
    : settings_(std::move(settings)),
      tables_(std::move(tables)),
      db_((std::filesystem::create_directories(settings_.dataDir), settings_.dataDir + "/server.db")) {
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

void GameService::RegisterRpcs() {
    RegisterLoginRpcs(rpcs_);
    RegisterBattleRpcs(rpcs_);
    RegisterPayRpcs(rpcs_);
    RegisterSocialRpcs(rpcs_);
    RegisterQuestRpcs(rpcs_);
}

void GameService::SetPushHook(std::function<void(const Push&)> hook) {
    std::lock_guard lock(hookMutex_);
    pushHook_ = std::move(hook);
}

void GameService::Deliver(std::vector<Push> pushes) {
    std::lock_guard lock(hookMutex_);
    if (!pushHook_) return;
    for (auto& p : pushes) pushHook_(p);
}

std::optional<TokenClaims> GameService::CheckAccessToken(const std::string& token) {
    auto claims = VerifyToken(token, settings_.encryptionKey, Now());
    if (!claims) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto revoked = db_.Integer("SELECT revoked FROM sessions WHERE tid=?", {claims->tid});
    if (!revoked || *revoked) return std::nullopt;
    if (!db_.Integer("SELECT 1 FROM accounts WHERE id=?", {claims->uid})) return std::nullopt;
    return claims;
}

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
    c.exp = c.iat + settings_.tokenExpirySec;
    out["token"] = SignToken(c, settings_.encryptionKey);
    c.exp = c.iat + settings_.refreshTokenExpirySec;
    out["refresh_token"] = SignToken(c, settings_.refreshEncryptionKey);
    return out;
}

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
            for (auto& n : list)
                if (n.is_object() && n.value("CreateTime", "") > lastTime) newer.push_back(n);
            nlohmann::json reply = {{"IsSuccess", true}, {"Payload", newer.dump()}};
            return {200, nlohmann::json{{"payload", reply.dump()}}.dump()};
        }
        if (path.rfind("/update/", 0) == 0 && request.method == "GET") {
            std::string name = path.substr(8);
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
        auto it = vars.find("unionId");
        if (it != vars.end() && !it->second.empty()) {
            identityKind = "union";
            externalId = it->second;
        }
    }
    auto q = ParseQuery(query);
    bool create = QueryValue(q, "create", "true") != "false";
    std::string username = QueryValue(q, "username");
    if (!username.empty() && !ValidName(username, 1, 128)) return Error(400, 3, "Username invalid, no spaces or control characters allowed.");

    std::lock_guard lock(mutex_);
    auto reply = db_.Transaction([&]() -> HttpResponse {
        auto existing = db_.Text("SELECT user_id FROM identities WHERE kind=? AND ext_id=?", {identityKind, externalId});
        if (existing) {
            auto name = db_.Text("SELECT username FROM accounts WHERE id=?", {*existing});
            if (!name) return Error(404, 5, "User account not found.");
            return {200, Session(*existing, *name, vars, false).dump()};
        }
        if (!create) return Error(404, 5, "User account not found.");
        if (username.empty()) {
            do username = RandomLetters(10);
            while (db_.Integer("SELECT 1 FROM accounts WHERE username=?", {username}));
        } else if (db_.Integer("SELECT 1 FROM accounts WHERE username=?", {username})) {
            return Error(409, 6, "Username is already in use.");
        }
        std::string id = NewUuid();
        int64_t now = Now();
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

HttpResponse GameService::Refresh(const HttpRequest& request) {
    auto key = BasicUser(request.authorization);
    if (!key) return Error(401, 16, "Server key required");
    if (*key != settings_.serverKey) return Error(401, 16, "Server key invalid");
    auto body = nlohmann::json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
    if (!body.is_object() || !body.contains("token") || !body["token"].is_string())
        return Error(400, 3, "Refresh token is required.");
    auto claims = VerifyToken(body["token"].get<std::string>(), settings_.refreshEncryptionKey, Now());
    std::lock_guard lock(mutex_);
    if (!claims || db_.Integer("SELECT revoked FROM sessions WHERE tid=?", {claims->tid}).value_or(1))
        return Error(401, 16, "Refresh token invalid or expired.");
    auto vars = claims->vrs;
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
                call.Save();
                pushes = call.TakePushes();
                return out;
            });
        } catch (const nlohmann::json::exception&) {
            // A member of the wrong type in the payload: the caller's fault, and nothing was written.
            throw RpcError{3, "payload member of the wrong type"};
        }
    }
    Deliver(std::move(pushes));
    return result;
}

std::string GameService::SocketRpc(const TokenClaims& user, const std::string& id, const std::string& payload) {
    std::string lower;
    for (char c : id) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return RunRpc(lower, user.uid, user.usn, payload);
}

HttpResponse GameService::Rpc(const std::string& rawId, const HttpRequest& request, const std::string& query) {
    auto rpcError = [](int status, int code, const std::string& message) {
        return HttpResponse{status, nlohmann::json{{"error", message}, {"message", message}, {"code", code}}.dump()};
    };
    std::string id;
    for (char c : rawId) id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (id.empty()) return rpcError(400, 3, "RPC ID must be set");
    auto q = ParseQuery(query);
    std::string userId, username;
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
    if (!rpcs_.count(id)) return rpcError(404, 5, "RPC function not found");
    // Procedures that act for a player need one; a server-to-server call names it in the query.
    if (userId.empty()) {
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
        int code = e.code >= 1 && e.code <= 16 ? e.code : 13;
        return {HttpStatusOf(code),
                nlohmann::json{{"code", code}, {"error", nlohmann::json::object()}, {"message", e.message}}.dump()};
    }
}

HttpResponse GameService::Rest(const std::string& path, const TokenClaims& user, const HttpRequest& request,
                               const std::string& query) {
    auto q = ParseQuery(query);
    auto body = nlohmann::json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
    if (body.is_discarded()) return Error(400, 3, "Unable to read request body");
    const std::string& m = request.method;
    std::lock_guard lock(mutex_);
    int64_t now = Now();

    if (path == "/v2/account") {
        if (m == "GET") {
            nlohmann::json out = {{"user", UserJson(db_, user.uid)}, {"wallet", "{}"}};
            nlohmann::json devices = nlohmann::json::array();
            for (auto& r : db_.Query("SELECT ext_id FROM identities WHERE user_id=? AND kind='device'", {user.uid}))
                devices.push_back({{"id", AsText(r[0])}});
            if (!devices.empty()) out["devices"] = devices;
            auto custom = db_.Text("SELECT custom_id FROM accounts WHERE id=?", {user.uid});
            if (custom && !custom->empty()) out["custom_id"] = *custom;
            return {200, out.dump()};
        }
        if (m == "PUT") {
            return db_.Transaction([&]() -> HttpResponse {
                if (body.contains("username") && body["username"].is_string()) {
                    std::string name = body["username"];
                    if (!ValidName(name, 1, 128)) return Error(400, 3, "Username invalid, no spaces or control characters allowed.");
                    if (db_.Integer("SELECT 1 FROM accounts WHERE username=? AND id<>?", {name, user.uid}))
                        return Error(409, 6, "Username is already in use.");
                    db_.Exec("UPDATE accounts SET username=? WHERE id=?", {name, user.uid});
                }
                if (body.contains("display_name") && body["display_name"].is_string())
                    db_.Exec("UPDATE accounts SET display_name=? WHERE id=?", {body["display_name"].get<std::string>(), user.uid});
                if (body.contains("lang_tag") && body["lang_tag"].is_string())
                    db_.Exec("UPDATE accounts SET lang_tag=? WHERE id=?", {body["lang_tag"].get<std::string>(), user.uid});
                db_.Exec("UPDATE accounts SET update_time=? WHERE id=?", {now, user.uid});
                return {};
            });
        }
        if (m == "DELETE") {
            db_.Transaction([&] {
                for (const char* t : {"identities", "sessions", "records", "battles", "orders", "mail",
                                      "friend_messages", "notifications", "leaderboard_records", "storage"})
                    db_.Exec(std::string("DELETE FROM ") + t + (std::string(t) == "leaderboard_records" ? " WHERE owner_id=?" : " WHERE user_id=?"),
                             {user.uid});
                db_.Exec("DELETE FROM friends WHERE user_id=? OR friend_id=?", {user.uid, user.uid});
                db_.Exec("DELETE FROM accounts WHERE id=?", {user.uid});
            });
            return {};
        }
        return Error(501, 12, "Method Not Allowed");
    }
    if (path == "/v2/user" && m == "GET") {
        nlohmann::json users = nlohmann::json::array();
        for (auto& id : QueryValues(q, "ids"))
            if (auto u = UserJson(db_, id); !u.is_null()) users.push_back(u);
        for (auto& name : QueryValues(q, "usernames"))
            if (auto id = db_.Text("SELECT id FROM accounts WHERE username=?", {name}))
                if (auto u = UserJson(db_, *id); !u.is_null()) users.push_back(u);
        nlohmann::json out = nlohmann::json::object();
        if (!users.empty()) out["users"] = users;
        return {200, out.dump()};
    }
    if (path == "/v2/friend" || path == "/v2/friend/block") {
        std::vector<std::string> ids = QueryValues(q, "ids");
        for (auto& name : QueryValues(q, "usernames"))
            if (auto id = db_.Text("SELECT id FROM accounts WHERE username=?", {name})) ids.push_back(*id);
        if (m == "GET") {
            int limit = std::clamp(std::atoi(QueryValue(q, "limit", "100").c_str()), 1, 1000);
            std::string state = QueryValue(q, "state");
            int offset = std::max(0, std::atoi(QueryValue(q, "cursor", "0").c_str()));
            std::string sql = "SELECT friend_id, state, update_time FROM friends WHERE user_id=?";
            std::vector<SqlValue> params = {user.uid};
            if (!state.empty()) {
                sql += " AND state=?";
                params.push_back(int64_t{std::atoi(state.c_str())});
            }
            sql += " ORDER BY update_time, friend_id LIMIT ? OFFSET ?";
            params.push_back(int64_t{limit + 1});
            params.push_back(int64_t{offset});
            auto rows = db_.Query(sql, params);
            nlohmann::json friends = nlohmann::json::array();
            for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(limit); ++i) {
                nlohmann::json f = {{"user", UserJson(db_, AsText(rows[i][0]))}, {"update_time", Rfc3339(AsInt(rows[i][2]))}};
                if (AsInt(rows[i][1])) f["state"] = AsInt(rows[i][1]);
                friends.push_back(f);
            }
            nlohmann::json out = nlohmann::json::object();
            if (!friends.empty()) out["friends"] = friends;
            if (rows.size() > static_cast<size_t>(limit)) out["cursor"] = std::to_string(offset + limit);
            return {200, out.dump()};
        }
        return db_.Transaction([&]() -> HttpResponse {
            for (auto& id : ids) {
                if (id == user.uid || !db_.Integer("SELECT 1 FROM accounts WHERE id=?", {id})) continue;
                if (path == "/v2/friend/block" && m == "POST") {
                    db_.Exec("INSERT OR REPLACE INTO friends VALUES (?,?,3,?)", {user.uid, id, now});
                    db_.Exec("DELETE FROM friends WHERE user_id=? AND friend_id=?", {id, user.uid});
                } else if (m == "POST") {
                    auto mine = db_.Integer("SELECT state FROM friends WHERE user_id=? AND friend_id=?", {user.uid, id});
                    auto theirs = db_.Integer("SELECT state FROM friends WHERE user_id=? AND friend_id=?", {id, user.uid});
                    if (theirs && *theirs == 3) continue;  // blocked by them
                    if (mine && *mine == 2) {              // accepting their invitation
                        db_.Exec("UPDATE friends SET state=0, update_time=? WHERE user_id=? AND friend_id=?", {now, user.uid, id});
                        db_.Exec("UPDATE friends SET state=0, update_time=? WHERE user_id=? AND friend_id=?", {now, id, user.uid});
                    } else if (!mine) {
                        db_.Exec("INSERT INTO friends VALUES (?,?,1,?)", {user.uid, id, now});
                        db_.Exec("INSERT OR REPLACE INTO friends VALUES (?,?,2,?)", {id, user.uid, now});
                    }
                } else if (m == "DELETE") {
                    db_.Exec("DELETE FROM friends WHERE user_id=? AND friend_id=?", {user.uid, id});
                    db_.Exec("DELETE FROM friends WHERE user_id=? AND friend_id=? AND state<>3", {id, user.uid});
                } else {
                    return Error(501, 12, "Method Not Allowed");
                }
            }
            return {};
        });
    }
    if (path == "/v2/notification") {
        if (m == "GET") {
            int limit = std::clamp(std::atoi(QueryValue(q, "limit", "100").c_str()), 1, 100);
            int64_t after = std::atoll(QueryValue(q, "cacheable_cursor", "0").c_str());
            auto rows = db_.Query("SELECT id, subject, content, code, sender_id, create_time, seq FROM notifications"
                                  " WHERE user_id=? AND seq>? ORDER BY seq LIMIT ?",
                                  {user.uid, after, int64_t{limit}});
            nlohmann::json list = nlohmann::json::array();
            int64_t last = after;
            for (auto& r : rows) {
                nlohmann::json n = {{"id", AsText(r[0])}, {"subject", AsText(r[1])}, {"content", AsText(r[2])},
                                    {"code", AsInt(r[3])}, {"sender_id", AsText(r[4])},
                                    {"create_time", Rfc3339(AsInt(r[5]))}, {"persistent", true}};
                list.push_back(n);
                last = AsInt(r[6]);
            }
            nlohmann::json out = {{"cacheable_cursor", std::to_string(last)}};
            if (!list.empty()) out["notifications"] = list;
            return {200, out.dump()};
        }
        if (m == "DELETE") {
            db_.Transaction([&] {
                for (auto& id : QueryValues(q, "ids"))
                    db_.Exec("DELETE FROM notifications WHERE id=? AND user_id=?", {id, user.uid});
            });
            return {};
        }
        return Error(501, 12, "Method Not Allowed");
    }
    if (path.rfind("/v2/leaderboard/", 0) == 0) {
        std::string rest = path.substr(16);
        std::string board = rest.substr(0, rest.find('/'));
        std::string owner;
        if (auto slash = rest.find("/owner/"); slash != std::string::npos) owner = rest.substr(slash + 7);
        if (!db_.Integer("SELECT 1 FROM leaderboards WHERE id=?", {board})) return Error(404, 5, "Leaderboard not found.");
        auto recordJson = [&](const std::vector<SqlValue>& r, int64_t rank) {
            nlohmann::json j = {{"leaderboard_id", board}, {"owner_id", AsText(r[0])}, {"username", AsText(r[1])},
                                {"score", std::to_string(AsInt(r[2]))}, {"num_score", AsInt(r[4])},
                                {"create_time", Rfc3339(AsInt(r[6]))}, {"update_time", Rfc3339(AsInt(r[7]))},
                                {"rank", std::to_string(rank)}, {"max_num_score", 1000000}};
            if (AsInt(r[3])) j["subscore"] = std::to_string(AsInt(r[3]));
            if (!AsText(r[5]).empty()) j["metadata"] = AsText(r[5]);
            return j;
        };
        const std::string cols = "SELECT owner_id, username, score, subscore, num_score, metadata, create_time,"
                                 " update_time FROM leaderboard_records WHERE leaderboard_id=?";
        auto rankOf = [&](const std::string& ownerId) {
            return db_.Integer("SELECT 1 + COUNT(*) FROM leaderboard_records a, leaderboard_records b WHERE"
                               " a.leaderboard_id=? AND b.leaderboard_id=a.leaderboard_id AND b.owner_id=? AND"
                               " (a.score > b.score OR (a.score = b.score AND a.subscore > b.subscore))",
                               {board, ownerId})
                .value_or(1);
        };
        if (m == "POST" && owner.empty()) {
            auto num = [](const nlohmann::json& v) -> int64_t {
                if (v.is_number_integer()) return v.get<int64_t>();
                if (v.is_string()) return std::atoll(v.get<std::string>().c_str());
                return 0;
            };
            int64_t score = body.contains("score") ? num(body["score"]) : 0;
            int64_t subscore = body.contains("subscore") ? num(body["subscore"]) : 0;
            std::string metadata = body.value("metadata", "");
            db_.Transaction([&] {
                db_.Exec("INSERT INTO leaderboard_records VALUES (?,?,?,?,?,1,?,?,?) ON CONFLICT(leaderboard_id, owner_id)"
                         " DO UPDATE SET num_score=num_score+1, update_time=excluded.update_time, username=excluded.username,"
                         " metadata=CASE WHEN excluded.score > score THEN excluded.metadata ELSE metadata END,"
                         " subscore=CASE WHEN excluded.score > score THEN excluded.subscore ELSE subscore END,"
                         " score=MAX(score, excluded.score)",
                         {board, user.uid, user.usn, score, subscore, metadata, now, now});
            });
            auto rows = db_.Query(cols + " AND owner_id=?", {board, user.uid});
            return {200, recordJson(rows[0], rankOf(user.uid)).dump()};
        }
        if (m == "GET") {
            nlohmann::json out = nlohmann::json::object();
            if (!owner.empty()) {
                auto rows = db_.Query(cols + " AND owner_id=?", {board, owner});
                nlohmann::json owners = nlohmann::json::array();
                if (!rows.empty()) owners.push_back(recordJson(rows[0], rankOf(owner)));
                if (!owners.empty()) out["owner_records"] = owners;
                return {200, out.dump()};
            }
            int limit = std::clamp(std::atoi(QueryValue(q, "limit", "10").c_str()), 1, 100);
            int offset = std::max(0, std::atoi(QueryValue(q, "cursor", "0").c_str()));
            auto rows = db_.Query(cols + " ORDER BY score DESC, subscore DESC, update_time LIMIT ? OFFSET ?",
                                  {board, int64_t{limit + 1}, int64_t{offset}});
            nlohmann::json records = nlohmann::json::array();
            for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(limit); ++i)
                records.push_back(recordJson(rows[i], offset + static_cast<int64_t>(i) + 1));
            if (!records.empty()) out["records"] = records;
            nlohmann::json owners = nlohmann::json::array();
            for (auto& o : QueryValues(q, "owner_ids")) {
                auto r = db_.Query(cols + " AND owner_id=?", {board, o});
                if (!r.empty()) owners.push_back(recordJson(r[0], rankOf(o)));
            }
            if (!owners.empty()) out["owner_records"] = owners;
            if (rows.size() > static_cast<size_t>(limit)) out["next_cursor"] = std::to_string(offset + limit);
            if (offset > 0) out["prev_cursor"] = std::to_string(std::max(0, offset - limit));
            out["rank_count"] = std::to_string(
                db_.Integer("SELECT COUNT(*) FROM leaderboard_records WHERE leaderboard_id=?", {board}).value_or(0));
            return {200, out.dump()};
        }
        if (m == "DELETE") {
            db_.Transaction([&] {
                db_.Exec("DELETE FROM leaderboard_records WHERE leaderboard_id=? AND owner_id=?", {board, user.uid});
            });
            return {};
        }
        return Error(501, 12, "Method Not Allowed");
    }
    if (path == "/v2/storage" || path == "/v2/storage/delete" || path.rfind("/v2/storage/", 0) == 0) {
        auto objectJson = [](const std::vector<SqlValue>& r) {
            nlohmann::json o = {{"collection", AsText(r[0])}, {"key", AsText(r[1])}, {"user_id", AsText(r[2])},
                                {"value", AsText(r[3])}, {"version", AsText(r[4])},
                                {"create_time", Rfc3339(AsInt(r[7]))}, {"update_time", Rfc3339(AsInt(r[8]))}};
            if (AsInt(r[5])) o["permission_read"] = AsInt(r[5]);
            if (AsInt(r[6])) o["permission_write"] = AsInt(r[6]);
            return o;
        };
        const std::string cols = "SELECT collection, key, user_id, value, version, permission_read, permission_write,"
                                 " create_time, update_time FROM storage";
        if (path == "/v2/storage" && m == "PUT") {
            if (!body.contains("objects") || !body["objects"].is_array()) return Error(400, 3, "No objects provided.");
            return db_.Transaction([&]() -> HttpResponse {
                nlohmann::json acks = nlohmann::json::array();
                for (auto& o : body["objects"]) {
                    std::string collection = o.value("collection", ""), key = o.value("key", "");
                    std::string value = o.value("value", "");
                    if (collection.empty() || key.empty()) return Error(400, 3, "Invalid collection or key.");
                    auto parsed = nlohmann::json::parse(value, nullptr, false);
                    if (!parsed.is_object()) return Error(400, 3, "Value must be a JSON object.");
                    std::string version = o.value("version", "");
                    auto current = db_.Text("SELECT version FROM storage WHERE collection=? AND key=? AND user_id=?",
                                            {collection, key, user.uid});
                    if ((version == "*" && current) || (!version.empty() && version != "*" && version != current.value_or("")))
                        throw RpcError{3, "Storage write rejected - version check failed."};
                    std::string newVersion = NewUuid();
                    int64_t pr = o.value("permission_read", 1), pw = o.value("permission_write", 1);
                    db_.Exec("INSERT INTO storage VALUES (?,?,?,?,?,?,?,?,?) ON CONFLICT(collection, key, user_id) DO UPDATE"
                             " SET value=excluded.value, version=excluded.version, permission_read=excluded.permission_read,"
                             " permission_write=excluded.permission_write, update_time=excluded.update_time",
                             {collection, key, user.uid, parsed.dump(), newVersion, pr, pw, now, now});
                    acks.push_back({{"collection", collection}, {"key", key}, {"version", newVersion}, {"user_id", user.uid}});
                }
                return {200, nlohmann::json{{"acks", acks}}.dump()};
            });
        }
        if (path == "/v2/storage" && m == "POST") {
            nlohmann::json objects = nlohmann::json::array();
            if (body.contains("object_ids") && body["object_ids"].is_array())
                for (auto& id : body["object_ids"]) {
                    std::string owner = id.value("user_id", "");
                    auto rows = db_.Query(cols + " WHERE collection=? AND key=? AND user_id=?",
                                          {id.value("collection", ""), id.value("key", ""), owner});
                    // Another player's object is readable only when public.
                    if (!rows.empty() && (owner == user.uid || AsInt(rows[0][5]) == 2)) objects.push_back(objectJson(rows[0]));
                }
            nlohmann::json out = nlohmann::json::object();
            if (!objects.empty()) out["objects"] = objects;
            return {200, out.dump()};
        }
        if (path == "/v2/storage/delete" && m == "PUT") {
            return db_.Transaction([&]() -> HttpResponse {
                if (body.contains("object_ids") && body["object_ids"].is_array())
                    for (auto& id : body["object_ids"]) {
                        std::string version = id.value("version", "");
                        auto current = db_.Text("SELECT version FROM storage WHERE collection=? AND key=? AND user_id=?",
                                                {id.value("collection", ""), id.value("key", ""), user.uid});
                        if (!current || (!version.empty() && version != *current))
                            throw RpcError{3, "Storage delete rejected - not found, version check failed, or permission denied."};
                        db_.Exec("DELETE FROM storage WHERE collection=? AND key=? AND user_id=?",
                                 {id.value("collection", ""), id.value("key", ""), user.uid});
                    }
                return {};
            });
        }
        if (m == "GET") {
            std::string collection = path.substr(12);
            std::string owner = QueryValue(q, "user_id", user.uid);
            int limit = std::clamp(std::atoi(QueryValue(q, "limit", "100").c_str()), 1, 100);
            int offset = std::max(0, std::atoi(QueryValue(q, "cursor", "0").c_str()));
            auto rows = db_.Query(cols + " WHERE collection=? AND user_id=? AND (user_id=? OR permission_read=2)"
                                         " ORDER BY key LIMIT ? OFFSET ?",
                                  {collection, owner, user.uid, int64_t{limit + 1}, int64_t{offset}});
            nlohmann::json objects = nlohmann::json::array();
            for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(limit); ++i) objects.push_back(objectJson(rows[i]));
            nlohmann::json out = nlohmann::json::object();
            if (!objects.empty()) out["objects"] = objects;
            if (rows.size() > static_cast<size_t>(limit)) out["cursor"] = std::to_string(offset + limit);
            return {200, out.dump()};
        }
        return Error(501, 12, "Method Not Allowed");
    }
    return Error(404, 5, "Not Found");
}

}  // namespace local_server
