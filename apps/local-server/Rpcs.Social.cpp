// Mail and friends. A mail is a persistent notification of code 10 as well, so an open socket gets it
// at once; a friend message is a code-15 notification.
#include "apps/local-server/GameService.h"

namespace local_server {
namespace {

// The row must hold id, title, message, rewards, create_time, expire_time and claimed in that
// order, since columns are read by position. FetchMails adds seq as an eighth column, which is
// ignored here.
nlohmann::json MailJson(const std::vector<SqlValue>& r) {
    nlohmann::json m = {{"Id", AsText(r[0])}, {"Title", AsText(r[1])}, {"Message", AsText(r[2])},
                        {"CreateTime", Rfc3339(AsInt(r[4]))}, {"Claimed", AsInt(r[6]) != 0}};
    // With exceptions off, text that does not parse gives a discarded value, which is no array, so
    // the mail goes out without Rewards instead of failing the whole fetch.
    auto rewards = nlohmann::json::parse(AsText(r[3]), nullptr, false);
    if (rewards.is_array()) m["Rewards"] = rewards;
    // An expire_time of 0 marks a mail that never expires, so ExpireTime is then left out.
    if (AsInt(r[5]) > 0) m["ExpireTime"] = Rfc3339(AsInt(r[5]));
    return m;
}

// Server-to-server (HTTP key): {"UserId","Title","Message","Rewards":[...],"ExpireSeconds"}.
std::string SendMail(Call& call, const std::string& payload) {
    // A call that carries a user id comes from a player and is refused before anything is read or
    // written.
    if (!call.userId().empty()) throw RpcError{7, "only the server may send mail"};
    auto request = ParsePayload(payload);
    std::string to = request.value("UserId", "");
    if (!call.db().Integer("SELECT 1 FROM accounts WHERE id=?", {to})) throw RpcError{5, "User account not found."};
    nlohmann::json rewards = request.contains("Rewards") && request["Rewards"].is_array() ? request["Rewards"]
                                                                                           : nlohmann::json::array();
    std::string id = NewUuid();
    // The number is one past the highest in the whole table, not per user. A player's mails may
    // have gaps between them but still rise, which is what the cursor in FetchMails relies on.
    int64_t seq = call.db().Integer("SELECT COALESCE(MAX(seq), 0) + 1 FROM mail").value_or(1);
    // The request gives a duration but the table holds a moment: at time 1000, ExpireSeconds 60 is
    // stored as 1060, while 0 or a negative value is stored as 0.
    int64_t expire = request.value("ExpireSeconds", int64_t{0});
    call.db().Exec("INSERT INTO mail(id, seq, user_id, title, message, rewards, create_time, expire_time) VALUES"
                   " (?,?,?,?,?,?,?,?)",
                   {id, seq, to, request.value("Title", ""), request.value("Message", ""), rewards.dump(), call.now(),
                    expire > 0 ? call.now() + expire : int64_t{0}});
    // Reading the row back lets the notification go through MailJson, so a pushed mail has the
    // same shape as a fetched one.
    auto rows = call.db().Query("SELECT id, title, message, rewards, create_time, expire_time, claimed FROM mail WHERE id=?", {id});
    call.Notify(to, 10, request.value("Title", "mail"), MailJson(rows[0]), true, id);
    return nlohmann::json{{"Id", id}}.dump();
}

// Pages through the caller's mails by seq, claimed ones included. With mails at 3, 7 and 9, Cursor
// "3" and Limit 1 give mail 7 and the new cursor "7". An empty page hands back the cursor it was
// asked with.
std::string FetchMails(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    int limit = std::clamp(request.value("Limit", 100), 1, 100);
    // Text that is not a number reads as 0, which starts from the first mail.
    int64_t after = std::atoll(request.value("Cursor", "0").c_str());
    auto rows = call.db().Query("SELECT id, title, message, rewards, create_time, expire_time, claimed, seq FROM mail"
                                " WHERE user_id=? AND seq>? AND (expire_time=0 OR expire_time>?) ORDER BY seq LIMIT ?",
                                {call.userId(), after, call.now(), int64_t{limit}});
    nlohmann::json mails = nlohmann::json::array();
    int64_t last = after;
    for (auto& r : rows) {
        mails.push_back(MailJson(r));
        last = AsInt(r[7]);
    }
    return nlohmann::json{{"CacheableCursor", std::to_string(last)}, {"Mails", mails}}.dump();
}

// Grants the rewards of all the listed mails and returns them as one flat list. Ids that are not
// strings, unknown, another player's, already claimed or expired are passed over, and the reply is
// still a success.
std::string ClaimMails(Call& call, const std::string& payload) {
    auto ids = ParsePayload(payload);
    if (!ids.is_array()) throw RpcError{3, "mail ids must be an array"};
    nlohmann::json rewards = nlohmann::json::array();
    for (auto& id : ids) {
        if (!id.is_string()) continue;
        auto rows = call.db().Query("SELECT rewards FROM mail WHERE id=? AND user_id=? AND claimed=0 AND"
                                    " (expire_time=0 OR expire_time>?)",
                                    {id.get<std::string>(), call.userId(), call.now()});
        if (rows.empty()) continue;
        // Marking the mail inside the loop means an id listed twice finds claimed=1 the second
        // time and pays nothing more.
        call.db().Exec("UPDATE mail SET claimed=1 WHERE id=?", {id.get<std::string>()});
        auto list = nlohmann::json::parse(AsText(rows[0][0]), nullptr, false);
        if (list.is_array())
            for (auto& r : list) rewards.push_back(call.Grant(r));
    }
    return call.Reply(true, rewards.dump(), {"Currencies", "Stats"});
}

// --- friends

nlohmann::json FriendDataOf(Call& call, const std::string& id) {
    auto rows = call.db().Query("SELECT username, display_name, metadata FROM accounts WHERE id=?", {id});
    if (rows.empty()) return nullptr;
    // The account's metadata is the base of the friend's data. Empty metadata counts as {}, and
    // anything that is not an object is replaced, because the keyed writes below need one.
    nlohmann::json f = nlohmann::json::parse(AsText(rows[0][2]).empty() ? "{}" : AsText(rows[0][2]), nullptr, false);
    if (!f.is_object()) f = nlohmann::json::object();
    // Written after the metadata is loaded, so these two members win over any of the same name in
    // it.
    f["UserId"] = id;
    f["NickName"] = AsText(rows[0][1]).empty() ? AsText(rows[0][0]) : AsText(rows[0][1]);
    return f;
}

// Stores the message for `to` and notifies them with the same JSON; FriendId in it is the sender,
// not the receiver. The actions used are 1 for a request, 2 accepted, 3 rejected, 4 removed and 5
// an energy gift. The default null for rewards leaves Rewards out.
void SendFriendMessage(Call& call, const std::string& to, int action, const nlohmann::json& rewards = nullptr) {
    std::string id = NewUuid();
    nlohmann::json m = {{"Id", id}, {"FriendId", call.userId()}, {"Action", action}, {"CreateTime", Rfc3339(call.now())},
                        {"ExpireTime", Rfc3339(call.now() + 7 * 86400)}};
    if (rewards.is_array()) m["Rewards"] = rewards;
    int64_t seq = call.db().Integer("SELECT COALESCE(MAX(seq), 0) + 1 FROM friend_messages").value_or(1);
    call.db().Exec("INSERT INTO friend_messages(id, seq, user_id, body) VALUES (?,?,?,?)", {id, seq, to, m.dump()});
    call.Notify(to, 15, "friend", m, false, id);
}

// Reads only a's row about b; b's row about a is separate. 0 means friends, 1 that a has asked b,
// 2 that b has asked a. No row gives an empty optional, so callers use value_or(-1) to keep that
// apart from 0.
std::optional<int64_t> State(Call& call, const std::string& a, const std::string& b) {
    return call.db().Integer("SELECT state FROM friends WHERE user_id=? AND friend_id=?", {a, b});
}

constexpr int kEnergyGift = 1;
// Caps gifts taken in, not gifts sent: ReceiveEnergy checks it against FriendGetEnergyCount.
constexpr int kMaxGiftsPerDay = 10;

// Takes in the energy gifts behind the given message ids and returns what was granted, which is
// empty when none qualified or ids is no array.
nlohmann::json ReceiveEnergy(Call& call, const nlohmann::json& ids) {
    nlohmann::json rewards = nlohmann::json::array();
    auto& friends = call.Blocks()["Friends"];
    if (!ids.is_array()) return rewards;
    for (auto& id : ids) {
        // The cap is tested again for each id. With 9 already received and three valid ids, the
        // first is taken and the other two stay unconsumed, so they can be asked for later.
        if (!id.is_string() || friends.value("FriendGetEnergyCount", 0) >= kMaxGiftsPerDay) continue;
        auto rows = call.db().Query("SELECT body FROM friend_messages WHERE id=? AND user_id=? AND consumed=0",
                                    {id.get<std::string>(), call.userId()});
        if (rows.empty()) continue;
        auto m = nlohmann::json::parse(AsText(rows[0][0]));
        // Other kinds of message are left unconsumed, even when their id is sent here.
        if (m.value("Action", 0) != 5) continue;
        call.db().Exec("UPDATE friend_messages SET consumed=1 WHERE id=?", {id.get<std::string>()});
        // The amount comes from the constant, not from the Rewards stored in the message.
        rewards.push_back(call.Grant(Reward("Energy", kEnergyGift)));
        friends["FriendGetEnergyCount"] = friends.value("FriendGetEnergyCount", 0) + 1;
        friends["EnergyGiftsFrom"][m.value("FriendId", "")] = 1;
    }
    return rewards;
}

// HandlerName picks the action, and Payload is itself JSON text inside a string, so it is parsed a
// second time. An action whose conditions fail replies false with the Friends block; an unknown
// name throws.
std::string FriendHandler(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    std::string handler = request.value("HandlerName", "");
    auto data = ParsePayload(request.contains("Payload") && request["Payload"].is_string()
                                 ? request["Payload"].get<std::string>() : "");
    if (!data.is_object()) data = nlohmann::json::object();
    std::string other = data.value("FriendUserId", "");
    auto& friends = call.Blocks()["Friends"];
    // True only for another player's existing account, so nobody can befriend themselves.
    auto exists = [&](const std::string& id) {
        return id != call.userId() && call.db().Integer("SELECT 1 FROM accounts WHERE id=?", {id}).has_value();
    };
    if (handler == "RecommendFriends" || handler == "SearchUsername") {
        nlohmann::json list = nlohmann::json::array();
        std::vector<std::vector<SqlValue>> rows;
        // A search matches the whole username or display name and may return existing friends.
        // Recommendations leave out everyone the caller already has a row for, pending requests
        // included, and put the most recently updated accounts first.
        if (handler == "SearchUsername")
            rows = call.db().Query("SELECT id FROM accounts WHERE (username=? OR display_name=?) AND id<>? LIMIT 20",
                                   {data.value("Nickname", ""), data.value("Nickname", ""), call.userId()});
        else
            rows = call.db().Query("SELECT id FROM accounts WHERE id<>? AND id NOT IN (SELECT friend_id FROM friends"
                                   " WHERE user_id=?) ORDER BY update_time DESC LIMIT ?",
                                   {call.userId(), call.userId(), int64_t{std::clamp(data.value("Limit", 10), 1, 50)}});
        for (auto& r : rows) list.push_back(FriendDataOf(call, AsText(r[0])));
        return call.Reply(true, nlohmann::json{{"IsSuccess", true}, {"Friends", list}}.dump(), {});
    }
    if (handler == "AddFriend") {
        // Any row of the caller's about the other stops the request, whatever its state; on the
        // other's side only state 3 does.
        if (!exists(other) || State(call, call.userId(), other) || State(call, other, call.userId()).value_or(-1) == 3)
            return call.Reply(false, "", {"Friends"});
        call.db().Exec("INSERT INTO friends VALUES (?,?,1,?)", {call.userId(), other, call.now()});
        // The mirrored row replaces an old one, since the other player may still hold a row about
        // the caller when the caller has none.
        call.db().Exec("INSERT OR REPLACE INTO friends VALUES (?,?,2,?)", {other, call.userId(), call.now()});
        friends["AddFriendApplyingList"].push_back(other);
        SendFriendMessage(call, other, 1);
        return call.Reply(true, "", {"Friends"});
    }
    if (handler == "AcceptFriendRequest" || handler == "RejectFriendRequest") {
        // Only a request the other player sent, still unanswered, can be accepted or rejected.
        if (State(call, call.userId(), other).value_or(-1) != 2) return call.Reply(false, "", {"Friends"});
        bool accept = handler == "AcceptFriendRequest";
        if (accept) {
            call.db().Exec("UPDATE friends SET state=0, update_time=? WHERE (user_id=? AND friend_id=?) OR (user_id=? AND"
                           " friend_id=?)",
                           {call.now(), call.userId(), other, other, call.userId()});
        } else {
            // A rejection removes both rows, so either player may ask again later.
            call.db().Exec("DELETE FROM friends WHERE (user_id=? AND friend_id=?) OR (user_id=? AND friend_id=?)",
                           {call.userId(), other, other, call.userId()});
        }
        // The asker's pending list lives in the asker's own record.
        auto blocks = call.db().Text("SELECT blocks FROM records WHERE user_id=?", {other});
        // `friends` belongs to the caller, so the asker's blocks are read, changed and written
        // back through the database. An asker without a record is skipped.
        if (blocks) {
            auto b = nlohmann::json::parse(*blocks);
            auto& pending = b["Friends"]["AddFriendApplyingList"];
            // Indexing a missing list creates a null, which this check passes over.
            if (pending.is_array())
                pending.erase(std::remove(pending.begin(), pending.end(), nlohmann::json(call.userId())), pending.end());
            call.db().Exec("UPDATE records SET blocks=? WHERE user_id=?", {b.dump(), other});
        }
        SendFriendMessage(call, other, accept ? 2 : 3);
        return call.Reply(true, "", {"Friends"});
    }
    if (handler == "RemoveFriend") {
        // Needs state 0, so a pending request cannot be dropped this way.
        if (State(call, call.userId(), other).value_or(-1) != 0) return call.Reply(false, "", {"Friends"});
        call.db().Exec("DELETE FROM friends WHERE (user_id=? AND friend_id=?) OR (user_id=? AND friend_id=?)",
                       {call.userId(), other, other, call.userId()});
        SendFriendMessage(call, other, 4);
        return call.Reply(true, "", {"Friends"});
    }
    if (handler == "SendEnergy") {
        // An entry in EnergyGiftsTo blocks a second gift to the same friend for as long as it
        // stands. The sender pays no energy.
        if (State(call, call.userId(), other).value_or(-1) != 0 || friends["EnergyGiftsTo"].contains(other))
            return call.Reply(false, "", {"Friends"});
        friends["EnergyGiftsTo"][other] = 1;
        SendFriendMessage(call, other, 5, nlohmann::json::array({Reward("Energy", kEnergyGift)}));
        return call.Reply(true, "", {"Friends"});
    }
    if (handler == "ReceiveEnergy" || handler == "BatchSendAndReceiveEnergy") {
        // The batch form first sends to each friend without an entry in EnergyGiftsTo, then goes
        // on to receive just as the single form does.
        if (handler == "BatchSendAndReceiveEnergy")
            for (auto& r : call.db().Query("SELECT friend_id FROM friends WHERE user_id=? AND state=0", {call.userId()})) {
                std::string f = AsText(r[0]);
                if (friends["EnergyGiftsTo"].contains(f)) continue;
                friends["EnergyGiftsTo"][f] = 1;
                SendFriendMessage(call, f, 5, nlohmann::json::array({Reward("Energy", kEnergyGift)}));
            }
        auto rewards = ReceiveEnergy(call, data.contains("RequestIds") ? data["RequestIds"] : data["ReceiveRequestIds"]);
        // The inner IsSuccess tells whether any energy was received; a batch that only sent gifts
        // has it false although the reply itself succeeds.
        return call.Reply(true, nlohmann::json{{"IsSuccess", !rewards.empty()}, {"Rewards", rewards}}.dump(),
                          {"Friends", "Currencies"});
    }
    throw RpcError{3, "unknown friend handler"};
}

// Returns the oldest unconsumed messages first, with the caller's Friends block. Reading consumes
// nothing, so an energy gift keeps coming back until ReceiveEnergy takes it. The cursor is "0"
// when there are no messages.
std::string FetchFriendMessages(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    int limit = std::clamp(request.value("Limit", 100), 1, 100);
    auto rows = call.db().Query("SELECT body, seq FROM friend_messages WHERE user_id=? AND consumed=0 ORDER BY seq LIMIT ?",
                                {call.userId(), int64_t{limit}});
    nlohmann::json messages = nlohmann::json::array();
    int64_t last = 0;
    for (auto& r : rows) {
        messages.push_back(nlohmann::json::parse(AsText(r[0])));
        last = AsInt(r[1]);
    }
    return nlohmann::json{{"CacheableCursor", std::to_string(last)}, {"Messages", messages},
                          {"Friends", call.Blocks()["Friends"]}}
        .dump();
}

}  // namespace

void RegisterSocialRpcs(std::map<std::string, RpcFunction>& rpcs) {
    rpcs["send_inbox_mail"] = SendMail;
    rpcs["fetch_inbox_mails"] = FetchMails;
    rpcs["claim_inbox_reward"] = ClaimMails;
    // Answers with an empty object whatever is asked.
    rpcs["fetch_inbox_texts"] = [](Call&, const std::string&) { return std::string("{}"); };
    rpcs["friend_handler"] = FriendHandler;
    rpcs["fetch_friend_messages"] = FetchFriendMessages;
}

}  // namespace local_server
