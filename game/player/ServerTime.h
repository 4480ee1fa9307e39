#pragma once
// The server's UTC clock as the client last heard it, run on from there by the real time since start-up,
// so that moving the device's clock does not move it. Before the first sync it reads the device's clock.

#include <cstdint>

class ServerTime {
public:
    // The login and resume replies set the clock to the server's time.
    static void Sync(std::int64_t serverUtcMilliseconds);
    static bool IsSynced();
    // Milliseconds since 1970-01-01 UTC.
    static std::int64_t NowMilliseconds();

    // ---- State, public for the statics registry ----
    static bool synced;
    static std::int64_t baseMilliseconds;
    static double baseRealSeconds;
};
