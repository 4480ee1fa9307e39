// The player's identity and the login and resume requests, in the least form the game login needs:
// the request names the restore wish and the save time, the reply's blocks and clock are taken.
#include <exception>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/JsonRecordIO.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"

using sdk::nakama::RpcAnswer;

SC_STATIC(UserData, UserId);
SC_STATIC(UserData, SequenceId, 0);
SC_STATIC(UserData, HasRename, false);
SC_STATIC(UserData, LoginType);
SC_STATIC(UserData, IsDataLoaded, false);

namespace {

using LoginReply = std::function<void(std::optional<LoginData>)>;

std::string RequestText(bool requireRestoreData, const std::optional<std::string>& timestamp,
                        const std::optional<std::string>& lastUserId) {
    nlohmann::ordered_json request = nlohmann::ordered_json::object();
    if (timestamp) request["LastSaveTime"] = *timestamp;
    request["IsRestoreData"] = requireRestoreData;
    if (lastUserId) request["LastUserId"] = *lastUserId;
    return request.dump();
}

void Send(const char* id, std::string payload, LoginReply onFinished) {
    request_frame::Begin();
    request_frame::Call(id, payload, [onFinished = std::move(onFinished)](const RpcAnswer& answer) {
        std::optional<LoginData> reply;
        if (answer.Error) {
            engine::Debug::LogWarning("Error clearing cards: " + answer.Error->Message);
        } else {
            try {
                reply = json_record::ReadRecord<LoginData>(json_record::ParseJson(answer.Payload, "LoginData"),
                                                           "LoginData");
            } catch (const std::exception& e) {
                engine::Debug::LogWarning(std::string("LoginData: ") + e.what());
            }
        }
        if (reply) {
            if (!reply->ServerTime.empty()) UserData::SetNow(UserData::ToLocalDateTime(reply->ServerTime));
            GameRpcResponse blocks;
            blocks.Currencies = reply->Currencies;
            blocks.ShopData = reply->ShopData;
            blocks.Stats = reply->Stats;
            blocks.Equips = reply->Equips;
            blocks.Quests = reply->Quests;
            blocks.Activity = reply->Activity;
            blocks.Maps = reply->Maps;
            blocks.Friends = reply->Friends;
            UserData::ReplaceAllBlocks(blocks);
        }
        request_frame::End();
        if (onFinished) onFinished(std::move(reply));
    });
}

}  // namespace

void UserData::Login(std::optional<std::string> /*uploadData*/, bool requireRestoreData,
                     std::optional<std::string> timestamp, std::optional<std::string> lastUserId,
                     std::function<void(std::optional<LoginData>)> onFinished,
                     std::function<void(LoginLoadingState)> /*onUpdateProgress*/) {
    Send("user_login", RequestText(requireRestoreData, timestamp, lastUserId), std::move(onFinished));
}

void UserData::OnAppResume(std::optional<std::string> /*uploadData*/, bool requireRestoreData,
                           std::optional<std::string> timestamp,
                           std::function<void(std::optional<LoginData>)> onFinished) {
    Send("user_resume", RequestText(requireRestoreData, timestamp, std::nullopt), std::move(onFinished));
}
