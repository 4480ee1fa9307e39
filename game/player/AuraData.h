#pragma once
// An owned aura and when it was got (Unix milliseconds).

#include <cstdint>

#include "game/data/JsonRecord.h"

struct AuraData {
    int Id = 0;
    std::int64_t GetTime = 0;

    // An aura that lasts `minutes` (none when not above 0) is expired once its start in whole seconds
    // plus its length lies before `nowSeconds` (Unix seconds).
    bool IsExpired(int minutes, std::int64_t nowSeconds) const {
        if (minutes <= 0) return false;
        return GetTime / 1000 + 60 * static_cast<std::int64_t>(minutes) < nowSeconds;
    }
};
SC_JSON_RECORD(AuraData, Id, GetTime)
