// The battle's requests: the map start and the sweep, the report with its retry, the break-off, the
// extra and challenge rewards and the online energy.
#include <exception>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "game/data/JsonRecordIO.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/player/UserPrefsXObject.h"
#include "game/data/MapCategory.h"
#include "game/data/MapPassInfo.h"
#include "game/server/MapStartRequest.h"
#include "game/server/MapStartResponse.h"

using request_frame::Call;
using request_frame::Outcome;
using request_frame::Receive;
using sdk::nakama::RpcAnswer;

// Reports that reached no server answer, kept in the store until a later login sends them.
struct PendingMapReports {
    std::vector<MapPassInfo> Reports;
};
SC_JSON_RECORD(PendingMapReports, Reports)

namespace {

constexpr std::string_view kPendingReportsKey = "pendingMapReports";

PendingMapReports LoadPending() { return UserPrefsX::GetObject<PendingMapReports>(kPendingReportsKey); }

void StorePending(const PendingMapReports& pending) {
    if (pending.Reports.empty()) {
        UserPrefsX::DeleteKey(kPendingReportsKey);
    } else {
        UserPrefsX::SetObject(kPendingReportsKey, pending);
    }
    UserPrefsX::Save();
}

// One report per battle: a battle retried after its report was kept replaces the kept one.
void KeepPending(const MapPassInfo& report) {
    PendingMapReports pending = LoadPending();
    std::erase_if(pending.Reports, [&](const MapPassInfo& kept) { return kept.BattleId == report.BattleId; });
    pending.Reports.push_back(report);
    StorePending(pending);
}

void DropPending(const std::string& battleId) {
    PendingMapReports pending = LoadPending();
    if (std::erase_if(pending.Reports, [&](const MapPassInfo& kept) { return kept.BattleId == battleId; }) > 0)
        StorePending(pending);
}

// The inner payload as T; a payload that does not read turns the outcome into a failure.
template <class T>
std::optional<T> ReadPayload(Outcome& outcome, std::string_view context) {
    if (!outcome.response) return std::nullopt;
    try {
        return T(json_record::ReadRecord<T>(json_record::ParseJson(outcome.response->Payload, context), context));
    } catch (const std::exception& e) {
        outcome.error = e.what();
        outcome.response.reset();
        return std::nullopt;
    }
}

std::optional<std::vector<RewardInfo>> ReadRewards(Outcome& outcome, std::string_view context) {
    if (!outcome.response || outcome.response->Payload.empty()) return std::nullopt;
    try {
        return json_record::ReadTable<RewardInfo>(json_record::ParseJson(outcome.response->Payload, context), context);
    } catch (const std::exception& e) {
        outcome.error = e.what();
        outcome.response.reset();
        return std::nullopt;
    }
}

// Map start and sweep share their form; `logName` empty logs the bare message.
void StartOrSweep(const char* procedure, const std::string& logName, const MapStartRequest& request,
                  UserData::MapStartReply onFinished) {
    request_frame::Begin();
    Call(procedure, UserPrefsX::ToJson(request), [procedure, logName, onFinished](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        request_frame::End();
        std::optional<MapStartResponse> start = ReadPayload<MapStartResponse>(outcome, procedure);
        if (!outcome.response) {
            engine::Debug::LogWarning(logName.empty() ? outcome.error : "Error " + logName + ": " + outcome.error);
            if (onFinished) onFinished(false, std::nullopt);
            return;
        }
        if (onFinished) onFinished(outcome.response->IsSuccess, start);
    });
}

// One after the other, so that each answer's blocks merge in order; a report that reaches no answer
// again stays for the next login.
void ResendFrom(std::shared_ptr<const std::vector<MapPassInfo>> reports, std::size_t index,
                std::function<void()> onFinished) {
    if (index >= reports->size()) {
        if (onFinished) onFinished();
        return;
    }
    request_frame::Begin();
    Call("map_finished", UserPrefsX::ToJson((*reports)[index]),
         [reports, index, onFinished](const RpcAnswer& answer) {
             Outcome outcome = Receive(answer);
             request_frame::End();
             if (outcome.response) {
                 DropPending((*reports)[index].BattleId);
             } else {
                 engine::Debug::LogWarning("Error ResendPendingMapReport: " + outcome.error);
             }
             ResendFrom(reports, index + 1, onFinished);
         });
}

}  // namespace

