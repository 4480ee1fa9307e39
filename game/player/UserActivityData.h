#pragma once
// The server's activity block of the player record. So far the blessings in force; a reply that carries
// it replaces it whole.

#include <cstdint>
#include <map>
#include <optional>

#include "game/data/JsonRecord.h"

struct UserActivityData {
    // Blessing id -> expiry, milliseconds since 1970-01-01 UTC.
    std::optional<std::map<int, std::int64_t>> BlessingBuffExpirationTimes;
};
SC_JSON_RECORD(UserActivityData, BlessingBuffExpirationTimes)
