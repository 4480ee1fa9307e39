#include "sdk/nakama/InProcessClient.h"

#include <cctype>
#include <exception>
#include <memory>
#include <utility>

#include "engine/object/Runtime.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace sdk::nakama {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

engine::Routine DeliverNextFrame(IClient::RpcCallback done, RpcAnswer answer) {
    co_await engine::WaitForNextFrame();
    done(answer);
}

}  // namespace

void InProcessClient::Register(const std::string& id, Handler handler) { handlers_[Lower(id)] = std::move(handler); }

void InProcessClient::Unregister(const std::string& id) { handlers_.erase(Lower(id)); }

std::vector<InProcessClient::Call> InProcessClient::CallsOf(const std::string& id) const {
    std::vector<Call> found;
    const std::string key = Lower(id);
    for (const Call& call : calls_) {
        if (call.Id == key) found.push_back(call);
    }
    return found;
}

void InProcessClient::RpcAsync(const Session& session, const std::string& id, const std::optional<std::string>& payload,
                               RpcCallback done) {
    const std::string key = Lower(id);
    calls_.push_back({key, payload});
    RpcAnswer answer;
    if (session.AuthToken.empty()) {
        answer.Error = ApiResponseError{401, 16, "Auth token or HTTP key required"};
    } else if (auto found = handlers_.find(key); found == handlers_.end()) {
        answer.Error = ApiResponseError{404, 5, "RPC function not found"};
    } else {
        try {
            answer.Payload = found->second(payload.value_or(std::string()));
        } catch (const ApiResponseError& error) {
            answer.Error = error;
        } catch (const std::exception& error) {
            // A handler that fails otherwise is a server fault: 500, code 13.
            answer.Error = ApiResponseError{500, 13, error.what()};
        }
    }
    if (!done) return;
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        runtime->routines().Start(DeliverNextFrame(std::move(done), std::move(answer)));
    } else {
        done(answer);
    }
}

}  // namespace sdk::nakama
