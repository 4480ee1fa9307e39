// The in-game transactions the server settles without a payment SDK, one request per product name.
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

// Settles one purchase through the "purchase" procedure. The product name doubles as the debounce
// key, held from here until the answer arrives, so a repeated request for the same product gets
// reply(false, {}) instead of a second call.
void UserData::DoPurchase(const std::string& productName, const std::optional<std::string>& payload,
                          const std::string& source, PurchaseReply reply) {
    // This return comes before Begin, so the refused path owes neither End nor EndDebounced.
    if (!request_frame::TryStartDebounced(productName, "Purchase Request: " + productName + " is requesting")) {
        if (reply) reply(false, {});
        return;
    }
    request_frame::Begin();
    engine::Debug::Log("Purchase: " + productName);
    // A missing payload is sent as JSON null, so the body carries the same three keys either way.
    nlohmann::ordered_json body = {{"productName", productName},
                                   {"payload", payload ? nlohmann::ordered_json(*payload) : nlohmann::ordered_json()},
                                   {"source", source}};
    request_frame::Call("purchase", UserPrefsX::ToJson(body), [productName, reply](const sdk::nakama::RpcAnswer& answer) {
        request_frame::Outcome outcome = request_frame::Receive(answer);
        // Key and frame are given back before reply runs and outside the try, so neither a missing
        // reply nor one that throws can leave them held.
        request_frame::EndDebounced(productName);
        request_frame::End();
        if (!outcome.response) engine::Debug::LogWarning("Error DoPurchase: " + outcome.error);
        if (!reply) return;
        // The caller's own failure must not pass for the request's.
        try {
            if (outcome.response) {
                reply(outcome.response->IsSuccess, outcome.response->Payload);
            } else {
                reply(false, {});
            }
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("Error DoPurchase: ") + e.what());
        }
    });
}