void UserData::DoMapStart(const MapStartRequest& request, MapStartReply onFinished) {
    StartOrSweep("map_start", "DoMapStart", request, std::move(onFinished));
}

void UserData::DoSweep(const MapStartRequest& request, MapStartReply onFinished) {
    StartOrSweep("map_sweep", "", request, std::move(onFinished));
}

void UserData::DoMapReward(int mapIndex, MapPassInfo mapPassInfo, MapRewardReply onFinished) {
    auto report = std::make_shared<const MapPassInfo>(std::move(mapPassInfo));
    request_frame::Begin();
    Call("map_finished", UserPrefsX::ToJson(*report), [mapIndex, report, onFinished](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        request_frame::End();
        if (outcome.response) {
            DropPending(report->BattleId);
            const GameRpcResponse& response = *outcome.response;
            if (response.IsSuccess && report->Result && report->Category == MapCategory::Main) {
                SelectedBigMapIndex = userMapData ? userMapData->OpenBigMapIndex : OpenBigMapIndex;
            }
            if (onFinished) onFinished(response.IsSuccess, response.Payload);
            return;
        }
        engine::Debug::LogError((outcome.apiError ? "API Error: " : "Unexpected Error: ") + outcome.error);
        // Kept from the first failure on, so that neither abandoning nor a process ended in the
        // dialog loses what the battle earned.
        KeepPending(*report);
        ShowRetryOrAbandonDialog([mapIndex, report, onFinished] { DoMapReward(mapIndex, *report, onFinished); },
                                 [onFinished] {
                                     if (onFinished) onFinished(false, std::nullopt);
                                 });
    });
}

std::size_t UserData::PendingMapReportCount() { return LoadPending().Reports.size(); }

void UserData::ResendPendingMapReport(std::function<void()> onFinished) {
    auto reports = std::make_shared<const std::vector<MapPassInfo>>(LoadPending().Reports);
    ResendFrom(reports, 0, std::move(onFinished));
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
        std::optional<std::vector<RewardInfo>> rewards = ReadRewards(outcome, "map_extra_reward");
        if (!outcome.response) {
            engine::Debug::LogError("Error DoMapExtraReward: " + outcome.error);
            if (onFinished) onFinished(false, std::nullopt);
            return;
        }
        if (onFinished) onFinished(outcome.response->IsSuccess, rewards);
    });
}

void UserData::DoChallengeReward(int groupId, int index, MapExtraRewardReply onFinished) {
    nlohmann::ordered_json request = {{"groupId", groupId}, {"index", index}};
    request_frame::Begin();
    Call("map_challenge_finished", UserPrefsX::ToJson(request), [onFinished](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        request_frame::End();
        std::optional<std::vector<RewardInfo>> rewards = ReadRewards(outcome, "map_challenge_finished");
        if (!outcome.response) {
            engine::Debug::LogWarning("Error DoChallengeReward: " + outcome.error);
            if (onFinished) onFinished(false, std::nullopt);
            return;
        }
        if (onFinished) onFinished(outcome.response->IsSuccess, rewards);
    });
}

void UserData::GetOnlineEnergy(std::function<void()> onFinished) {
    // The energy timer asks again at its next countdown; a refresh must not cut into another request.
    if (isRpcRequest) return;
    request_frame::Begin();
    Call("get_user_online_energy", std::nullopt, [onFinished](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        if (!outcome.response) engine::Debug::LogWarning("Error clearing cards: " + outcome.error);
        if (onFinished) onFinished();
        request_frame::End();
    });
}
