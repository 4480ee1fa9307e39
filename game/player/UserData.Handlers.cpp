// The feature handlers' requests.
#include <exception>
#include <memory>
#include <utility>

#include "engine/base/Debug.h"
#include "game/data/JsonRecordIO.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

using request_frame::Call;
using request_frame::Outcome;
using request_frame::Receive;
using sdk::nakama::RpcAnswer;

#include "game/core/GameEventManager.h"

// Sends a named handler's payload to the blessing_buff call and hands the result back through
// onFinished, which may be empty. The frame opened by Begin is closed by End as soon as the answer
// is received, before any callback. A failed request arrives as false with no payload; a received
// response first raises UpdateCurrencyAll, even when IsSuccess is false, and then passes on its
// own IsSuccess and Payload.
void UserData::DoBlessingBuff(const std::string& handlerName, const std::optional<std::string>& payload,
                              HandlerReply onFinished) {
    json_record::InsertionMap<std::string, std::optional<std::string>> request;
    request["handlerName"] = handlerName;
    request["payload"] = payload;
    request_frame::Begin();
    Call("blessing_buff", UserPrefsX::ToJson(request), [onFinished](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        request_frame::End();
        if (!outcome.response) {
            engine::Debug::LogWarning("Error DoBlessingBuff: " + outcome.error);
            if (onFinished) onFinished(false, std::nullopt);
            return;
        }
        GameEventManager::TriggerEvent(GameEvents::UpdateCurrencyAll);
        if (onFinished) onFinished(outcome.response->IsSuccess, outcome.response->Payload);
    });
}
