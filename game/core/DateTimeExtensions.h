#pragma once
// Unix times of date-times.

#include <cstdint>

#include "game/core/DateTime.h"

class DateTimeExtensions {
public:
    static inline const DateTime UNIXTIME_ZERO_POINT{1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc};

    // The time converted to UTC (a local or unspecified one read as local), since 1970, truncated to
    // whole milliseconds or whole seconds.
    static std::int64_t ToUnixtime(const DateTime& time, bool isInMilliseconds);
};
