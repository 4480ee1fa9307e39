#pragma once
// Handlers of one signature, called in the order they were added; each addition is a subscription
// with its own token. A handler may remove itself or others while it is being called: removed
// handlers are not called again, handlers added during a call wait for the next one. A handler's
// exception is logged and the others still run. The list may even be destroyed during a call.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Debug.h"

namespace engine {

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    CallbackList() = default;
    // A copied owner starts without subscribers: subscriptions belong to the original.
    CallbackList(const CallbackList&) {}
    CallbackList& operator=(const CallbackList&) { return *this; }

    // Returns the token for Remove; an empty callback is refused with 0.
    int Add(Callback callback) {
        if (!callback) return 0;
        const int token = state_->nextToken++;
        state_->entries.push_back({token, std::make_shared<Callback>(std::move(callback))});
        return token;
    }

    // False when the token is not (or no longer) subscribed.
    bool Remove(int token) {
        auto& entries = state_->entries;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->token == token) {
                entries.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() { state_->entries.clear(); }
    bool empty() const { return state_->entries.empty(); }
    std::size_t size() const { return state_->entries.size(); }

    void Invoke(Args... args) const {
        if (state_->entries.empty()) return;
        // Kept alive here, so a handler that destroys the owner does not pull the list from under us.
        std::shared_ptr<State> state = state_;
        const std::vector<Entry> snapshot = state->entries;
        for (const Entry& entry : snapshot) {
            if (!state->Contains(entry.token)) continue;
            try {
                (*entry.callback)(args...);
            } catch (...) {
                Debug::LogCurrentException();
            }
        }
    }

private:
    struct Entry {
        int token;
        std::shared_ptr<Callback> callback;
    };
    struct State {
        std::vector<Entry> entries;
        int nextToken = 1;
        bool Contains(int token) const {
            for (const Entry& entry : entries) {
                if (entry.token == token) return true;
            }
            return false;
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
