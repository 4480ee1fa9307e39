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
        for (auto& entry : handlers_) {
            if (entry.first == token) entry.first = 0;
        }
        if (raising_ == 0) Compact();
    }
    void Raise(Args... args) {
        // Handlers added meanwhile wait for the next raise; removed ones are skipped at once.
        ++raising_;
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (handlers_[i].first != 0) {
                Handler handler = handlers_[i].second;
                handler(args...);
            }
        }
        if (--raising_ == 0) Compact();
    }
    bool empty() const { return handlers_.empty(); }

private:
    void Compact() {
        std::erase_if(handlers_, [](const auto& entry) { return entry.first == 0; });
    }

    std::vector<std::pair<int, Handler>> handlers_;
    int lastToken_ = 0;
    int raising_ = 0;
};

}  // namespace sdk::nakama
