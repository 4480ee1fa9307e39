/*
 * Keeps spawn amounts within kMaxAmount and logs the first excess of each kind; the two log flags
 * are shared by all callers, so later offenders stay silent until the registered reset clears
 * them.
 */
#include "game/battle/spawn/SpawnLimits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Debug.h"
#include "game/core/StaticsRegistry.h"

namespace SpawnLimits {
namespace {

bool amountLogged = false;
bool queueLogged = false;
[[maybe_unused]] const bool registered = StaticsRegistry::Register("SpawnLimits", [] {
    amountLogged = false;
    queueLogged = false;
});

}  // namespace

int ClampAmount(int amount, const char* source) {
    // A negative amount becomes 0 without a log entry.
    if (amount <= kMaxAmount) return amount < 0 ? 0 : amount;
    if (!amountLogged) {
        amountLogged = true;
        engine::Debug::LogWarning(std::string(source) + " asks for " + std::to_string(amount) + " at once; it brings " +
                                  std::to_string(kMaxAmount));
    }
    return kMaxAmount;
}

int ScaledAmount(float scaled) {
    if (std::isnan(scaled)) return 0;
    const float limit = static_cast<float>(kMaxAmount);
    // The clamp comes before the cast because converting an out-of-range float to int is
    // undefined. Floor takes -2.5 to -3, and infinity ends at the limit.
    return static_cast<int>(std::clamp(std::floor(scaled), -limit, limit));
}

void OnQueueFull() {
    if (queueLogged) return;
    queueLogged = true;
    engine::Debug::LogWarning("The spawn queue holds " + std::to_string(kMaxQueued) +
                              " waiting actors; further spawns are dropped until it drains");
}

}  // namespace SpawnLimits
