// Missions, newbie tasks, the activity chests, the daily, 14-day and login-days sign-ins: each claim
// is settled here once, against the player's own counts, whatever the client's debounce let through.
#include <algorithm>
#include <string>

#include "apps/local-server/GameService.h"

namespace local_server {

namespace {

using json = nlohmann::json;

// Table returns a reference, so its fallback has to outlive the call.
const json kEmptyList = json::array();

// Gives callers something they can loop over without a check: a missing or scalar table reads as
// an empty list, and a claim against it then finds no row.
const json& Table(const Call& call, const std::string& name) {
    const json& table = call.tables().Equip(name);
    return table.is_array() || table.is_object() ? table : kEmptyList;
}

// A value that is not a list contains nothing. The claim lists rely on this, because operator[]
// creates a missing key as null before it is passed here.
bool Contains(const json& list, int value) {
    if (!list.is_array()) return false;
    return std::any_of(list.begin(), list.end(), [value](const json& v) { return v.is_number_integer() && v.get<int>() == value; });
}

// Turns a null or otherwise unusable value into a list first, so the first claim of an account
// needs no prepared field.
void Append(json& list, int value) {
    if (!list.is_array()) list = json::array();
    list.push_back(value);
}

// Unlike value(), which throws on a wrong type, this reads a missing or non-integer field as 0, so
// a fresh account starts from zero.
int Int(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// The calendar day (UTC) of the call, and the stored "yyyy-MM-ddTHH:mm:ss" day of a claim.
std::string Day(const std::string& stamp) { return stamp.substr(0, 10); }
// The trailing Z is dropped to match the stored form. Day keeps the first ten characters, so just
// the date part takes part in comparisons.
std::string Stamp(const Call& call) {
    std::string text = Rfc3339(call.now());
    if (!text.empty() && text.back() == 'Z') text.pop_back();
    return text;
}
// Compares calendar days, not elapsed time: a claim at 23:59 does not block one at 00:01. A
// missing or non-string field means nothing was claimed yet.
bool ClaimedToday(const Call& call, const json& shop, const char* field) {
    auto it = shop.find(field);
    return it != shop.end() && it->is_string() && Day(it->get<std::string>()) == Day(Stamp(call));
}

// Accepts the type as a name or as a number. ClaimQuest adds these rewards to an activity counter
// instead of passing them to Grant.
bool IsActivityPoints(const json& reward) {
    auto type = reward.find("Type");
    if (type == reward.end()) return false;
    return (type->is_string() && type->get<std::string>() == "activityLevel") || (type->is_number_integer() && type->get<int>() == 9);
}

// A sign-in row ({"Type","Count","ItemId","Quality"}) as the reward it grants; a gift bag its contents.
json GrantRow(Call& call, const json& row) {
    json granted = json::array();
    // A gift bag without a list of contents is not opened here but granted below as an ordinary
    // row.
    if (row.value("Type", "") == "GiftBag" && row.contains("GiftRewards") && row["GiftRewards"].is_array()) {
        for (const json& reward : row["GiftRewards"]) granted.push_back(call.Grant(reward));
        return granted;
    }
    // Missing fields default to one Diamond with ItemId 0. Quality is not passed on.
    json reward = {{"Type", row.value("Type", json("Diamond"))}, {"Count", row.value("Count", 1)}, {"ItemId", row.value("ItemId", 0)}};
    granted.push_back(call.Grant(reward));
    return granted;
}

json GrantAll(Call& call, const json& rewards) {
    json granted = json::array();
    if (rewards.is_array()) {
        for (const json& reward : rewards) granted.push_back(call.Grant(reward));
    }
    return granted;
}

std::string ClaimQuest(Call& call, const std::string& payload) {
    const json request = ParsePayload(payload);
    const int questId = request.value("questId", 0);
    const std::string group = request.value("questGroup", "Quests");
    static const std::initializer_list<const char*> kBlocks = {"Quests", "Currencies", "Activity"};
    json& block = call.Blocks()["Quests"];
    // The group comes from the client and is used as a key, so only the two known names are
    // accepted, and only when the player has progress for them.
    if ((group != "Quests" && group != "NewbieSeven") || !block.contains(group) || !block[group].is_object()) {
        return call.Reply(false, "[]", kBlocks);
    }
    json* progress = nullptr;
    for (auto& [type, quests] : block[group].items()) {
        // Progress is nested by quest type and then by id as a string, so quest 12 is searched
        // under "12" in each type. The pointer leads into the live block, which is what makes the
        // state change below persist in it.
        if (quests.is_object() && quests.contains(std::to_string(questId))) progress = &quests[std::to_string(questId)];
    }
    // Only a finished quest is claimed, and once: it goes to claimed (4).
    if (!progress || progress->value("QuestsState", 0) != 2) return call.Reply(false, "[]", kBlocks);
    (*progress)["QuestsState"] = 4;
    // Stays empty when the tables have no row for the quest; the quest is then still marked as
    // claimed and the reply succeeds without rewards.
    json rewards = json::array();
    std::string acceptType;
    if (group == "Quests") {
        auto row = call.tables().Quests().find(questId);
        if (row != call.tables().Quests().end()) {
            rewards = json(row->second.rewards);
            acceptType = row->second.acceptType;
        }
    } else {
        for (const json& row : Table(call, "NewbieSevenStaticData")) {
            if (row.value("Id", 0) == questId && row.contains("Rewards")) rewards = row["Rewards"];
        }
    }
    // Picks the counter that activity points go to. A quest of the Quests group that is neither
    // Daily nor Weekly has none, and its point rewards are then left out of both the counters and
    // the reply.
    const char* points = group == "NewbieSeven" ? "ActivityLevelNewbie"
                         : acceptType == "Daily" ? "ActivityLevelDaily"
                         : acceptType == "Weekly" ? "ActivityLevelWeekly"
                                                 : nullptr;
    json& activity = call.Blocks()["Activity"];
    json granted = json::array();
    for (const json& reward : rewards) {
        if (IsActivityPoints(reward)) {
            // With the counter at 40 and a Count of 20 it becomes 60. ClaimChest and
            // NewbieFinalChest compare their thresholds with these counters.
            if (points) activity[points] = Int(activity, points) + reward.value("Count", 0);
        } else {
            granted.push_back(call.Grant(reward));
        }
    }
    return call.Reply(true, granted.dump(), kBlocks);
}

std::string ClaimChest(Call& call, const std::string& payload) {
    const json request = ParsePayload(payload);
    const std::string type = request.value("chestType", "Daily");
    // The chest id is the number of points it needs, not an index: chest 60 is looked up under the
    // key "60" and opens at 60 points or more.
    const int threshold = request.value("chestId", 0);
    static const std::initializer_list<const char*> kBlocks = {"Currencies", "Activity"};
    const json* rewards = nullptr;
    for (const json& row : Table(call, "ChestReward")) {
        if (row.value("ChestType", "") != type || !row.contains("Reward")) continue;
        auto found = row["Reward"].find(std::to_string(threshold));
        if (found != row["Reward"].end()) rewards = &*found;
    }
    json& activity = call.Blocks()["Activity"];
    // Any type other than Weekly is counted as Daily; a type the table does not list has no
    // rewards and is refused below.
    const char* points = type == "Weekly" ? "ActivityLevelWeekly" : "ActivityLevelDaily";
    const char* claimed = type == "Weekly" ? "ActivityLevelWeeklyChestList" : "ActivityLevelDailyChestList";
    // A chest of the table, reached and not claimed yet.
    if (!rewards || Int(activity, points) < threshold || Contains(activity[claimed], threshold)) return call.Reply(false, "[]", kBlocks);
    // Points are compared, not spent, so this list is what stops a second claim. With 80 points,
    // chest 60 opens once and chest 80 can still be claimed after it.
    Append(activity[claimed], threshold);
    return call.Reply(true, GrantAll(call, *rewards).dump(), kBlocks);
}

// Takes the number either directly or as JSON text, so 3 and "3" are equal. Anything else gives
// -1, which cannot match a claim count of 0 or more.
int PayloadNumber(const json& request) {
    const json& payload = request.contains("payload") ? request["payload"] : json();
    if (payload.is_number_integer()) return payload.get<int>();
    if (payload.is_string()) {
        const json parsed = json::parse(payload.get<std::string>(), nullptr, false);
        if (parsed.is_number_integer()) return parsed.get<int>();
    }
    return -1;
}

// The same two forms for an object. The empty fallback leads ActivitySignIn to day 0, which it
// refuses.
json PayloadObject(const json& request) {
    const json& payload = request.contains("payload") ? request["payload"] : json();
    if (payload.is_object()) return payload;
    if (payload.is_string()) {
        json parsed = json::parse(payload.get<std::string>(), nullptr, false);
        if (parsed.is_object()) return parsed;
    }
    return json::object();
}

// The daily sign-in: the day at the claimed count, once a calendar day; the last row only through its
// own product.
std::optional<std::string> SignIn(Call& call, const json& request, bool large) {
    json& shop = call.Blocks()["ShopData"];
    const json& rows = Table(call, "SigninReward");
    const int count = static_cast<int>(rows.size());
    const int times = Int(shop, "LoginRewardTimes");
    // With 7 rows, counts 0 to 5 are claimed as normal days and count 6 only as the large one; at
    // 7 both are refused. An empty table matches neither, so rows[times] is not reached.
    const bool dayCell = !large && times < count - 1;
    const bool lastDay = large && times == count - 1;
    // The client must name the day the server is at, so a repeated or outdated request fails even
    // before the date is compared. Both products share one count and one date, so the last day
    // also waits for a new calendar day.
    if ((!dayCell && !lastDay) || PayloadNumber(request) != times || ClaimedToday(call, shop, "LastLoginRewardData")) {
        return call.Reply(false, "[]", {"Currencies", "ShopData"});
    }
    json granted = GrantRow(call, rows[times]);
    shop["LoginRewardTimes"] = times + 1;
    shop["LastLoginRewardData"] = Stamp(call);
    return call.Reply(true, granted.dump(), {"Currencies", "ShopData"});
}

// One login-days reward a calendar day, the cycle's entry at the count taken so far.
std::optional<std::string> DaysReward(Call& call, const json& request) {
    json& shop = call.Blocks()["ShopData"];
    const json& rows = Table(call, "DaysReward");
    const int times = Int(shop, "DaysRewardTimes");
    // The empty check comes first because the remainder would otherwise divide by zero. The stored
    // count keeps growing and only the index wraps: with 5 rows and a count of 7, the client must
    // send 2 and receives the row at index 2.
    if (rows.empty() || ClaimedToday(call, shop, "LastDayRewardData") || PayloadNumber(request) != times % static_cast<int>(rows.size())) {
        return call.Reply(false, "[]", {"Currencies", "ShopData"});
    }
    json granted = GrantRow(call, rows[times % rows.size()]);
    shop["DaysRewardTimes"] = times + 1;
    // A date field of its own, so this claim and the daily sign-in do not block each other.
    shop["LastDayRewardData"] = Stamp(call);
    return call.Reply(true, granted.dump(), {"Currencies", "ShopData"});
}

// A 14-day sign-in day: reached by the activity and not claimed.
std::optional<std::string> ActivitySignIn(Call& call, const json& request) {
    const json day = PayloadObject(request);
    const int activityId = day.value("activityId", 0);
    const int number = day.value("day", 0);
    json& activities = call.Blocks()["Activity"]["Activities"];
    const std::string key = std::to_string(activityId);
    // Stays null when the player has no record for this activity. The refusal below tests it
    // before it is dereferenced.
    json* record = activities.is_object() && activities.contains(key) ? &activities[key] : nullptr;
    const json* rewards = nullptr;
    for (const json& summary : Table(call, "ActivitySummaryInfos")) {
        if (summary.value("Id", 0) != activityId) continue;
        // The reward table's name is built from the activity's Key, so an activity whose table has
        // another name offers no rewards.
        for (const json& row : Table(call, summary.value("Key", "") + "DayRewards")) {
            if (row.value("Day", 0) == number && row.contains("Rewards")) rewards = &row["Rewards"];
        }
    }
    // Days is the highest day reached, not the next to claim: with Days at 5, each of days 1 to 5
    // can be claimed once, in any order and even on the same calendar day.
    if (!record || !rewards || number < 1 || Int(*record, "Days") < number || Contains((*record)["DayRewardsGetList"], number)) {
        return call.Reply(false, "[]", {"Currencies", "Activity"});
    }
    Append((*record)["DayRewardsGetList"], number);
    return call.Reply(true, GrantAll(call, *rewards).dump(), {"Currencies", "Activity"});
}

// The newbie final chest: its threshold (the last tier row's) reached and not claimed.
std::optional<std::string> NewbieFinalChest(Call& call) {
    const json& rows = Table(call, "NewbieSevenReward");
    json& activity = call.Blocks()["Activity"];
    // Must come before back(), which is undefined on an empty list.
    if (rows.empty()) return call.Reply(false, "[]", {"Currencies", "Activity"});
    const json& last = rows.back();
    // The threshold comes from the table and not from the request, so the client cannot choose an
    // easier tier. The points counted against it come from the NewbieSeven quests in ClaimQuest.
    const int threshold = last.value("Count", 0);
    if (Int(activity, "ActivityLevelNewbie") < threshold || Contains(activity["ActivityNewbieChestList"], threshold)) {
        return call.Reply(false, "[]", {"Currencies", "Activity"});
    }
    Append(activity["ActivityNewbieChestList"], threshold);
    return call.Reply(true, GrantAll(call, last.value("Reward", json::array())).dump(), {"Currencies", "Activity"});
}

}  // namespace

// An empty result tells Purchase that the product belongs to another rule. A refused claim still
// returns a reply, so Purchase stops there and does not reach its default success.
std::optional<std::string> MissionPurchase(Call& call, const std::string& product, const nlohmann::json& request) {
    if (product == "SigninItem") return SignIn(call, request, false);
    if (product == "SevenSignReward") return SignIn(call, request, true);
    if (product == "DaysReward") return DaysReward(call, request);
    if (product == "ActivitySigninItem") return ActivitySignIn(call, request);
    if (product == "NewbieSevenChoiceSEquips") return NewbieFinalChest(call);
    return std::nullopt;
}

// Just the quest and chest claims have names of their own; the sign-ins and the final chest arrive
// through purchase and MissionPurchase.
void RegisterMissionRpcs(std::map<std::string, RpcFunction>& rpcs) {
    rpcs["claim_quest_reward"] = ClaimQuest;
    rpcs["claim_chest_reward"] = ClaimChest;
}

}  // namespace local_server
