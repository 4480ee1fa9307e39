/*
 * Adds, removes and calls handlers by token. While a call is running, removal only zeroes the
 * token, so indices stay valid; the outermost Invoke erases the zeroed entries at its end.
 */
#include "game/battle/movement/navigation/Notifications.h"

#include <algorithm>

#include "engine/base/Debug.h"

namespace {
// Shared by every list and starting at 1, which leaves 0 free to mean no subscription.
int nextToken = 1;
}  // namespace

int Notifications::Add(std::function<void()> handler) {
    if (!handler) return 0;
    const int token = nextToken++;
    entries_.push_back({token, std::make_shared<std::function<void()>>(std::move(handler))});
    return token;
}

void Notifications::Remove(int token) {
    if (token == 0) return;
    for (Entry& entry : entries_) {
        if (entry.token == token) {
            entry.token = 0;
            break;
        }
    }
    if (invoking_ == 0) std::erase_if(entries_, [](const Entry& entry) { return entry.token == 0; });
}

void Notifications::Invoke() {
    ++invoking_;
    // The count is fixed before the loop. With tokens 4, 5, 6, if handler 4 removes 5 and adds 7,
    // this pass still calls 6 but not 7.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (entries_[i].token == 0) continue;
        // Held here: a handler may add to the list, which may move the entries.
        const std::shared_ptr<std::function<void()>> handler = entries_[i].handler;
        try {
            (*handler)();
        } catch (...) {
            // Logged and swallowed, so the later handlers still run and invoking_ is counted down.
            engine::Debug::LogCurrentException();
        }
    }
    if (--invoking_ == 0) std::erase_if(entries_, [](const Entry& entry) { return entry.token == 0; });
}

std::size_t Notifications::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.token != 0; }));
}
