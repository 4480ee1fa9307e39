// Quests and chests: the quests block fetched and updated, and the three debounced claims.
#include <exception>
#include <utility>

#include "engine/base/Debug.h"
#include "game/data/JsonRecordIO.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

namespace {

using sdk::nakama::RpcAnswer;

// A quests block reply: the block, or none for the JSON null; unreadable text throws.
std::optional<UserQuestsData> ReadQuestsBlock(const std::string& text) {
    auto json = json_record::ParseJson(text, "UserQuestsData");
    if (json.is_null()) return std::nullopt;
    return json_record::ReadRecord<UserQuestsData>(json, "UserQuestsData");
}

// The block is stored before the hook runs, so whatever OnQuestsInstalled reads from
// userQuestsData is already the new one.
void InstallQuests(UserQuestsData block) {
    UserData::userQuestsData = std::move(block);
    UserData::OnQuestsInstalled();
}

// What differs between the claims that share Claim. The answer lambda copies this struct and runs
// after Claim has returned, so the pointers must outlive the request; the callers below use string
// literals.
struct ClaimRules {
    const char* procedure;
    // Debounce key. The same text must start and end the claim, or the key stays held.
    const char* key;
    // Logged when a second claim is refused; empty logs nothing.
    const char* refusedLog;
    // Prefix for the warning both when no response came back and when its rewards could not be
    // read.
    const char* failureLog;
    // A reply without rewards answers none rather than failing.
    bool emptyPayloadIsNone;
};

// The claim every quest and chest reward goes through: one at a time per key, the reply's blocks merged
// before the caller hears of the rewards, and only a reply the server marks successful grants any.
void Claim(const ClaimRules& rules, std::string payload, UserData::RewardsReply onFinished) {
    // The single way back to the caller. An empty optional means no rewards were obtained, whether
    // refused, failed or none sent. An exception from the caller's handler is logged here and goes
    // no further.
    auto answer = [onFinished, rules](const std::optional<std::vector<RewardInfo>>& rewards) {
        if (!onFinished) return;
        try {
            onFinished(rewards);
        } catch (const std::exception& e) {
            // Wrapping one side in std::string makes this compare the text; two const char
            // pointers would compare addresses.
            engine::Debug::LogWarning(std::string(rules.procedure == std::string("claim_quest_reward")
                                                      ? "Error claim quest reward: "
                                                      : "Error claim chest reward: ") +
                                      e.what());
        }
    };
    // A refused claim still answers, with no rewards, and returns before Begin so that no frame is
    // left open.
    if (!request_frame::TryStartDebounced(rules.key, rules.refusedLog)) {
        answer(std::nullopt);
        return;
    }
    request_frame::Begin();
    request_frame::Call(rules.procedure, payload, [rules, answer](const RpcAnswer& reply) {
        request_frame::Outcome outcome = request_frame::Receive(reply);
        std::optional<std::vector<RewardInfo>> rewards;
        // The cases are told apart in this order: a response marked unsuccessful is logged with
        // its payload, a successful one is parsed, and a missing response logs the transport
        // error. A successful but empty payload under emptyPayloadIsNone matches no branch, so it
        // ends without rewards and without a warning.
        if (outcome.response && !outcome.response->IsSuccess) {
            engine::Debug::LogWarning(std::string("Claim refused by the server: ") + rules.procedure + " " +
                                      outcome.response->Payload);
        } else if (outcome.response && !(rules.emptyPayloadIsNone && outcome.response->Payload.empty())) {
            try {
                // The assignment happens only after the whole table has been read. If parsing
                // throws, rewards stays empty and the caller never sees part of a list.
                rewards = json_record::ReadTable<RewardInfo>(
                    json_record::ParseJson(outcome.response->Payload, rules.procedure), rules.procedure);
            } catch (const std::exception& e) {
                engine::Debug::LogWarning(std::string(rules.failureLog) + e.what());
            }
        } else if (!outcome.response) {
            engine::Debug::LogWarning(rules.failureLog + outcome.error);
        }
        // Each outcome above falls through to here, so the key and the frame are released exactly
        // once, and before the caller's handler can start anything new.
        request_frame::EndDebounced(rules.key);
        request_frame::End();
        answer(rewards);
    });
}

}  // namespace

