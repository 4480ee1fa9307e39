/*
 * Derives the current time from the last synced server time and the real time elapsed since; each
 * Sync replaces both bases together, as one without the other would shift the clock.
 */
#include "game/player/ServerTime.h"

#include <cmath>

#include "engine/object/Time.h"
#include "engine/platform/UtcClock.h"
#include "game/core/StaticsRegistry.h"

SC_STATIC(ServerTime, synced, false);
SC_STATIC(ServerTime, baseMilliseconds, 0);
SC_STATIC(ServerTime, baseRealSeconds, 0);

void ServerTime::Sync(std::int64_t serverUtcMilliseconds) {
    synced = true;
    baseMilliseconds = serverUtcMilliseconds;
    baseRealSeconds = engine::Time::realtimeSinceStartup();
}

bool ServerTime::IsSynced() { return synced; }

std::int64_t ServerTime::NowMilliseconds() {
    if (!synced) return engine::UtcClock::NowMilliseconds();
    const double elapsed = static_cast<double>(engine::Time::realtimeSinceStartup()) - baseRealSeconds;
    // With a base of 10000 and 1.2345 seconds elapsed this gives 11234.
    return baseMilliseconds + static_cast<std::int64_t>(std::floor(elapsed * 1000.0));
}
