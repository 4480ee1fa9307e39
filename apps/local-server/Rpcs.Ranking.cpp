// The leaderboards the client submits to and reads from, and the day's likes.
#include "apps/local-server/GameService.h"

#include <array>

namespace local_server {

namespace {

// The server's board of each ranking type, by its number.
constexpr std::array<const char*, 5> kBoards = {"world_boss", "property_score", "map_damage", "chapter", "defense"};
// More users than one screen of a ranking shows.
constexpr std::size_t kMaxLikeQueries = 100;

// Must keep the order and length of kBoards: TypeNumber returns a position in this list, and Board
// uses it as a position in the other. "Chapter" is 3, which is "chapter".
constexpr std::array<const char*, 5> kTypeNames = {"WorldBoss", "PropertyScore", "MainFightDamage", "Chapter", "Defense"};

// The ranking type's number, written by name or by number; -1 for none.
int TypeNumber(const nlohmann::json& type) {
    if (type.is_number_integer()) {
        const auto index = type.get<int64_t>();
        // The range is tested on the 64-bit value before narrowing, so a huge number can't wrap
        // round into a valid index.
        return index >= 0 && index < static_cast<int64_t>(kBoards.size()) ? static_cast<int>(index) : -1;
    }
    if (type.is_string()) {
        for (std::size_t i = 0; i < kTypeNames.size(); ++i)
            if (type.get<std::string>() == kTypeNames[i]) return static_cast<int>(i);
    }
    return -1;
}

// Expects a number from TypeNumber; its -1 becomes nullptr, which the callers test before using
// the board.
const char* Board(int type) { return type < 0 ? nullptr : kBoards[static_cast<std::size_t>(type)]; }

// The player's own entry, the best score kept; the entry's look is the latest sent.
std::string Submit(Call& call, const char* board, const std::string& text) {
    nlohmann::json entry = ParsePayload(text);
    // The size limit is on the text as sent, since nearly all of the entry is stored as metadata.
    if (!entry.is_object() || !entry.contains("Score") || !entry["Score"].is_number() || text.size() > 8192)
        return call.Reply(false, "", {});
    // Identity and rank are not taken from the client: List fills in "Id" from the row's owner and
    // "Ranking" from the row's position.
    entry.erase("Id");
    entry["Ranking"] = 0;
    const auto score = static_cast<int64_t>(entry["Score"].get<double>());
    // The values have no column list, so they must follow the table's column order. On a conflict
    // a bare `score` is the stored one and `excluded` the new one: with 900 stored and 700 sent,
    // 900 stays while the metadata and time are replaced.
    call.db().Exec(
        "INSERT INTO leaderboard_records VALUES (?,?,?,?,0,1,?,?,?) ON CONFLICT(leaderboard_id, owner_id)"
        " DO UPDATE SET num_score=num_score+1, update_time=excluded.update_time, metadata=excluded.metadata,"
        " score=MAX(score, excluded.score)",
        {std::string(board), call.userId(), call.username(), score, entry.dump(), call.now(), call.now()});
    return call.Reply(true, "", {});
}

// Returns a reference into the player's Activity block, so what Like writes through it is kept
// there. The map goes from ranking type number to the liked user's id.
nlohmann::json& TodaysLikes(Call& call) {
    nlohmann::json& activity = call.Blocks()["Activity"];
    // Whole days by integer division: 172799 is day 1 and 172800 is day 2. A changed number
    // empties the map, and a missing LikeDay reads as -1, which differs from today.
    const int64_t today = call.now() / 86400;
    if (call.Meta().value("LikeDay", int64_t{-1}) != today || !activity.contains("RankingLikeIdsToday")) {
        call.Meta()["LikeDay"] = today;
        activity["RankingLikeIdsToday"] = nlohmann::json::object();
    }
    return activity["RankingLikeIdsToday"];
}

std::string Like(Call& call, const std::string& text) {
    const nlohmann::json request = ParsePayload(text);
    const int type = TypeNumber(request.value("RankingType", nlohmann::json()));
    const char* board = Board(type);
    const std::string liked = request.value("LikeId", "");
    if (!board || liked.empty()) return call.Reply(false, "", {});
    // The liked user must have an account, otherwise the day's like would be spent on nobody.
    if (!call.db().Integer("SELECT 1 FROM accounts WHERE id=?", {liked})) return call.Reply(false, "玩家不存在", {});
    nlohmann::json& likes = TodaysLikes(call);
    const std::string key = std::to_string(type);
    // One like per ranking and day, whoever it went to. Since the key is the number, "Chapter" and
    // 3 share the same like.
    if (likes.contains(key)) return call.Reply(false, "今日已点赞此榜单", {"Activity"});
    likes[key] = liked;
    // Like totals are kept per board and liked user, apart from the daily map, so they live on
    // when the day changes.
    call.db().Exec("INSERT INTO ranking_likes VALUES (?,?,1) ON CONFLICT(board, user_id) DO UPDATE SET likes=likes+1",
                   {std::string(board), liked});
    return call.Reply(true, "", {"Activity"});
}

std::string LikeCounts(Call& call, const std::string& text) {
    const nlohmann::json request = ParsePayload(text);
    const char* board = Board(TypeNumber(request.value("RankingType", nlohmann::json())));
    const nlohmann::json ids = request.value("UserIds", nlohmann::json::array());
    if (!board || !ids.is_array() || ids.size() > kMaxLikeQueries) return call.Reply(false, "", {});
    nlohmann::json counts = nlohmann::json::object();
    for (const auto& id : ids) {
        if (!id.is_string()) continue;
        // A user without likes gets 0 rather than being left out. The result is keyed by id, so a
        // repeated id appears once.
        counts[id.get<std::string>()] =
            call.db().Integer("SELECT likes FROM ranking_likes WHERE board=? AND user_id=?", {std::string(board), id.get<std::string>()})
                .value_or(0);
    }
    return call.Reply(true, counts.dump(), {});
}

// The first ranking whose first place is the user: its type number as the payload.
std::string TopCheck(Call& call, const std::string& userId) {
    for (std::size_t type = 0; type < kBoards.size(); ++type) {
        // Uses the same order as List, with the older update time winning a tie, so first place
        // here is rank 1 there. A user leading both "property_score" and "chapter" gets "1", the
        // lower type number.
        auto top = call.db().Query("SELECT owner_id FROM leaderboard_records WHERE leaderboard_id=?"
                                   " ORDER BY score DESC, update_time LIMIT 1",
                                   {std::string(kBoards[type])});
        if (!top.empty() && AsText(top[0][0]) == userId) return call.Reply(true, std::to_string(type), {});
    }
    return call.Reply(false, "", {});
}

// The top 100 of a board as ranking entries.
std::string List(Call& call, const std::string& board) {
    auto rows = call.db().Query("SELECT owner_id, username, score, metadata FROM leaderboard_records WHERE leaderboard_id=?"
                                " ORDER BY score DESC, update_time LIMIT 100",
                                {board});
    nlohmann::json list = nlohmann::json::array();
    int rank = 0;
    for (auto& r : rows) {
        // Metadata that can't be parsed becomes an empty object, so the row keeps its place in the
        // list with just the fields set below.
        nlohmann::json info = nlohmann::json::parse(AsText(r[3]), nullptr, false);
        if (!info.is_object()) info = nlohmann::json::object();
        info["Id"] = AsText(r[0]);
        info["Ranking"] = ++rank;
        // Overwrites the score inside the metadata, which is the latest sent and may be lower than
        // the best one kept in the column.
        info["Score"] = AsInt(r[2]);
        if (!info.contains("Name")) info["Name"] = AsText(r[1]);
        list.push_back(info);
    }
    return call.Reply(true, list.dump(), {});
}

// The handler name picks the action, and the inner payload is itself a text: JSON for the
// submissions and likes, a bare user id for the top check. An inner payload that is not a string
// counts as empty. Just two boards can be submitted to, each fixed by its handler name; a name not
// listed gets the "map_damage" list.
std::string RankingHandler(Call& call, const std::string& payload) {
    const nlohmann::json request = ParsePayload(payload);
    const std::string handler = request.value("handlerName", "");
    const nlohmann::json& inner = request.contains("payload") ? request["payload"] : nlohmann::json();
    const std::string text = inner.is_string() ? inner.get<std::string>() : std::string();
    if (handler == "SetChapterRanking") return Submit(call, "chapter", text);
    if (handler == "SetPropertyScoreRanking") return Submit(call, "property_score", text);
    if (handler == "LikeRanking") return Like(call, text);
    if (handler == "GetLikeRanking") return LikeCounts(call, text);
    if (handler == "CheckIsAnyRankingTop") return TopCheck(call, text);
    return List(call, "map_damage");
}

}  // namespace

void RegisterRankingRpcs(std::map<std::string, RpcFunction>& rpcs) {
    rpcs["ranking_handler"] = RankingHandler;
    // Ignores its payload: the board is fixed.
    rpcs["boss_ranking_handler"] = [](Call& call, const std::string&) { return List(call, "world_boss"); };
}

}  // namespace local_server
