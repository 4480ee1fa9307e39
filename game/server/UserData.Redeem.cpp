// Redeem codes and the month-card handler.
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/server/RedeemRecords.h"

// The handler gets two independent results: whether the server marked the redeem successful, and
// the parsed body if there was a readable one. A refusal can still carry a body, and a success can
// come without one, so callers must check both.
void UserData::DoRedeemCode(const RedeemCodeRequest& request, RedeemReply onFinished) {
    request_frame::Begin();
    request_frame::Call("redeem_code", UserPrefsX::ToJson(request), [onFinished](const sdk::nakama::RpcAnswer& answer) {
        request_frame::Outcome outcome = request_frame::Receive(answer);
        request_frame::End();
        std::optional<RedeemCodeResponse> reply;
        // The body is parsed whatever IsSuccess says, so that details of a refusal reach the
        // caller. An empty payload is skipped without a warning.
        if (outcome.response && !outcome.response->Payload.empty()) {
            try {
                reply = json_record::ReadRecord<RedeemCodeResponse>(
                    json_record::ParseJson(outcome.response->Payload, "RedeemCodeResponse"), "RedeemCodeResponse");
            } catch (const std::exception& e) {
                engine::Debug::LogWarning(std::string("Error DoRedeemCode: ") + e.what());
            }
        }
        if (!outcome.response) engine::Debug::LogWarning("Error DoRedeemCode: " + outcome.error);
        if (onFinished) onFinished(outcome.response && outcome.response->IsSuccess, reply);
    });
}

// Forwards a named handler call and hands its payload back as unparsed text. An absent payload is
// sent as JSON null.
void UserData::DoRechargeMonthCardHandler(const std::string& handlerName, const std::optional<std::string>& payload,
                                          HandlerReply onFinished) {
    nlohmann::ordered_json body = {{"handlerName", handlerName},
                                   {"payload", payload ? nlohmann::ordered_json(*payload) : nlohmann::ordered_json()}};
    request_frame::Begin();
    request_frame::Call("recharge_month_card_handler", UserPrefsX::ToJson(body),
                        [onFinished](const sdk::nakama::RpcAnswer& answer) {
                            request_frame::Outcome outcome = request_frame::Receive(answer);
                            request_frame::End();
                            if (!outcome.response) {
                                engine::Debug::LogWarning("Error DoRechargeMonthCardHandler: " + outcome.error);
                                // No payload at all marks a request that got no response; a
                                // refusal by the server gives false together with its payload.
                                if (onFinished) onFinished(false, std::nullopt);
                                return;
                            }
                            if (onFinished) onFinished(outcome.response->IsSuccess, outcome.response->Payload);
                        });
}

// Picks the play id by the days left until endTime, where entry 0 stands for one day or less. With
// 49 hours left, 49 / 24 rounds up to 3 days and gives index 2; a list of two entries clamps that
// to 1.
MonthCardRequest UserData::MonthCardUpgradeRequest(DateTime now, DateTime endTime,
                                                   const std::vector<std::string>& playIdDays) {
    MonthCardRequest request;
    request.PaymentChannel = GameDataManager::PaymentChannel;
    const double hours = std::chrono::duration<double, std::ratio<3600>>(endTime - now).count();
    // A started day counts as a whole one: 24 hours is 1 day, 24.5 hours is 2. A past endTime
    // gives 0 or less and lands on index 0.
    const double daysLeft = std::ceil(hours / 24.0);
    // The cap is applied while the value is still a double, because converting one beyond the
    // range of int is undefined.
    int index = daysLeft < 1 ? 0 : static_cast<int>(std::min<double>(daysLeft - 1, 1e6));
    // The empty list needs its own branch: the upper bound would be -1, and std::clamp is
    // undefined when it lies below the lower one. PlayId then keeps its initial value.
    if (playIdDays.empty()) {
        index = 0;
    } else {
        index = std::clamp(index, 0, static_cast<int>(playIdDays.size()) - 1);
        request.PlayId = playIdDays[static_cast<std::size_t>(index)];
    }
    // Days carries the zero-based index after clamping, not the count of days: 3 days left sends 2
    // when the list is long enough.
    request.Days = index;
    return request;
}