std::string UserData::ClaimQuestPayload(int questId, const std::string& questGroup) {
    nlohmann::ordered_json payload;
    payload["questId"] = questId;
    payload["questGroup"] = questGroup;
    return UserPrefsX::ToJson(payload);
}

std::string UserData::ClaimChestPayload(ChestType chestType, int chestId, const std::string& source) {
    nlohmann::ordered_json payload;
    // The enum travels as its name, not its number, so renaming an enumerator changes what the
    // server receives.
    payload["chestType"] = std::string(json_record::EnumName(chestType));
    payload["chestId"] = chestId;
    payload["source"] = source;
    return UserPrefsX::ToJson(payload);
}

std::string UserData::OpenChestPayload(int chestIdx, int count, OpenChestMode key, const std::string& source,
                                       int activityId) {
    nlohmann::ordered_json payload;
    payload["chestIdx"] = chestIdx;
    payload["count"] = count;
    payload["key"] = std::string(json_record::EnumName(key));
    payload["source"] = source;
    payload["activityId"] = activityId;
    return UserPrefsX::ToJson(payload);
}

void UserData::ClaimQuestReward(int questId, const std::string& questGroup, RewardsReply onFinished) {
    static const ClaimRules rules{"claim_quest_reward", "ClaimQuestReward", "Request: ClaimQuestReward is requesting",
                                  "Error clearing cards: ", false};
    Claim(rules, ClaimQuestPayload(questId, questGroup), std::move(onFinished));
}

void UserData::ClaimChestReward(ChestType chestType, int chestId, const std::string& source, RewardsReply onFinished) {
    static const ClaimRules rules{"claim_chest_reward", "ClaimChestReward", "Request: ClaimChestReward is requesting",
                                  "Error claim chest reward: ", false};
    Claim(rules, ClaimChestPayload(chestType, chestId, source), std::move(onFinished));
}

void UserData::OpenChestReward(int chestIdx, int count, OpenChestMode key, int activityId, const std::string& source,
                               RewardsReply onFinished) {
    // The one claim that refuses a repeat silently and accepts an empty successful reply as "no
    // rewards".
    static const ClaimRules rules{"open_chest_reward", "OpenChestReward", "", "Error clearing cards: ", true};
    Claim(rules, OpenChestPayload(chestIdx, count, key, source, activityId), std::move(onFinished));
}

// Fetches the block without a debounce key and without telling a caller. The answer is read
// directly rather than through Receive, because its payload is the quests block itself. On an
// error, a JSON null or unreadable text, the previous userQuestsData stays in place.
void UserData::GetQuestDatas() {
    request_frame::Begin();
    request_frame::Call("get_quest_datas", std::nullopt, [](const RpcAnswer& answer) {
        request_frame::End();
        if (answer.Error) {
            engine::Debug::LogWarning("Error clearing cards: " + answer.Error->Message);
            return;
        }
        try {
            if (auto block = ReadQuestsBlock(answer.Payload)) InstallQuests(std::move(*block));
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("Error GetQuestDatas: ") + e.what());
        }
    });
}

// Sends the events and installs the block that comes back. A JSON null reply changes nothing
// locally yet still reports true; an error or an unreadable block reports false.
void UserData::UpdateQuestsData(const QuestEventMap& events, QuestsReply onFinished) {
    request_frame::Begin();
    request_frame::Call("update_quests_data", UserPrefsX::ToJson(events), [onFinished](const RpcAnswer& answer) {
        request_frame::End();
        bool ok = false;
        if (answer.Error) {
            engine::Debug::LogWarning("Error clearing cards: " + answer.Error->Message);
        } else {
            try {
                if (auto block = ReadQuestsBlock(answer.Payload)) InstallQuests(std::move(*block));
                // Reached only when neither reading nor installing threw, so an exception from
                // OnQuestsInstalled also reports false.
                ok = true;
            } catch (const std::exception& e) {
                engine::Debug::LogError(std::string("Error UpdateQuestsData: ") + e.what());
            }
        }
        // Runs outside the try, so an exception from the caller's handler is not logged as a
        // failed update.
        if (onFinished) onFinished(ok);
    });
}
