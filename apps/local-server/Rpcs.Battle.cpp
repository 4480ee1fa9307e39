// Map start, finish, break-off, extra reward, sweep, challenge rewards and the rankings.
//
// The client counts the coins, materials and diamonds of a battle; the server grants no more than
// the map table allows for the time the battle lasted, and each battle id pays out once.
#include "apps/local-server/GameService.h"

#include <cmath>

namespace local_server {
namespace {

// Runs a battle's life over rows of the battles table and pays the player for it. A start inserts
// a row under a new id. A finish settles that row, stores the rewards as its reply and moves it
// out of "started"; a break-off closes it without pay, and the extra reward reads the stored reply
// back. Settling also raises the records in the player's Maps block, which the entry check, the
// sweep and the challenge claim read to decide what is open.
constexpr int kEnergyPerBattle = 5;
// Settle multiplies whole seconds by this, so 90.7 seconds allow 90 * 5 = 450 coins.
constexpr int kCoinsPerSecond = 5;  // the most coins a battle can pick up per second survived

// Starts and sweeps both answer through here, so a refusal and a success name the same blocks.
std::string StartReply(Call& call, bool ok, const nlohmann::json& start, const char* extra = nullptr) {
    if (extra) return call.Reply(ok, start.dump(), {"Currencies", "Stats", "Maps", extra});
    return call.Reply(ok, start.dump(), {"Currencies", "Stats", "Maps"});
}

// A rule the player fails is answered with this body; a request of the wrong shape is thrown as an
// RpcError instead.
nlohmann::json Refusal(const std::string& message) { return {{"IsSuccess", false}, {"Message", message}}; }

// Whether the player may enter the map of this request; the reason when not.
std::optional<std::string> CheckEntry(Call& call, const std::string& category, int mapId) {
    if (category == "WorldBoss") return WorldBossEntryRefusal(call);
    if (category == "Defense") return std::nullopt;
    const MapRow* map = call.tables().Map(mapId);
    if (!map) return "地图不存在";
    // The category comes from the request, and MapStart charges energy by it. Without this
    // comparison a main map sent as "Challenge" would start free of charge.
    if (map->category != category) return "地图类型不符";
    // With OpenBigMapIndex 2, main maps 0, 1 and 2 pass and 3 is refused. The default 0 lets a
    // player without a record enter the first map.
    if (category == "Main" && map->mainIndex > call.Blocks()["Maps"].value("OpenBigMapIndex", 0)) return "地图未解锁";
    return std::nullopt;
}

std::string MapStart(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    if (!request.is_object()) throw RpcError{3, "map start request must be an object"};
    std::string category = request.value("Category", "Main");
    int mapId = request.value("MapId", 0);
    // Entry is judged before the energy is spent, so a refused map costs nothing.
    if (auto refused = CheckEntry(call, category, mapId)) return StartReply(call, false, Refusal(*refused));
    // Only the main chapters cost energy; the other modes have entry rules of their own.
    if (category == "Main" && !call.Spend("Energy", kEnergyPerBattle)) return StartReply(call, false, Refusal("体力不足"));
    // Reached after both refusals, so the counter holds accepted starts, not attempts.
    auto& maps = call.Blocks()["Maps"];
    maps["EnterMapTimes"] = maps.value("EnterMapTimes", 0) + 1;
    std::string battleId = NewUuid();
    // No state is given, so the row takes the column's default; MapFinished and MapBreakOff act on
    // a row whose state is "started". Storing the map id here lets the finish look up the map that
    // was entered.
    call.db().Exec("INSERT INTO battles(battle_id, user_id, map_id, category, started) VALUES (?,?,?,?,?)",
                   {battleId, call.userId(), int64_t{mapId}, category, call.now()});
    return StartReply(call, true, {{"IsSuccess", true}, {"BattleId", battleId}, {"BigMapId", mapId}});
}

// The rewards of a report, capped by the map's table; applied to the record.
nlohmann::json Settle(Call& call, const nlohmann::json& report, const MapRow* map) {
    nlohmann::json rewards = nlohmann::json::array();
    // A negative duration counts as 0. A map with a positive duration of its own also limits the
    // value from above, and everything below that depends on time uses the limited value.
    float duration = std::max(0.0f, report.value("Duration", 0.0f));
    if (map && map->duration > 0) duration = std::min(duration, map->duration);
    bool victory = report.value("Result", false);

    // A report of 600 coins after 90.7 seconds is cut to 450, and a negative count becomes 0, so a
    // report cannot take coins away.
    int coinCap = static_cast<int>(std::floor(duration)) * kCoinsPerSecond;
    int coins = std::clamp(report.value("RewardCoinCount", 0), 0, coinCap);
    if (coins > 0) rewards.push_back(call.Grant(Reward("Coin", coins)));
    if (map) {
        // A map whose totalWave is 0 still counts as one wave. With 10 waves and a tileDropCount
        // of 3 the cap is 30 materials.
        int dropCap = std::max(1, map->totalWave) * map->tileDropCount;
        int materials = std::clamp(report.value("DropMaterialCount", 0), 0, dropCap);
        if (materials > 0) rewards.push_back(call.Grant(Reward("EquipLevelUpMaterial", materials)));
        // Sums the diamonds written in the table, as the cap for the additional diamonds of a
        // victory. Time rewards count towards it even when the battle ended before their time, so
        // the sum must be taken ahead of the duration test.
        int tableDiamonds = 0;
        for (auto& [time, reward] : map->timeRewards) {
            if (reward.value("Type", "") == "Diamond") tableDiamonds += reward.value("Count", 0);
            // The threshold itself is enough here, and a lost battle is paid these rewards too.
            if (duration >= time) rewards.push_back(call.Grant(reward));
        }
        if (victory) {
            for (auto& reward : map->rewards) {
                if (reward.value("Type", "") == "Diamond") tableDiamonds += reward.value("Count", 0);
                rewards.push_back(call.Grant(reward));
            }
            // With time rewards of 20 and 30 diamonds and a victory reward of 50, a report may add
            // up to 100 more.
            int extra = std::clamp(report.value("VictoryAdditionalDiamond", 0), 0, tableDiamonds);
            if (extra > 0) rewards.push_back(call.Grant(Reward("Diamond", extra)));
        }
    }
    auto& maps = call.Blocks()["Maps"];
    int mapId = report.value("MapId", 0);
    std::string key = std::to_string(mapId);
    int alive = static_cast<int>(duration);
    // The dictionary must already be an object: value() throws on the null that operator[] creates
    // for a missing key. Records only rise, so a shorter battle leaves them as they are.
    if (maps["LevelAliveTimeDic"].value(key, 0) < alive) maps["LevelAliveTimeDic"][key] = alive;
    if (maps.value("MaxLevelAliveTime", 0) < alive) maps["MaxLevelAliveTime"] = alive;
    if (victory && map) {
        maps["LevelPassCountDic"][key] = maps["LevelPassCountDic"].value(key, 0) + 1;
        if (map->category == "Main") {
            // The default -1 stands for no map passed, which keeps it apart from index 0. Taking
            // the maximum stops a replay of an early map from lowering the progress.
            maps["PassedBigMapIndex"] = std::max(maps.value("PassedBigMapIndex", -1), map->mainIndex);
            // Passing a map opens the next one, held to the last main map: of 20 maps, passing
            // index 19 gives min(20, 19) = 19. With no main maps the inner max keeps the result at
            // 0.
            int open = std::min(map->mainIndex + 1, std::max(0, call.tables().MainMapCount() - 1));
            maps["OpenBigMapIndex"] = std::max(maps.value("OpenBigMapIndex", 0), open);
        } else if (map->category == "Challenge") {
            std::string group = std::to_string(report.value("GroupId", 0));
            int index = report.value("PassIndex", 0);
            auto& passed = maps["PassedChallengeMapIndexDic"];
            // Keeps the highest index passed in each group; ChallengeFinished compares its claims
            // with it. The default -1 lets index 0 be recorded.
            if (passed.value(group, -1) < index) passed[group] = index;
        }
    }
    return rewards;
}

std::string MapFinished(Call& call, const std::string& payload) {
    auto report = ParsePayload(payload);
    if (!report.is_object()) throw RpcError{3, "battle report must be an object"};
    std::string battleId = report.value("BattleId", "");
    // The user id is part of the condition, so a battle id of another player finds no row and is
    // answered like an unknown one.
    auto rows = call.db().Query("SELECT map_id, state, reply FROM battles WHERE battle_id=? AND user_id=?",
                                {battleId, call.userId()});
    if (rows.empty()) return call.Reply(false, "[]", {});
    // A repeated report (a retry after a lost reply) gets the first answer again and nothing more.
    if (AsText(rows[0][1]) != "started")
        return call.Reply(AsText(rows[0][1]) == "finished", AsText(rows[0][2]).empty() ? "[]" : AsText(rows[0][2]),
                          {"Currencies", "Maps", "Quests", "Stats"});
    // The map is taken from the stored row, not from the report. A map missing from the table
    // leaves a null pointer, with which Settle pays no materials, time rewards or victory rewards.
    const MapRow* map = call.tables().Map(static_cast<int>(AsInt(rows[0][0])));
    nlohmann::json rewards = Settle(call, report, map);
    if (report.contains("BattleEvents") && report["BattleEvents"].is_object()) ApplyQuestEvents(call, report["BattleEvents"]);
    if (report.contains("RankingInfo") && report["RankingInfo"].is_object()) {
        auto score = static_cast<int64_t>(report["RankingInfo"].value("Score", 0.0));
        // SQLite evaluates the right-hand sides against the old row, so the metadata case still
        // compares with the previous score although the score is set in the same statement. With
        // 500 stored, a report of 300 keeps score and metadata but still adds one to num_score; an
        // equal score keeps the old metadata too.
        call.db().Exec(
            "INSERT INTO leaderboard_records VALUES ('map_damage',?,?,?,0,1,?,?,?) ON CONFLICT(leaderboard_id, owner_id)"
            " DO UPDATE SET num_score=num_score+1, update_time=excluded.update_time,"
            " metadata=CASE WHEN excluded.score > score THEN excluded.metadata ELSE metadata END,"
            " score=MAX(score, excluded.score)",
            {call.userId(), call.username(), score, report["RankingInfo"].dump(), call.now(), call.now()});
    }
    // From here on a repeated report is answered from this stored reply, and MapExtraReward finds
    // its coin entries in it.
    call.db().Exec("UPDATE battles SET state='finished', reply=? WHERE battle_id=?", {rewards.dump(), battleId});
    return call.Reply(true, rewards.dump(), {"Currencies", "Maps", "Quests", "Stats"});
}

std::string MapBreakOff(Call& call, const std::string& payload) {
    auto report = ParsePayload(payload);
    std::string battleId = report.is_object() ? report.value("BattleId", "") : "";
    // The state condition protects a finished battle: breaking it off would overwrite the reply
    // that repeats and the extra reward rely on. The energy paid at the start is not given back.
    call.db().Exec("UPDATE battles SET state='broken', reply='[]' WHERE battle_id=? AND user_id=? AND state='started'",
                   {battleId, call.userId()});
    // Changes() refers to the update just above, so no other statement may come between them. Zero
    // means the battle is unknown, another player's or already closed.
    return call.Reply(call.db().Changes() > 0, "", {"Maps"});
}

std::string MapExtraReward(Call& call, const std::string& payload) {
    auto report = ParsePayload(payload);
    std::string battleId = report.is_object() ? report.value("BattleId", "") : "";
    auto rows = call.db().Query("SELECT state, reply, extra FROM battles WHERE battle_id=? AND user_id=?",
                                {battleId, call.userId()});
    if (rows.empty() || AsText(rows[0][0]) != "finished") return call.Reply(false, "[]", {});
    // A filled column marks the claim as made, and the stored answer is returned without a new
    // grant. A battle without coins stores "[]", which counts as filled as well.
    if (!AsText(rows[0][2]).empty()) return call.Reply(true, AsText(rows[0][2]), {"Currencies"});
    // The extra reward doubles the coins the finish granted, once.
    nlohmann::json granted = nlohmann::json::parse(AsText(rows[0][1]), nullptr, false);
    nlohmann::json extra = nlohmann::json::array();
    // The parse above does not throw; unreadable text gives a value that is not an array, and so
    // no extra reward.
    if (granted.is_array())
        for (auto& r : granted)
            if (r.value("Type", "") == "Coin") extra.push_back(call.Grant(r));
    call.db().Exec("UPDATE battles SET extra=? WHERE battle_id=?", {extra.dump(), battleId});
    return call.Reply(true, extra.dump(), {"Currencies"});
}

std::string MapSweep(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    if (!request.is_object()) throw RpcError{3, "sweep request must be an object"};
    int mapId = request.value("MapId", 0);
    const MapRow* map = call.tables().Map(mapId);
    // A sweep needs a passed map, not merely an open one, and this is settled before energy is
    // spent.
    if (!map || map->category != "Main" || map->mainIndex > call.Blocks()["Maps"].value("PassedBigMapIndex", -1))
        return StartReply(call, false, Refusal("地图未通关"));
    if (!call.Spend("Energy", kEnergyPerBattle)) return StartReply(call, false, Refusal("体力不足"));
    nlohmann::json rewards = nlohmann::json::array();
    // A sweep pays the full set of time rewards but not the victory rewards. No battles row is
    // written, so the id returned below finds nothing in MapFinished or MapExtraReward.
    for (auto& [time, reward] : map->timeRewards) rewards.push_back(call.Grant(reward));
    return StartReply(call, true,
                      {{"IsSuccess", true}, {"BattleId", NewUuid()}, {"BigMapId", mapId}, {"Payload", rewards.dump()}});
}

std::string ChallengeFinished(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    std::string group = std::to_string(request.value("groupId", 0));
    int index = request.value("index", 0);
    auto& maps = call.Blocks()["Maps"];
    auto& claimed = maps["RewardedChallengeMapIndexDic"][group];
    if (!claimed.is_array()) claimed = nlohmann::json::array();
    // The index must not lie above the highest one passed in the group and must not have been
    // claimed. Indexes may be claimed in any order, which is why a list is kept and not just the
    // highest.
    if (maps["PassedChallengeMapIndexDic"].value(group, -1) < index ||
        std::find(claimed.begin(), claimed.end(), index) != claimed.end())
        return call.Reply(false, "[]", {"Maps"});
    claimed.push_back(index);
    // Index 0 pays 10 diamonds, index 4 pays 50.
    nlohmann::json rewards = {call.Grant(Reward("Diamond", 10 * (index + 1)))};
    return call.Reply(true, rewards.dump(), {"Currencies", "Maps"});
}

}  // namespace

// The handlers have internal linkage, so this table is how the rest of the server reaches them.
// Registering a name again replaces the earlier handler.
void RegisterBattleRpcs(std::map<std::string, RpcFunction>& rpcs) {
    rpcs["map_start"] = MapStart;
    rpcs["map_sweep"] = MapSweep;
    rpcs["map_finished"] = MapFinished;
    rpcs["map_break_off"] = MapBreakOff;
    rpcs["map_extra_reward"] = MapExtraReward;
    rpcs["map_challenge_finished"] = ChallengeFinished;
}

}  // namespace local_server
