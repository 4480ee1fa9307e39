/*
 * Computes exponential waits: a stateless one with jitter for retries, and a stateful one for
 * reconnects.
 */
#include "sdk/nakama/RetryPolicy.h"

#include <algorithm>

namespace sdk::nakama {

std::chrono::milliseconds RetryPolicy::DelayBefore(int attempt, std::mt19937& random) const {
    // The clamp bounds the shift. With the defaults, attempt 2 gives 1000 * 4 = 4000 ms, plus up
    // to 1000 ms.
    const auto base = FirstDelay * (std::int64_t{1} << std::clamp(attempt, 0, 20));
    std::uniform_real_distribution<double> spread(0.0, std::max(0.0, Jitter));
    return base + std::chrono::milliseconds(static_cast<std::int64_t>(static_cast<double>(base.count()) * spread(random)));
}

std::chrono::seconds ReconnectBackoff::Next() {
    const auto wait = next_;
    next_ = std::min(next_ * 2, kMax);
    return wait;
}

}  // namespace sdk::nakama
