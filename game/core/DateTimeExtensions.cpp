/*
 * Turns a date-time into a Unix count; the cast truncates toward zero, so 1.5 seconds before 1970
 * gives -1.
 */
#include "game/core/DateTimeExtensions.h"

std::int64_t DateTimeExtensions::ToUnixtime(const DateTime& time, bool isInMilliseconds) {
    const TimeSpan since = time.ToUniversalTime() - UNIXTIME_ZERO_POINT;
    return isInMilliseconds ? std::chrono::duration_cast<std::chrono::milliseconds>(since).count()
                            : std::chrono::duration_cast<std::chrono::seconds>(since).count();
}
