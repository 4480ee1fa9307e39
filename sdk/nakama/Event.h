#pragma once
// A list of handlers called in the order they were added; removing takes the token Add returned.
// Handlers added or removed while it is raised take effect from the next raise.

#include <functional>
#include <utility>
#include <vector>

namespace sdk::nakama {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    void Remove(int token) {
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }
    void Raise(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& entry : handlers) entry.second(args...);
    }
    bool empty() const { return handlers_.empty(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastToken_ = 0;
};

}  // namespace sdk::nakama
