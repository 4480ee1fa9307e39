// The world boss's window and weekly rewards, the reward tiers of the newbie, lucky-spin and
// special-package counters, the expedition shop and the special packages. Every claim names a row by
// its index; the server checks the counter, the claimed list, the price and the limit itself.
#include "apps/local-server/GameService.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace local_server {
namespace {

using json = nlohmann::json;

// The reward definition every login sends, and what the weekly claims read.
const json& WorldBossRewards() {
    // Built once on first use and then shared. A claim names a WeeklyRewards row by its position,
    // so reordering the rows changes what an index pays. Two rows with the same Times would share
    // one claim, because ClaimTier remembers the threshold and not the index.
    static const json rewards = {
        {"Version", "local-1"},
        {"IsWeeklyDouble", false},
        {"WeeklyExtraRewardAvailable", false},
        {"FixedRankingRewards", json::array({{{"Ranking", 1}, {"Rewards", json::array({Reward("Diamond", 500)})}},
                                             {{"Ranking", 10}, {"Rewards", json::array({Reward("Diamond", 200)})}}})},
        {"PercentRankingRewards", json::array({{{"Ranking", 50}, {"Rewards", json::array({Reward("Coin", 5000)})}}})},
        {"WeeklyRewards", json::array({{{"Times", 3}, {"GradeRewards", json::array({Reward("Diamond", 50)})}},
                                       {{"Times", 7}, {"GradeRewards", json::array({Reward("GoldenKey", 1)})}},
                                       {{"Times", 14}, {"GradeRewards", json::array({Reward("Diamond", 200)})}}})},
        {"BattleDurationRewards", json::array({{{"Duration", 30}, {"Rewards", json::array({Reward("Coin", 500)})}},
                                               {{"Duration", 60}, {"Rewards", json::array({Reward("Coin", 1000)})}},
                                               {{"Duration", 120}, {"Rewards", json::array({Reward("Diamond", 20)})}}})},
    };
    return rewards;
}

// "HH:mm:ss" as seconds of the day; none for another text.
std::optional<int> TimeOfDay(const std::string& text) {
    int h = 0, m = 0, s = 0;
    char tail = 0;
    // The trailing %c catches leftover text: "12:30:00x" converts four fields and "12:30" two, and
    // both are refused. Single digits such as "9:5:0" pass.
    if (std::sscanf(text.c_str(), "%d:%d:%d%c", &h, &m, &s, &tail) != 3) return std::nullopt;
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
    // 12:30:00 gives (12 * 60 + 30) * 60 + 0 = 45000.
    return (h * 60 + m) * 60 + s;
}

// The index a claim names: a bare JSON number (or its text).
std::optional<int> Index(const json& payload) {
    if (payload.is_number_integer()) return payload.get<int>();
    if (payload.is_string()) {
        // Parsing without exceptions turns bad text into a discarded value, which fails the
        // integer test below. "2" gives 2, while "2.5" gives none.
        const json parsed = json::parse(payload.get<std::string>(), nullptr, false);
        if (parsed.is_number_integer()) return parsed.get<int>();
    }
    return std::nullopt;
}

// Returns a reference into the block, so appending to it changes the player's record directly. A
// missing or wrongly typed entry is replaced by an empty list.
json& ListAt(json& block, const char* name) {
    json& list = block[name];
    if (!list.is_array()) list = json::array();
    return list;
}

bool Contains(const json& list, int value) {
    // The type test comes first because get<int>() would throw on an entry that is not a number.
    return std::any_of(list.begin(), list.end(), [&](const json& v) { return v.is_number_integer() && v.get<int>() == value; });
}

// Nothing here remembers that a reward was paid; the caller must have checked and recorded the
// claim first. A value that is not an array grants nothing and gives an empty list.
json GrantAll(Call& call, const json& rewards) {
    json granted = json::array();
    if (rewards.is_array())
        for (const json& reward : rewards) granted.push_back(call.Grant(reward));
    return granted;
}

// A reward tier: the row at `index` of `rows`, with its threshold under `thresholdKey` and its rewards
// under `rewardsKey`, is claimed once the counter reached the threshold and the claimed list lacks it.
// The threshold joins the list; `lastKey`, when given, keeps the highest threshold claimed.
std::optional<json> ClaimTier(Call& call, const json& rows, const json& payload, const char* thresholdKey, const char* rewardsKey,
                              int counter, json& block, const char* listKey, const char* lastKey) {
    const auto index = Index(payload);
    // The sign is tested before the cast to size_t, where a negative index would become a huge
    // one.
    if (!index || !rows.is_array() || *index < 0 || *index >= static_cast<int>(rows.size())) return std::nullopt;
    const json& row = rows[static_cast<std::size_t>(*index)];
    const int threshold = row.value(thresholdKey, 0);
    json& claimed = ListAt(block, listKey);
    // Take weekly rows with Times 3, 7 and 14 and a counter of 8. Index 1 has threshold 7, which
    // is reached, so 7 joins the list and the row is paid; sending index 1 again finds 7 there and
    // is refused. Index 2 needs 14 and is refused without a change to the list.
    if (counter < threshold || Contains(claimed, threshold)) return std::nullopt;
    claimed.push_back(threshold);
    // Tiers may be claimed out of order, so the maximum is needed: claiming 14 and then 7 leaves
    // 14.
    if (lastKey) block[lastKey] = std::max(block.value(lastKey, 0), threshold);
    return GrantAll(call, row.contains(rewardsKey) ? row[rewardsKey] : json::array());
}

// Packs are grouped by cycle, and the search runs through the groups without stopping, so the last
// pack with the id wins. The result points into the tables and is null when no pack matches.
const json* FindPack(const GameTables& tables, int id) {
    const json& byCycle = tables.Equip("SpecialPackageInfo");
    if (!byCycle.is_object()) return nullptr;
    const json* found = nullptr;
    for (const auto& [cycle, packs] : byCycle.items())
        if (packs.is_array())
            for (const json& pack : packs)
                if (pack.value("Id", 0) == id) found = &pack;
    return found;
}

// The stored choices of a pack: every choice slot is chosen, within its list.
std::optional<json> ChoiceRewards(const json& pack, const json& choices) {
    json rewards = json::array();
    // An empty list and none mean different things: a pack without choice slots yields an empty
    // list and may be bought, while none makes the callers refuse.
    if (!pack.contains("ChoiceRewards") || !pack["ChoiceRewards"].is_object()) return rewards;
    for (const auto& [slot, list] : pack["ChoiceRewards"].items()) {
        if (!choices.is_object() || !choices.contains(slot) || !choices[slot].is_number_integer()) return std::nullopt;
        const int chosen = choices[slot].get<int>();
        // A slot with three rewards accepts 0, 1 and 2. One bad slot refuses the whole pack, so a
        // player is not given a partial set.
        if (!list.is_array() || chosen < 0 || chosen >= static_cast<int>(list.size())) return std::nullopt;
        rewards.push_back(list[static_cast<std::size_t>(chosen)]);
    }
    return rewards;
}

std::string StoreChoices(Call& call, const json& payload) {
    const json request = payload.is_string() ? json::parse(payload.get<std::string>(), nullptr, false) : payload;
    const json* pack = request.is_object() ? FindPack(call.tables(), request.value("Id", 0)) : nullptr;
    // ChoiceRewards serves purely as a check here and its rewards are dropped; nothing is granted
    // until VideoPack runs it again on the stored choices.
    if (!pack || !request.contains("Choices") || !ChoiceRewards(*pack, request["Choices"]))
        return call.Reply(false, "", {"ShopData"});
    json& shop = call.Blocks()["ShopData"];
    if (!shop["SpecialPackageUserChoiceDic"].is_object()) shop["SpecialPackageUserChoiceDic"] = json::object();
    // Replaces an earlier choice for the same pack. The key is the pack id as text, the form
    // VideoPack looks up.
    shop["SpecialPackageUserChoiceDic"][std::to_string(request.value("Id", 0))] = request["Choices"];
    return call.Reply(true, "", {"ShopData"});
}

// A video pack: within its limit and with its choices stored; a purchase on a new day adds a buy day.
std::string VideoPack(Call& call, const json& payload) {
    const auto id = Index(payload);
    const json* pack = id ? FindPack(call.tables(), *id) : nullptr;
    // A pack not marked IsAD is refused, so this path cannot hand out a pack that has to be paid
    // for in another way.
    if (!pack || !pack->value("IsAD", false)) return call.Reply(false, "[]", {"Currencies", "ShopData"});
    json& shop = call.Blocks()["ShopData"];
    const std::string key = std::to_string(*id);
    if (!shop["SpecialPackageBuyTimes"].is_object()) shop["SpecialPackageBuyTimes"] = json::object();
    const int bought = shop["SpecialPackageBuyTimes"].value(key, 0);
    // Without stored choices an empty object is used: a pack with choice slots then fails
    // ChoiceRewards, and a pack without them still goes through.
    const json choices = shop["SpecialPackageUserChoiceDic"].is_object() && shop["SpecialPackageUserChoiceDic"].contains(key)
                             ? shop["SpecialPackageUserChoiceDic"][key]
                             : json::object();
    const auto chosen = ChoiceRewards(*pack, choices);
    // With a Limit of 2 the counts 0 and 1 pass and 2 is refused. A pack without a Limit is
    // refused from the start.
    if (bought >= pack->value("Limit", 0) || !chosen) return call.Reply(false, "[]", {"Currencies", "ShopData"});
    json rewards = json::array();
    if (pack->contains("FixedRewards") && (*pack)["FixedRewards"].is_object())
        for (const auto& [slot, reward] : (*pack)["FixedRewards"].items()) rewards.push_back(reward);
    for (const json& reward : *chosen) rewards.push_back(reward);
    // The purchase is counted before GrantAll pays it at the end of the method.
    shop["SpecialPackageBuyTimes"][key] = bought + 1;
    const std::string today = Rfc3339(call.now()).substr(0, 10);
    // The first ten characters of an RFC 3339 time are its date. Three packs on one day therefore
    // raise the day counter once. BossPurchase uses that counter for the
    // NewbieSpecialPackageReward tiers.
    if (shop.value("SpecialPackageLastBuyDay", std::string()).substr(0, 10) != today) {
        shop["SpecialPackageAdditionalBuyDays"] = shop.value("SpecialPackageAdditionalBuyDays", 0) + 1;
        shop["SpecialPackageLastBuyDay"] = Rfc3339(call.now());
    }
    return call.Reply(true, GrantAll(call, rewards).dump(), {"Currencies", "ShopData"});
}

// One expedition shop row: paid in expedition coins, at most Total times.
std::string ExpeditionShop(Call& call, const json& payload) {
    const json& rows = call.tables().Equip("ExpeditionShop");
    const auto index = Index(payload);
    if (!index || !rows.is_array() || *index < 0 || *index >= static_cast<int>(rows.size()))
        return call.Reply(false, "[]", {"Currencies"});
    const json& row = rows[static_cast<std::size_t>(*index)];
    json& counts = call.Meta()["ExpeditionShopCounts"];
    if (!counts.is_object()) counts = json::object();
    // Counting by the row's Id keeps a player's count with its row when the table is reordered;
    // the index stands in for a row without an Id.
    const std::string key = std::to_string(row.value("Id", *index));
    const int made = counts.value(key, 0);
    // Spend takes the coins as soon as it is called, so it must stay behind the limit test: a
    // sold-out row then short-circuits and costs nothing.
    if (made >= row.value("Total", 0) || !call.Spend("ExpeditionCoin", row.value("Cost", 0)))
        return call.Reply(false, "[]", {"Currencies"});
    counts[key] = made + 1;
    json granted = json::array();
    if (row.contains("Reward")) granted.push_back(call.Grant(row["Reward"]));
    return call.Reply(true, granted.dump(), {"Currencies"});
}

std::string BossRankingHandler(Call& call, const std::string& text) {
    const json request = ParsePayload(text);
    if (!request.is_object() || request.value("handlerName", "") != "WorldBossWeeklyReward")
        throw RpcError{3, "unknown boss ranking handler"};
    json& activity = call.Blocks()["Activity"];
    // A missing payload becomes null, for which Index gives none, so the claim is refused and not
    // thrown. The weekly counter and the claimed list both live in the Activity block.
    const auto granted = ClaimTier(call, WorldBossRewards()["WeeklyRewards"], request.value("payload", json()), "Times",
                                   "GradeRewards", activity.value("WorldBossWeeklyTimes", 0), activity,
                                   "WorldBossWeeklyRewardHasGet", nullptr);
    if (!granted) return call.Reply(false, "[]", {"Currencies", "Activity"});
    return call.Reply(true, granted->dump(), {"Currencies", "Activity"});
}

}  // namespace

