// The quests block: fetched and advanced by the battles' events (the claims are in Rpcs.Missions.cpp).
#include "apps/local-server/GameService.h"

namespace local_server {

// Events nest as quest type, condition id, operation, amount. A quest moves when its type is
// present and its table row's condition id has an entry. Several quests sharing one condition each
// advance.
void ApplyQuestEvents(Call& call, const nlohmann::json& events) {
    auto& quests = call.Blocks()["Quests"]["Quests"];
    for (auto& [type, targets] : events.items()) {
        if (!targets.is_object() || !quests.contains(type)) continue;
        for (auto& [questKey, progress] : quests[type].items()) {
            auto row = call.tables().Quests().find(progress.value("Id", 0));
            // State 2 or higher is left alone, so later events can't change a finished quest.
            if (row == call.tables().Quests().end() || progress.value("QuestsState", 0) >= 2) continue;
            const QuestCondition& c = row->second.condition;
            auto target = targets.find(std::to_string(c.id));
            if (target == targets.end() || !target->is_object()) continue;
            int value = progress.value("Progress", 0);
            // Operations apply in turn to the running value, in the sorted key order of a json
            // object: "Add", then "Max", then "Replace".
            for (auto& [op, amount] : target->items()) {
                if (!amount.is_number()) continue;
                int n = amount.get<int>();
                if (op == "Add" || op == "0") value += n;
                else if (op == "Max" || op == "1") value = std::max(value, n);
                else if (op == "Replace" || op == "2") value = n;
            }
            // Progress stays within 0 and the needed count: 4 plus 3 with a count of 5 is stored
            // as 5 and sets state 2.
            value = std::clamp(value, 0, c.count);
            progress["Progress"] = value;
            if (value >= c.count) progress["QuestsState"] = 2;
        }
    }
}

namespace {

std::string GetQuestDatas(Call& call, const std::string& payload) {
    // The payload is compared as plain text, not parsed. This list is flattened over its types and
    // drops the keys; any other payload gets the whole block.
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
    // Checked here because ApplyQuestEvents walks the events by key and takes each key for a quest
    // type.
    if (!events.is_object()) throw RpcError{3, "quest events must be an object"};
    ApplyQuestEvents(call, events);
    return call.Blocks()["Quests"].dump();
}

}  // namespace

void RegisterQuestRpcs(std::map<std::string, RpcFunction>& rpcs) {
    rpcs["get_quest_datas"] = GetQuestDatas;
    rpcs["update_quests_data"] = UpdateQuests;
}

}  // namespace local_server
