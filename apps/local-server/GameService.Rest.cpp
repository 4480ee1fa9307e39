// The plain REST endpoints: account, users, friends, notifications, leaderboards, storage.
#include "apps/local-server/GameService.h"
#include "apps/local-server/HttpHelpers.h"

namespace local_server {

using namespace http_helpers;

// Serves the endpoints that need a signed-in player. Handle has already checked the token, so
// user.uid is the caller throughout. The path picks a block and the method picks the action inside
// it. Errors leave either as a returned response or as a thrown RpcError, which Handle turns into
// one; the difference matters inside a transaction, where a return commits and a throw rolls back.
HttpResponse GameService::Rest(const std::string& path, const TokenClaims& user, const HttpRequest& request,
                               const std::string& query) {
    auto q = ParseQuery(query);
    // An empty body counts as {}, so requests without one pass. Parsing is told not to throw: bad
    // JSON comes back as a discarded value and gives 400 before the lock is taken. Only the syntax
    // is checked here, so the body may still be an array or a number; contains() answers false for
    // those.
    auto body = nlohmann::json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
    if (body.is_discarded()) return Error(400, 3, "Unable to read request body");
    const std::string& m = request.method;
    // Held until the response is built. It covers the statement cache that requests share, and it
    // keeps a check and the write that follows it, such as the username test and its UPDATE, from
    // interleaving with another request.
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
            // Members that are absent or not strings are skipped, so a client sends just what it
            // wants changed. The username comes first because it is the one member that can be
            // refused: a returned Error still commits, so nothing may have been written before it.
            return db_.Transaction([&]() -> HttpResponse {
                if (body.contains("username") && body["username"].is_string()) {
                    std::string name = body["username"];
                    if (!ValidName(name, 1, 128)) return Error(400, 3, "Username invalid, no spaces or control characters allowed.");
                    // The id<>? part lets a player send the name they already have without getting
                    // a conflict.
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
            // One transaction, so a failure part of the way leaves the account whole. The table
            // name is joined into the SQL because a parameter cannot stand for an identifier; the
            // names come from this fixed list. Removing the sessions rows also ends the player's
            // tokens, as CheckAccessToken needs the row.
            db_.Transaction([&] {
                for (const char* t : {"identities", "sessions", "records", "battles", "orders", "mail",
                                      "friend_messages", "notifications", "leaderboard_records", "storage"})
                    db_.Exec(std::string("DELETE FROM ") + t + (std::string(t) == "leaderboard_records" ? " WHERE owner_id=?" : " WHERE user_id=?"),
                             {user.uid});
                // Both directions go, so no other player's list keeps an id that has no account.
                db_.Exec("DELETE FROM friends WHERE user_id=? OR friend_id=?", {user.uid, user.uid});
                db_.Exec("DELETE FROM accounts WHERE id=?", {user.uid});
            });
            return {};
        }
        return Error(501, 12, "Method Not Allowed");
    }
    if (path == "/v2/user" && m == "GET") {
        nlohmann::json users = nlohmann::json::array();
        // Unknown ids and usernames are dropped without an error: three ids of which one has no
        // account give two users. Nothing merges the two lists, so a player asked for by id and by
        // name appears twice.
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
        // Usernames are turned into ids here, so the code below handles one list. A name that
        // matches no account is left out.
        for (auto& name : QueryValues(q, "usernames"))
            if (auto id = db_.Text("SELECT id FROM accounts WHERE username=?", {name})) ids.push_back(*id);
        if (m == "GET") {
            // Text that is not a number reads as 0, so limit=abc becomes 1 and limit=5000 becomes
            // 1000.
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
            // One row more than the page shows whether another page follows. With limit 2 and
            // cursor 4, three rows back mean two friends are sent with cursor "6"; two rows back
            // mean no cursor and the end of the list.
            params.push_back(int64_t{limit + 1});
            params.push_back(int64_t{offset});
            auto rows = db_.Query(sql, params);
            nlohmann::json friends = nlohmann::json::array();
            for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(limit); ++i) {
                nlohmann::json f = {{"user", UserJson(db_, AsText(rows[i][0]))}, {"update_time", Rfc3339(AsInt(rows[i][2]))}};
                // State 0 is left out of the reply, so a client has to read a missing state as 0.
                if (AsInt(rows[i][1])) f["state"] = AsInt(rows[i][1]);
                friends.push_back(f);
            }
            nlohmann::json out = nlohmann::json::object();
            if (!friends.empty()) out["friends"] = friends;
            if (rows.size() > static_cast<size_t>(limit)) out["cursor"] = std::to_string(offset + limit);
            return {200, out.dump()};
        }
        // A friendship is stored as one row for each side. State 0 means accepted, 1 an invitation
        // sent, 2 an invitation received and 3 a block. The whole id list runs in one transaction,
        // so an exception on a later id also undoes the earlier ones.
        return db_.Transaction([&]() -> HttpResponse {
            for (auto& id : ids) {
                // The caller's own id and ids without an account are passed over, and the rest of
                // the list goes on.
                if (id == user.uid || !db_.Integer("SELECT 1 FROM accounts WHERE id=?", {id})) continue;
                if (path == "/v2/friend/block" && m == "POST") {
                    // The REPLACE overwrites whatever row the caller had for this player, since
                    // (user_id, friend_id) is the primary key. The other side's row is removed,
                    // which also withdraws a pending invitation. The values go in by column
                    // position, so they depend on the column order of the friends table in
                    // kSchema.
                    db_.Exec("INSERT OR REPLACE INTO friends VALUES (?,?,3,?)", {user.uid, id, now});
                    db_.Exec("DELETE FROM friends WHERE user_id=? AND friend_id=?", {id, user.uid});
                } else if (m == "POST") {
                    // If A posts B, A's row gets state 1 and B's row gets state 2. When B then
                    // posts A, B's row is found in state 2 and both rows become 0. If A posts
                    // again before that, A's row already exists with state 1 and nothing changes.
                    auto mine = db_.Integer("SELECT state FROM friends WHERE user_id=? AND friend_id=?", {user.uid, id});
                    auto theirs = db_.Integer("SELECT state FROM friends WHERE user_id=? AND friend_id=?", {id, user.uid});
                    // The caller gets the same empty success as for a sent invitation, so the
                    // reply does not tell them about the block.
                    if (theirs && *theirs == 3) continue;  // blocked by them
                    if (mine && *mine == 2) {              // accepting their invitation
                        db_.Exec("UPDATE friends SET state=0, update_time=? WHERE user_id=? AND friend_id=?", {now, user.uid, id});
                        db_.Exec("UPDATE friends SET state=0, update_time=? WHERE user_id=? AND friend_id=?", {now, id, user.uid});
                    } else if (!mine) {
                        db_.Exec("INSERT INTO friends VALUES (?,?,1,?)", {user.uid, id, now});
                        db_.Exec("INSERT OR REPLACE INTO friends VALUES (?,?,2,?)", {id, user.uid, now});
                    }
                } else if (m == "DELETE") {
                    // The caller's own row goes in any state, which makes this the way to unblock,
                    // to withdraw an invitation or to refuse one. The other side's row stays if it
                    // is a block, so a blocked player cannot lift the block from their side.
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
            // The cursor is a seq value, not an offset. Deleting notifications between two calls
            // therefore cannot make the next page skip any.
            int64_t after = std::atoll(QueryValue(q, "cacheable_cursor", "0").c_str());
            auto rows = db_.Query("SELECT id, subject, content, code, sender_id, create_time, seq FROM notifications"
                                  " WHERE user_id=? AND seq>? ORDER BY seq LIMIT ?",
                                  {user.uid, after, int64_t{limit}});
            nlohmann::json list = nlohmann::json::array();
            // Starting from the caller's cursor means an empty page hands the same cursor back,
            // and the client can poll again from where it was.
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
        // 16 is the length of "/v2/leaderboard/". For "/v2/leaderboard/map_damage/owner/u1", rest
        // is "map_damage/owner/u1", board is "map_damage" and owner is "u1". Without "/owner/" the
        // owner stays empty, which the branches below take as the board itself.
        std::string rest = path.substr(16);
        std::string board = rest.substr(0, rest.find('/'));
        std::string owner;
        if (auto slash = rest.find("/owner/"); slash != std::string::npos) owner = rest.substr(slash + 7);
        if (!db_.Integer("SELECT 1 FROM leaderboards WHERE id=?", {board})) return Error(404, 5, "Leaderboard not found.");
        // Reads the row by index in the column order of cols below, so the two must change
        // together. Score, subscore and rank are sent as strings while num_score stays a number; a
        // zero subscore and empty metadata are left out.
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
        // Counts the records that beat this owner's and adds 1. With scores 900, 700, 700 and
        // equal subscores, the ranks are 1, 2 and 2. An owner without a record would also get 1,
        // so the callers look the record up first.
        auto rankOf = [&](const std::string& ownerId) {
            return db_.Integer("SELECT 1 + COUNT(*) FROM leaderboard_records a, leaderboard_records b WHERE"
                               " a.leaderboard_id=? AND b.leaderboard_id=a.leaderboard_id AND b.owner_id=? AND"
                               " (a.score > b.score OR (a.score = b.score AND a.subscore > b.subscore))",
                               {board, ownerId})
                .value_or(1);
        };
        if (m == "POST" && owner.empty()) {
            // Accepts 1200 as well as "1200", as scores leave this API as strings. A fraction or
            // any other type counts as 0.
            auto num = [](const nlohmann::json& v) -> int64_t {
                if (v.is_number_integer()) return v.get<int64_t>();
                if (v.is_string()) return std::atoll(v.get<std::string>().c_str());
                return 0;
            };
            int64_t score = body.contains("score") ? num(body["score"]) : 0;
            int64_t subscore = body.contains("subscore") ? num(body["subscore"]) : 0;
            std::string metadata = body.value("metadata", "");
            db_.Transaction([&] {
                // Keeps the best score for each player and board. With 500 and subscore 3 stored,
                // posting 400 and 9 changes neither but raises num_score by one; posting 600 and 1
                // replaces both. The SET expressions all see the row as it was before the update,
                // so the comparisons with score still use the old score although score is assigned
                // last.
                db_.Exec("INSERT INTO leaderboard_records VALUES (?,?,?,?,?,1,?,?,?) ON CONFLICT(leaderboard_id, owner_id)"
                         " DO UPDATE SET num_score=num_score+1, update_time=excluded.update_time, username=excluded.username,"
                         " metadata=CASE WHEN excluded.score > score THEN excluded.metadata ELSE metadata END,"
                         " subscore=CASE WHEN excluded.score > score THEN excluded.subscore ELSE subscore END,"
                         " score=MAX(score, excluded.score)",
                         {board, user.uid, user.usn, score, subscore, metadata, now, now});
            });
            // Read back instead of echoing the request, because the stored record may hold an
            // earlier, better score. The upsert has just written this row under the same lock, so
            // rows[0] exists.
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
            // Fetches one row more than the page, as the friends list does, to learn whether
            // next_cursor is needed. On a full tie the record updated earlier comes first.
            auto rows = db_.Query(cols + " ORDER BY score DESC, subscore DESC, update_time LIMIT ? OFFSET ?",
                                  {board, int64_t{limit + 1}, int64_t{offset}});
            nlohmann::json records = nlohmann::json::array();
            // The rank here is the position in the sorted board: with offset 20 the first row gets
            // 21. This spares one rank query per row.
            for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(limit); ++i)
                records.push_back(recordJson(rows[i], offset + static_cast<int64_t>(i) + 1));
            if (!records.empty()) out["records"] = records;
            nlohmann::json owners = nlohmann::json::array();
            // Records of the players the client names, sent whether or not they fall on this page.
            // Their rank has to be counted, since they have no position in it.
            for (auto& o : QueryValues(q, "owner_ids")) {
                auto r = db_.Query(cols + " AND owner_id=?", {board, o});
                if (!r.empty()) owners.push_back(recordJson(r[0], rankOf(o)));
            }
            if (!owners.empty()) out["owner_records"] = owners;
            if (rows.size() > static_cast<size_t>(limit)) out["next_cursor"] = std::to_string(offset + limit);
            // Stops at the start of the board: offset 5 with limit 10 gives "0", not "-5".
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
        // Indexes follow the column order of cols below. A permission of 0 is left out, so a
        // client has to read a missing one as 0.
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
                    // The value arrives as a string that must itself hold a JSON object; "[1]" or
                    // "5" is refused. What gets stored is the parsed object written out again, so
                    // spacing and key order can differ from what the client sent.
                    auto parsed = nlohmann::json::parse(value, nullptr, false);
                    if (!parsed.is_object()) return Error(400, 3, "Value must be a JSON object.");
                    std::string version = o.value("version", "");
                    auto current = db_.Text("SELECT version FROM storage WHERE collection=? AND key=? AND user_id=?",
                                            {collection, key, user.uid});
                    // An empty version writes in any case. "*" writes only if the object does not
                    // exist yet. Any other version must equal the stored one, so it also fails
                    // when there is no object. The throw, unlike a return, rolls back the objects
                    // of this request that were already written.
                    if ((version == "*" && current) || (!version.empty() && version != "*" && version != current.value_or("")))
                        throw RpcError{3, "Storage write rejected - version check failed."};
                    // Each write gets a new version, so a client that still holds the previous one
                    // fails its next conditional write instead of overwriting this one.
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
                    // Objects that do not exist and objects the caller may not read are both left
                    // out, so the reply looks the same in either case.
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
                        // All or nothing: one id that is absent or has another version throws, and
                        // the deletes before it are rolled back. Naming the same object twice
                        // fails too, because the second round no longer finds it. The lookup uses
                        // the caller's id, so another player's object counts as absent.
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
            // Owners see all their objects in the collection; for anyone else the filter leaves
            // those with permission_read 2. Filtering in SQL, before LIMIT, keeps the pages full
            // and the offsets right.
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
    // Reached when no block above took the path, and also for /v2/user with a method other than
    // GET.
    return Error(404, 5, "Not Found");
}

}  // namespace local_server
