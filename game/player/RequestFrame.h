#pragma once
// What every server request shares: the in-flight mark, the per-key debounce, the call through
// UserData::Connection and the reading and merging of the common reply. Each request file builds its
// routine from these steps and answers its caller with a callback on the main thread.

#include <optional>
#include <string>

#include "game/player/GameRpcResponse.h"
#include "sdk/nakama/IClient.h"

namespace request_frame {

// One answered call: the reply read and merged, or why there is none (an API error is the server
// client's own failure, anything else an unreadable reply).
struct Outcome {
    std::optional<GameRpcResponse> response;
    bool apiError = false;
    std::string error;
};

// Marks a request outstanding until its End.
void Begin();
void End();

// A debounced key: false while it is busy (logging `refusedLog` unless empty), else marks it busy
// until EndDebounced.
bool TryStartDebounced(const std::string& key, const std::string& refusedLog);
void EndDebounced(const std::string& key);

// Calls the procedure with the connection's session; `done` runs on the main thread.
void Call(const std::string& id, const std::optional<std::string>& payload, sdk::nakama::IClient::RpcCallback done);

// Reads the answer as a GameRpcResponse and merges its blocks (UserData::UpdateFromResponse).
Outcome Receive(const sdk::nakama::RpcAnswer& answer);

}  // namespace request_frame
