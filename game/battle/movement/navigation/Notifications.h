#pragma once
// A list of parameterless notifications, called in the order of subscription. A subscription is
// known by the token Add returns (unique in the process), so removing it removes that one only.
// Handlers may add or remove subscriptions while they are called: removed ones are not called
// again, added ones wait for the next call. Calling it allocates nothing.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class Notifications {
public:
    Notifications() = default;
    // A copied owner starts without subscribers.
    Notifications(const Notifications&) {}
    Notifications& operator=(const Notifications&) { return *this; }

    int Add(std::function<void()> handler);
    void Remove(int token);
    void Invoke();
    std::size_t size() const;

private:
    struct Entry {
        int token = 0;  // 0 once removed
        std::shared_ptr<std::function<void()>> handler;
    };
    std::vector<Entry> entries_;
    int invoking_ = 0;
};
