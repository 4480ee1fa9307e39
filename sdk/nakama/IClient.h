#pragma once
// What the game calls of the game-server client. A remote procedure is named by its id and takes an
// optional JSON text; the answer (a payload text, or an error) always comes back later on the main
// thread, exactly once, never inside the call itself.

#include <functional>
#include <optional>
#include <string>

#include "sdk/nakama/ApiResponseError.h"
#include "sdk/nakama/Session.h"

namespace sdk::nakama {

struct RpcAnswer {
    // Set when the call failed; Payload is then empty.
    std::optional<ApiResponseError> Error;
    // The procedure's result text; empty for a procedure that returns nothing.
    std::string Payload;
};

class IClient {
public:
    using RpcCallback = std::function<void(const RpcAnswer&)>;

    virtual ~IClient() = default;
    // Calls the procedure `id` (ids are case-insensitive; the server lower-cases them). No payload is not
    // the same as an empty one only on the wire: both reach the procedure as empty text.
    virtual void RpcAsync(const Session& session, const std::string& id, const std::optional<std::string>& payload,
                          RpcCallback done) = 0;
};

}  // namespace sdk::nakama