nlohmann::json WorldBossRewardsBlock() { return WorldBossRewards(); }

std::optional<std::string> WorldBossEntryRefusal(Call& call) {
    const auto start = TimeOfDay(call.settings().worldBossStartTime);
    const auto end = TimeOfDay(call.settings().worldBossEndTime);
    // A start or end time that cannot be read closes the boss instead of opening it all day.
    if (!start || !end) return "世界BOSS未开放";
    // The second modulo keeps the result in 0 to 86399 for a negative time as well: -1 gives
    // 86399.
    const int now = static_cast<int>(((call.now() % 86400) + 86400) % 86400);
    // Both ends are inclusive. A window from 22:00:00 (79200) to 02:00:00 (7200) takes the second
    // form: 01:00:00 (3600) is open, 12:00:00 (43200) is not. Equal start and end also take the
    // second form, which is then true for the whole day.
    const bool open = *start < *end ? (*start <= now && now <= *end) : (now >= *start || now <= *end);
    if (!open) return "世界BOSS未开放";
    return std::nullopt;
}

// An empty result means the product is not handled here, so the caller can try elsewhere. A
// refused claim still returns a reply, and the two must not be mixed up.
std::optional<std::string> BossPurchase(Call& call, const std::string& product, const nlohmann::json& payload) {
    json& activity = call.Blocks()["Activity"];
    json& shop = call.Blocks()["ShopData"];
    std::optional<json> granted;
    if (product == "NewbieSevenReward") {
        granted = ClaimTier(call, call.tables().Equip("NewbieSevenReward"), payload, "Count", "Reward",
                            activity.value("ActivityLevelNewbie", 0), activity, "ActivityNewbieChestList", "ActivityNewbieChest");
    } else if (product == "NewbieLuckySpinReward") {
        granted = ClaimTier(call, call.tables().Equip("LuckyReward"), payload, "Count", "Reward",
                            activity.value("ActivityLevelLuckySpin", 0), activity, "ActivityLuckySpinChestList",
                            "ActivityLuckySpinChest");
    } else if (product == "NewbieSpecialPackageReward") {
        // This tier keeps its counter and its claimed list in the ShopData block, unlike the two
        // above, which use Activity.
        granted = ClaimTier(call, call.tables().Equip("SpecialPackageBuyDaysReward"), payload, "Count", "Reward",
                            shop.value("SpecialPackageAdditionalBuyDays", 0), shop, "SpecialPackageBuyDaysRewardHasGet", nullptr);
    } else if (product == "GroupExpeditionShopInfo") {
        return ExpeditionShop(call, payload);
    } else if (product == "SpecialPackageChoice") {
        return StoreChoices(call, payload);
    } else if (product == "SpecialPackage") {
        return VideoPack(call, payload);
    } else {
        return std::nullopt;
    }
    if (!granted) return call.Reply(false, "[]", {"Currencies", "Activity", "ShopData"});
    return call.Reply(true, granted->dump(), {"Currencies", "Activity", "ShopData"});
}

void RegisterBossRpcs(std::map<std::string, RpcFunction>& rpcs) { rpcs["boss_ranking_handler"] = BossRankingHandler; }

}  // namespace local_server
