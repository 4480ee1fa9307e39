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
        ++state_->live;
        return token;
    }

    // False when the token is not (or no longer) subscribed.
    bool Remove(int token) {
        State& state = *state_;
        for (auto it = state.entries.begin(); it != state.entries.end(); ++it) {
            if (it->token != token || token == 0) continue;
            if (state.calling > 0) {
                // A call walks the list by place: blanked now, taken out once no call is under way.
                *it = Entry{};
                state.blanks = true;
            } else {
                state.entries.erase(it);
            }
            --state.live;
            return true;
        }
        return false;
    }

    void Clear() {
        State& state = *state_;
        if (state.calling > 0) {
            for (Entry& entry : state.entries) entry = Entry{};
            state.blanks = !state.entries.empty();
        } else {
            state.entries.clear();
        }
        state.live = 0;
    }
    bool empty() const { return state_->live == 0; }
    std::size_t size() const { return state_->live; }

    void Invoke(Args... args) const {
        if (state_->live == 0) return;
        // Kept alive here, so a handler that destroys the owner does not pull the list from under us.
        const std::shared_ptr<State> state = state_;
        // During a call entries are only appended or blanked, never moved, so the first `count` places
        // are the handlers subscribed when it began; no copy of the list is made.
        const std::size_t count = state->entries.size();
        ++state->calling;
        for (std::size_t i = 0; i < count; ++i) {
            // Held while it runs: a handler may remove itself.
            const std::shared_ptr<Callback> callback = state->entries[i].callback;
            if (!callback) continue;
            try {
                (*callback)(args...);
            } catch (...) {
                Debug::LogCurrentException();
            }
        }
        if (--state->calling == 0 && state->blanks) {
            std::erase_if(state->entries, [](const Entry& entry) { return !entry.callback; });
            state->blanks = false;
        }
    }

private:
    struct Entry {
        int token = 0;
        std::shared_ptr<Callback> callback;
    };
    struct State {
        std::vector<Entry> entries;
        std::size_t live = 0;
        int nextToken = 1;
        int calling = 0;      // calls under way, nested ones included
        bool blanks = false;  // entries removed during a call, still in place
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
