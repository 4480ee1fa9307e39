#include "game/player/RequestFrame.h"

#include <exception>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/base/Debug.h"
#include "game/data/JsonRecordIO.h"
#include "game/player/UserData.h"

namespace request_frame {

namespace {

using sdk::nakama::ApiResponseError;
using sdk::nakama::RpcAnswer;

std::mutex debounceLock;
std::unordered_map<std::string, bool> busyKeys;

// The reply's record; a missing or unreadable reply throws.
GameRpcResponse ReadResponse(const std::string& text) {
    if (text.empty()) throw std::runtime_error("RPC response is null");
    return json_record::ReadRecord<GameRpcResponse>(json_record::ParseJson(text, "GameRpcResponse"), "GameRpcResponse");
}

}  // namespace

void Begin() { UserData::isRpcRequest = true; }

void End() { UserData::isRpcRequest = false; }

bool TryStartDebounced(const std::string& key, const std::string& refusedLog) {
    std::lock_guard lock(debounceLock);
    bool& busy = busyKeys[key];
    if (busy) {
        if (!refusedLog.empty()) engine::Debug::Log(refusedLog);
        return false;
    }
    busy = true;
    return true;
}

void EndDebounced(const std::string& key) {
    std::lock_guard lock(debounceLock);
    busyKeys[key] = false;
}

void Call(const std::string& id, const std::optional<std::string>& payload, sdk::nakama::IClient::RpcCallback done) {
    if (!UserData::Connection.Client) {
        RpcAnswer answer;
        answer.Error = ApiResponseError{0, 14, "no game-server connection"};
        done(answer);
        return;
    }
    UserData::Connection.Client->RpcAsync(UserData::Connection.Session, id, payload, std::move(done));
}

Outcome Receive(const RpcAnswer& answer) {
    Outcome outcome;
    if (answer.Error) {
        outcome.apiError = true;
        outcome.error = answer.Error->Message;
        return outcome;
    }
    try {
        outcome.response = ReadResponse(answer.Payload);
        UserData::UpdateFromResponse(*outcome.response);
    } catch (const std::exception& e) {
        outcome.response.reset();
        outcome.error = e.what();
    }
    return outcome;
}

}  // namespace request_frame
