// The feature handlers: one procedure per feature area, each taking a handler name and its payload.
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "game/core/GameEventManager.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

namespace {

using sdk::nakama::RpcAnswer;

// Holds what differs between the feature handlers, so one SendHandler can serve them. It is copied
// into the reply callback, and the two text pointers must outlive the request, which string
// literals do.
struct HandlerRules {
    const char* procedure;
    const char* logName;
    bool marksInFlight;
    // Applies to a refusal as well as a success, because the event depends on a response having
    // arrived and not on its IsSuccess.
    bool raisesCurrency;
    bool logsReply;
};

// Every handler answers (IsSuccess, Payload) after the merge, and a failed call (false, none): a
// refusal the server reports is a refusal for the caller too.
void SendHandler(const HandlerRules& rules, const std::string& handlerName, const std::optional<std::string>& payload,
                 UserData::HandlerReply onFinished) {
    // Begin and End test the same flag. End runs in the callback before the outcome is examined,
    // so the failure path closes the frame too.
    if (rules.marksInFlight) request_frame::Begin();
    request_frame::Call(rules.procedure, UserData::HandlerPayload(handlerName, payload),
                        [rules, onFinished](const RpcAnswer& answer) {
                            // Logged before Receive, so the raw payload is on record even when the
                            // reply turns out to be unusable.
                            if (rules.logsReply) engine::Debug::Log("Ranking handler: " + answer.Payload);
                            request_frame::Outcome outcome = request_frame::Receive(answer);
                            if (rules.marksInFlight) request_frame::End();
                            // A missing response ends here as (false, none). A refusal goes on
                            // below and hands over its own payload, so a caller can tell the two
                            // apart by whether a payload is present.
                            if (!outcome.response) {
                                engine::Debug::LogWarning(std::string("Error ") + rules.logName + ": " + outcome.error);
                                if (onFinished) onFinished(false, std::nullopt);
                                return;
                            }
                            if (rules.raisesCurrency) GameEventManager::TriggerEvent(GameEvents::UpdateCurrencyAll);
                            if (onFinished) onFinished(outcome.response->IsSuccess, outcome.response->Payload);
                        });
}

}  // namespace

// Both keys are set on every request. An absent payload becomes JSON null while an empty one stays
// an empty string, and a payload that is itself JSON text is stored as a string, not as a nested
// object.
std::string UserData::HandlerPayload(const std::string& handlerName, const std::optional<std::string>& payload) {
    nlohmann::ordered_json request;
    request["handlerName"] = handlerName;
    request["payload"] = payload ? nlohmann::ordered_json(*payload) : nlohmann::ordered_json(nullptr);
    return UserPrefsX::ToJson(request);
}

// The source argument does not reach the server or the log; the request depends on the handler
// name and payload alone.
void UserData::DoEquipHandler(const std::string& handlerName, const std::optional<std::string>& payload,
                              const std::string& /*source*/, HandlerReply onFinished) {
    static const HandlerRules rules{"equip_handler", "DoEquipHandler", true, false, false};
    SendHandler(rules, handlerName, payload, std::move(onFinished));
}

void UserData::DoDefenseHandler(const std::string& handlerName, const std::optional<std::string>& payload,
                                HandlerReply onFinished) {
    static const HandlerRules rules{"defense_handler", "DoDefenseHandler", false, false, false};
    SendHandler(rules, handlerName, payload, std::move(onFinished));
}

void UserData::DoBossRankingHandler(const std::string& handlerName, const std::optional<std::string>& payload,
                                    HandlerReply onFinished) {
    static const HandlerRules rules{"boss_ranking_handler", "DoBossRankingHandler", false, false, false};
    SendHandler(rules, handlerName, payload, std::move(onFinished));
}

void UserData::DoRankingHandler(const std::string& handlerName, const std::optional<std::string>& payload,
                                HandlerReply onFinished) {
    static const HandlerRules rules{"ranking_handler", "DoRankingHandler", false, false, true};
    SendHandler(rules, handlerName, payload, std::move(onFinished));
}

// The one handler here that raises UpdateCurrencyAll. Listeners are notified before onFinished
// runs.
void UserData::DoBlessingBuff(const std::string& handlerName, const std::optional<std::string>& payload,
                              HandlerReply onFinished) {
    static const HandlerRules rules{"blessing_buff", "DoBlessingBuff", true, true, false};
    SendHandler(rules, handlerName, payload, std::move(onFinished));
}
