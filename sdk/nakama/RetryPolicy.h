#pragma once
// How often a call that may safely be repeated (a GET, a socket connect) is tried again after a
// failure of the network or an unavailable server, and how long it waits before each try: the first
// delay, doubled each time, plus up to `Jitter` of it at random so that many clients spread out.

#include <chrono>
#include <random>

namespace sdk::nakama {

struct RetryPolicy {
    int MaxRetries = 3;
    std::chrono::milliseconds FirstDelay{1000};
    double Jitter = 0.25;

    // The wait before retry `attempt` (0 for the first retry).
    std::chrono::milliseconds DelayBefore(int attempt, std::mt19937& random) const;
};

// The reconnection back-off of a realtime socket: 1 s after the first close, doubling up to 60 s,
// back to 1 s once a connection held.
class ReconnectBackoff {
public:
    static constexpr std::chrono::seconds kFirst{1};
    static constexpr std::chrono::seconds kMax{60};

    // The wait before the next attempt; each call doubles the one after.
    std::chrono::seconds Next();
    void Reset() { next_ = kFirst; }

private:
    std::chrono::seconds next_ = kFirst;
};

}  // namespace sdk::nakama
