// The menu pop-ups' claims through "purchase": the level-up rewards of the levels not yet rewarded and
// the one-time reward of an open feature's preview.
#include <algorithm>

#include "apps/local-server/GameService.h"

namespace local_server {
namespace {

using json = nlohmann::json;

// The level-up reward of one level, as the client lists it.
const json& LevelUpRewards() {
    // Built once, on the first call, and shared by the later ones. Each level gives both rewards.
    static const json rewards = json::array({Reward("Diamond", 50), Reward("Energy", 5)});
    return rewards;
}

// Takes 3 or "3". Text that is not JSON parses to a discarded value instead of throwing, and ends
// as 0 like other unusable payloads; LevelUpReward refuses that 0.
int PayloadInt(const json& payload) {
    if (payload.is_number_integer()) return payload.get<int>();
    if (payload.is_string()) {
        const json parsed = json::parse(payload.get<std::string>(), nullptr, false);
        if (parsed.is_number_integer()) return parsed.get<int>();
    }
    return 0;
}

// At most the levels gained and not yet rewarded.
std::string LevelUpReward(Call& call, const json& payload) {
    json& stats = call.Blocks()["Stats"];
    const int waiting = stats.value("HasNewLevelToShowCount", 0);
    // The client's number is capped by the waiting count. With 3 waiting and 5 asked, 3 levels are
    // paid as 6 grants and 0 stay waiting; with 2 asked, 1 stays. Zero or a negative number is
    // refused.
    const int levels = std::min(PayloadInt(payload), waiting);
    if (levels < 1) return call.Reply(false, "[]", {"Currencies", "Stats"});
    json granted = json::array();
    for (int n = 0; n < levels; ++n) {
        for (const json& reward : LevelUpRewards()) granted.push_back(call.Grant(reward));
    }
    stats["HasNewLevelToShowCount"] = waiting - levels;
    return call.Reply(true, granted.dump(), {"Currencies", "Stats"});
}

// `value` is the player's side and `target` the table's: type 3 with target 5 holds from 5
// upwards. An unknown type never holds.
bool Compare(int type, int value, int target) {
    switch (type) {
        case 0: return value == target;
        case 1: return value != target;
        case 2: return value > target;
        case 3: return value >= target;
        case 4: return value < target;
        case 5: return value <= target;
        default: return false;
    }
}

// The chapter and level conditions the unlock table uses; any other counts as not met.
bool FeatureOpen(Call& call, const json& row) {
    // A row without a condition list counts as closed, and so does one with an empty list.
    const json* conditions = row.contains("Conditions") && row["Conditions"].is_array() ? &row["Conditions"] : nullptr;
    if (!conditions) return false;
    for (const json& condition : *conditions) {
        const int type = condition.value("ConditionType", -1);
        const int compare = condition.value("CompareType", 0);
        const int target = condition.value("CompareId", 0);
        int value = 0;
        if (type == 14) {
            // The default of -1 stands for no chapter passed, as index 0 is already a chapter.
            value = call.Blocks()["Maps"].value("PassedBigMapIndex", -1);
        } else if (type == 11) {
            value = std::max(1, call.Blocks()["Stats"].value("UserLevel", 1));
        } else {
            continue;
        }
        // One met condition is enough; the conditions are alternatives, not a joint demand.
        if (Compare(compare, value, target)) return true;
    }
    return false;
}

std::string FunctionPreviewReward(Call& call, const json& payload) {
    const int id = PayloadInt(payload);
    const json& table = call.tables().Equip("FunctionOpenInfo");
    const json* row = nullptr;
    if (table.is_array()) {
        for (const json& candidate : table) {
            // The loop runs to the end, so of rows with the same Id the last one counts.
            if (candidate.value("Id", 0) == id) row = &candidate;
        }
    }
    json& activity = call.Blocks()["Activity"];
    if (!activity.is_object()) activity = json::object();
    // A missing or malformed list is replaced by an empty one, so the search and push_back below
    // work on an array.
    json& got = activity["GotFunctionOpenRewardIds"];
    if (!got.is_array()) got = json::array();
    const bool claimed = std::find(got.begin(), got.end(), json(id)) != got.end();
    if (!row || claimed || !FeatureOpen(call, *row)) return call.Reply(false, "[]", {"Currencies", "Activity"});
    json granted = json::array();
    // A row without a reward object still succeeds with "[]", and its id is recorded as claimed
    // all the same.
    if (row->contains("Reward") && (*row)["Reward"].is_object()) granted.push_back(call.Grant((*row)["Reward"]));
    got.push_back(id);
    return call.Reply(true, granted.dump(), {"Currencies", "Activity"});
}

}  // namespace

// nullopt means the product is not one of these pop-ups. A refused claim is a reply with failure,
// so the caller can tell the two apart.
std::optional<std::string> PopupsPurchase(Call& call, const std::string& product, const json& payload) {
    if (product == "LevelUpReward") return LevelUpReward(call, payload);
    if (product == "GroupFunctionPreviewItem") return FunctionPreviewReward(call, payload);
    return std::nullopt;
}

}  // namespace local_server
