// The battle's requests: its report, its break-off and its extra reward.
#include <cmath>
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

void UserData::DoMapReward(int mapIndex, MapPassInfo mapPassInfo, MapRewardReply onFinished) {
    auto report = std::make_shared<const MapPassInfo>(std::move(mapPassInfo));
    request_frame::Begin();
    Call("map_finished", UserPrefsX::ToJson(*report), [mapIndex, report, onFinished](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        request_frame::End();
        if (outcome.response) {
            const GameRpcResponse& response = *outcome.response;
            if (response.IsSuccess && report->Result && report->Category == MapCategory::Main) {
                SelectedBigMapIndex = userMapData ? userMapData->OpenBigMapIndex : OpenBigMapIndex;
            }
            if (onFinished) onFinished(response.IsSuccess, response.Payload);
            return;
        }
        engine::Debug::LogError((outcome.apiError ? "API Error: " : "Unexpected Error: ") + outcome.error);
        ShowRetryOrAbandonDialog([mapIndex, report, onFinished] { DoMapReward(mapIndex, *report, onFinished); },
                                 [onFinished] {
                                     if (onFinished) onFinished(false, std::nullopt);
                                 });
    });
}

void UserData::DoMapBreakOff(MapPassInfo mapPassInfo, SuccessReply onFinished) {
    request_frame::Begin();
    Call("map_break_off", UserPrefsX::ToJson(mapPassInfo), [onFinished](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        request_frame::End();
        // Any failure answers false: the pause screen returns to the main screen on every answer.
        if (!outcome.response) engine::Debug::LogWarning("Error DoMapBreakOff: " + outcome.error);
        if (onFinished) onFinished(outcome.response && outcome.response->IsSuccess);
    });
}

void UserData::DoMapExtraReward(int /*mapIndex*/, MapPassInfo mapPassInfo, MapExtraRewardReply onFinished) {
    request_frame::Begin();
    Call("map_extra_reward", UserPrefsX::ToJson(mapPassInfo), [onFinished](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        request_frame::End();
        std::optional<std::vector<RewardInfo>> rewards;
        if (outcome.response && !outcome.response->Payload.empty()) {
            try {
                rewards = json_record::ReadTable<RewardInfo>(
                    json_record::ParseJson(outcome.response->Payload, "map_extra_reward"), "map_extra_reward");
            } catch (const std::exception& e) {
                outcome.error = e.what();
                outcome.response.reset();
            }
        }
        if (!outcome.response) {
            engine::Debug::LogError("Error DoMapExtraReward: " + outcome.error);
            if (onFinished) onFinished(false, std::nullopt);
            return;
        }
        if (onFinished) onFinished(outcome.response->IsSuccess, rewards);
    });
}

