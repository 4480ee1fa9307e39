#include "game/player/RequestFrame.h"

#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/Time.h"
#include "game/data/JsonRecordIO.h"
#include "game/player/UserData.h"

namespace request_frame {

namespace {

using sdk::nakama::ApiResponseError;
using sdk::nakama::RpcAnswer;

// Guards rpcRequestCount's check-and-set and its reset.
std::mutex debounceLock;

// The reply's record; a missing or unreadable reply throws.
GameRpcResponse ReadResponse(const std::string& text) {
    if (text.empty()) throw std::runtime_error("RPC response is null");
    return json_record::ReadRecord<GameRpcResponse>(json_record::ParseJson(text, "GameRpcResponse"), "GameRpcResponse");
}

}  // namespace

void Begin() {
    ++UserData::rpcRequestsInFlight;
    UserData::isRpcRequest = true;
}

void End() {
    if (UserData::rpcRequestsInFlight > 0) --UserData::rpcRequestsInFlight;
    UserData::isRpcRequest = UserData::rpcRequestsInFlight > 0;
}

// A key is busy from its start until its request ends (the entry is erased) or TimeoutSeconds of game
// time have passed, so a reply that never comes cannot block the key for good.
bool TryStartDebounced(const std::string& key, const std::string& refusedLog) {
    const float now = engine::Time::time();
    std::lock_guard lock(debounceLock);
    auto [entry, added] = UserData::rpcRequestCount.try_emplace(key, now);
    if (!added) {
        if (now - entry->second < UserData::TimeoutSeconds) {
            if (!refusedLog.empty()) engine::Debug::Log(refusedLog);
            return false;
        }
        entry->second = now;
    }
    return true;
}

void EndDebounced(const std::string& key) {
    std::lock_guard lock(debounceLock);
    UserData::rpcRequestCount.erase(key);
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
