/*
 * Toggles a behaviour through RefreshLive and, in checked builds, has the destructor pass the
 * object to up to eight registered functions.
 */
#include "engine/object/Behaviour.h"

#include <algorithm>
#include <array>

#include "engine/base/MainThread.h"

namespace engine {
namespace {

// Plain storage, never destroyed: behaviours may be torn down during static destruction.
struct TeardownChecks {
    std::array<Behaviour::TeardownCheck, 8> checks{};
    std::size_t count = 0;
};

TeardownChecks& Checks() {
    static TeardownChecks checks;
    return checks;
}

}  // namespace

// The derived parts are already destroyed here, so a check can use only the Behaviour and its
// bases.
Behaviour::~Behaviour() {
    if constexpr (mainthread::kChecked) {
        const TeardownChecks& registry = Checks();
        for (std::size_t i = 0; i < registry.count; ++i) registry.checks[i](*this);
    }
}

void Behaviour::AddTeardownCheck(TeardownCheck check) {
    TeardownChecks& registry = Checks();
    auto end = registry.checks.begin() + static_cast<std::ptrdiff_t>(registry.count);
    // A null, repeated or ninth check is dropped silently; only the filled part of the array is
    // searched.
    if (!check || std::find(registry.checks.begin(), end, check) != end || registry.count == registry.checks.size()) return;
    registry.checks[registry.count++] = check;
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshLive();
}

}  // namespace engine
