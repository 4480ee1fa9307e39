#pragma once
// A client whose procedures run in this process: handlers registered by id answer the calls. It stands
// in for the network client where no server runs (tests, the headless client). The answer is handed
// back on the next engine frame (at once when no engine runs), as a network answer would be.
//
// A handler returns the payload text, or throws ApiResponseError to answer with an error. An unknown id
// answers as the server does: status 404, code 5, "RPC function not found". A session without a token
// answers 401, code 16.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sdk/nakama/IClient.h"

namespace sdk::nakama {

class InProcessClient : public IClient {
public:
    using Handler = std::function<std::string(const std::string& payload)>;

    struct Call {
        std::string Id;
        std::optional<std::string> Payload;
    };

    // Replaces the handler of that id.
    void Register(const std::string& id, Handler handler);
    void Unregister(const std::string& id);

    void RpcAsync(const Session& session, const std::string& id, const std::optional<std::string>& payload,
                  RpcCallback done) override;

    // Every call made, in order (ids lower-cased).
    const std::vector<Call>& Calls() const { return calls_; }
    // The calls of one procedure.
    std::vector<Call> CallsOf(const std::string& id) const;
    void ClearCalls() { calls_.clear(); }

private:
    std::map<std::string, Handler> handlers_;
    std::vector<Call> calls_;
};

}  // namespace sdk::nakama
