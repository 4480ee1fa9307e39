// Quests and activity chests. A claim is settled here once: a repeated claim of the same
// quest or chest grants nothing, whatever the client's own debounce let through.
#include "apps/local-server/GameService.h"

namespace local_server {

void ApplyQuestEvents(Call& call, const nlohmann::json& events) {
    auto& quests = call.Blocks()["Quests"]["Quests"];
    for (auto& [type, targets] : events.items()) {
        if (!targets.is_object() || !quests.contains(type)) continue;
        for (auto& [questKey, progress] : quests[type].items()) {
            auto row = call.tables().Quests().find(progress.value("Id", 0));
            if (row == call.tables().Quests().end() || progress.value("QuestsState", 0) >= 2) continue;
            const QuestCondition& c = row->second.condition;
            auto target = targets.find(std::to_string(c.id));
            if (target == targets.end() || !target->is_object()) continue;
            int value = progress.value("Progress", 0);
            for (auto& [op, amount] : target->items()) {
                if (!amount.is_number()) continue;
                int n = amount.get<int>();
                if (op == "Add" || op == "0") value += n;
                else if (op == "Max" || op == "1") value = std::max(value, n);
                else if (op == "Replace" || op == "2") value = n;
            }
            value = std::clamp(value, 0, c.count);
            progress["Progress"] = value;
            if (value >= c.count) progress["QuestsState"] = 2;
        }
    }
}

namespace {

std::string GetQuestDatas(Call& call, const std::string& payload) {
    if (payload == "NewbieSeven") {
        nlohmann::json list = nlohmann::json::array();
        for (auto& [type, quests] : call.Blocks()["Quests"]["NewbieSeven"].items())
            for (auto& [id, q] : quests.items()) list.push_back(q);
        return list.dump();
    }
    return call.Blocks()["Quests"].dump();
}

std::string UpdateQuests(Call& call, const std::string& payload) {
    auto events = ParsePayload(payload);
    if (!events.is_object()) throw RpcError{3, "quest events must be an object"};
    ApplyQuestEvents(call, events);
    return call.Blocks()["Quests"].dump();
}

std::string ClaimQuest(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    int questId = request.value("questId", 0);
    std::string group = request.value("questGroup", "Quests");
    auto& block = call.Blocks()["Quests"];
    if (!block.contains(group) || !block[group].is_object()) return call.Reply(false, "[]", {"Quests"});
    nlohmann::json* progress = nullptr;
    for (auto& [type, quests] : block[group].items())
        if (quests.contains(std::to_string(questId))) progress = &quests[std::to_string(questId)];
    if (!progress || progress->value("QuestsState", 0) != 2) return call.Reply(false, "[]", {"Quests", "Currencies"});
    (*progress)["QuestsState"] = 3;
    nlohmann::json rewards = nlohmann::json::array();
    auto row = call.tables().Quests().find(questId);
    if (row != call.tables().Quests().end())
        for (auto& r : row->second.rewards) rewards.push_back(call.Grant(r));
    // Each claimed quest adds to the activity points that open the activity chests.
    call.Meta()["ActivityPoints"] = call.Meta().value("ActivityPoints", 0) + 20;
    return call.Reply(true, rewards.dump(), {"Quests", "Currencies"});
}

std::string ClaimChest(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    std::string type = request.value("chestType", "Daily");
    int chestId = request.value("chestId", 0);
    auto& meta = call.Meta();
    std::string key = "Chest_" + type + "_" + std::to_string(chestId);
    if (chestId <= 0 || meta.value("ActivityPoints", 0) < chestId || meta.value(key, false))
        return call.Reply(false, "[]", {"Quests", "Currencies"});
    meta[key] = true;
    nlohmann::json rewards = {call.Grant(Reward("Diamond", chestId / 2))};
    return call.Reply(true, rewards.dump(), {"Quests", "Currencies"});
}

}  // namespace

void RegisterQuestRpcs(std::map<std::string, RpcFunction>& rpcs) {
    rpcs["get_quest_datas"] = GetQuestDatas;
    rpcs["update_quests_data"] = UpdateQuests;
    rpcs["claim_quest_reward"] = ClaimQuest;
    rpcs["claim_chest_reward"] = ClaimChest;
}

}  // namespace local_server
