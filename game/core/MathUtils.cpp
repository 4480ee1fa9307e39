/*
 * Turns numbers and durations into text, and gathers calendar, random-index and vector helpers.
 * Unit texts take two paths: GetSpecialUnitNumber writes characters through
 * GetSpecialUnitNumberNoAlloc and WriteNumber, while GetSpecialUnitNumberString builds strings
 * with Format; both settle the unit in UnitValue and take the suffix from UnitString. SecondToHMS
 * and SecondToMS round to whole milliseconds first, while SecondToHMSNoAlloc cuts to whole
 * seconds. CharBuffer is shared by GetSpecialUnitNumber and SecondToHMSNoGC, which overwrite it
 * and copy the text out before returning.
 */
#include "game/core/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <date/iso_week.h>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/object/Transform.h"
#include "game/core/Format.h"
#include "game/core/Saturating.h"

namespace {

// Entries 5 to 82 of the units: "aa".."zz", "Aa".."Zz", "AA".."ZZ".
constexpr char kDoubled[] =
    "aabbccddeeffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz"
    "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz"
    "AABBCCDDEEFFGGHHIIJJKKLLMMNNOOPPQQRRSSTTUUVVWWXXYYZZ";

std::array<std::string_view, 83> BuildUnits() {
    std::array<std::string_view, 83> units{};
    units[0] = "";
    units[1] = "K";
    units[2] = "M";
    units[3] = "B";
    units[4] = "T";
    // Each entry views two characters of kDoubled, which is static and so outlives the views:
    // entry 5 starts at 0, entry 31 at 52 and entry 82 at 154, the last pair.
    for (std::size_t i = 5; i < units.size(); ++i) units[i] = std::string_view(kDoubled + (i - 5) * 2, 2);
    return units;
}

constexpr int kLastUnit = 82;
constexpr std::size_t kScratch = 40;

// Writes into `out` (kScratch characters); returns the length.
int WriteNumber(double number, char* out) {
    // Negative zero compares equal too, so it is written without a sign.
    if (number == 0) {
        out[0] = '0';
        return 1;
    }
    if (std::isnan(number)) {
        std::memcpy(out, "NaN", 3);
        return 3;
    }
    int length = 0;
    double magnitude = number;
    if (number < 0) {
        out[length++] = '-';
        magnitude = -number;
    }
    // The digits begin after the sign, so that the reversal below leaves the sign in front.
    const int start = length;
    // Integer parts beyond 64 bits are held at the largest one.
    std::int64_t integer = magnitude >= 9.2233720368547758e18 ? std::numeric_limits<std::int64_t>::max()
                                                               : static_cast<std::int64_t>(magnitude);
    if (integer == 0) {
        out[length++] = '0';
    } else {
        // Digits come out lowest first: 123 is written as 321 and then reversed in place.
        while (integer > 0) {
            out[length++] = static_cast<char>('0' + integer % 10);
            integer /= 10;
        }
        MathUtils::ReverseChars(std::span<char>(out, kScratch), start, length - 1);
    }
    double fraction = magnitude - std::floor(magnitude);
    // The negated test also catches NaN, which infinity minus infinity gives; an infinite value
    // therefore ends here as the largest 64-bit integer.
    if (!(fraction > std::numeric_limits<double>::denorm_min())) return length;
    // Hundredths of the value rounded to two decimals: 2.3 is stored just under and must not read 2.29.
    // Held below 100 so that a fraction next to 1 stays two digits.
    const int hundredths = std::min(99, static_cast<int>(std::round(fraction * 100)));
    out[length++] = '.';
    out[length++] = static_cast<char>('0' + hundredths / 10);
    // The second decimal is written but counted only when it is not zero: 2.5 reads 2.5, 2.05
    // reads 2.05, and 2.001 keeps one zero as 2.0.
    out[length] = static_cast<char>('0' + hundredths % 10);
    if (hundredths % 10 != 0) ++length;
    return length;
}

// Cuts the text to the room there is and adds no terminator, so callers must use the returned
// count.
int CopyOut(const char* text, int length, std::span<char> destination) {
    const int count = std::min(length, static_cast<int>(destination.size()));
    std::memcpy(destination.data(), text, static_cast<std::size_t>(count));
    return count;
}

// The scale is 10 to the number of decimals kept: 2.25 at scale 10 becomes 22.5, then 23, then
// 2.3, and -2.25 becomes -2.3.
double RoundAway(double value, double scale) { return std::round(value * scale) / scale; }

// The unit index and value of `num` at `decimals`; a value that rounds up to 1000 moves to the next unit.
std::pair<int, double> UnitValue(double num, int unit, double scale) {
    // Beyond the last unit the suffix stays and the value in front of it grows.
    unit = std::min(unit, kLastUnit);
    double value = RoundAway(num / std::pow(10.0, 3 * unit), scale);
    // With 999999, unit 1 and scale 100, the value rounds to 1000, so it is taken again from the
    // original number as 1 of unit 2 and reads 1M, not 1000K.
    if (std::fabs(value) >= 1000 && unit < kLastUnit) {
        ++unit;
        value = RoundAway(num / std::pow(10.0, 3 * unit), scale);
    }
    return {unit, value};
}

// Plain division drops towards zero; this goes down, so -1 by 3600000 gives -1 instead of 0. The
// divisor must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A duration of seconds in whole milliseconds, halves away from zero.
std::int64_t Milliseconds(double seconds) {
    const double millis = seconds * 1000 + (seconds >= 0 ? 0.5 : -0.5);
    // Kept below the 64-bit maximum so that the cast is defined; NaN fails the comparison as well
    // and takes the negative limit.
    constexpr double limit = 9.2e18;
    if (!(std::fabs(millis) < limit)) return millis > 0 ? static_cast<std::int64_t>(limit) : -static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(millis);
}

}  // namespace

const std::array<std::string_view, 83> MathUtils::UnitString = BuildUnits();
std::array<char, 64> MathUtils::CharBuffer{};

// Counts the digits before the decimal point, ignoring the sign: 1234 has a logarithm of about
// 3.09 and gives 4. Values under 1 would give zero or less, hence the floor of 1.
int MathUtils::GetNumberDigit(double num) {
    if (num == 0 || std::isnan(num)) return 1;
    const double magnitude = std::fabs(num);
    // The logarithm of infinity cannot be cast to int, so infinity counts as one digit string as
    // long as the largest double's, 309.
    if (std::isinf(magnitude)) return std::numeric_limits<double>::max_exponent10 + 1;
    return std::max(1, static_cast<int>(std::floor(std::log10(magnitude))) + 1);
}

int MathUtils::FormatNumber(double number, std::span<char> destination) {
    char scratch[kScratch];
    return CopyOut(scratch, WriteNumber(number, scratch), destination);
}

int MathUtils::GetSpecialUnitNumberNoAlloc(double num, std::span<char> buffer, int minDigits) {
    char scratch[kScratch];
    int length = 0;
    const int digits = GetNumberDigit(num);
    // Numbers with fewer than minDigits digits stay without a unit. With minDigits 4, 1234567 has
    // 7 digits, takes unit 2 and reads 1.23M; with minDigits 8 it is written out in full.
    const int unit = digits >= minDigits ? std::max(0, (digits - 1) / 3) : 0;
    if (num != 0 && unit > 0) {
        const auto [finalUnit, value] = UnitValue(num, unit, 100);
        length = WriteNumber(value, scratch);
        if (length > 2 && scratch[length - 2] == '.' && scratch[length - 1] == '0') length -= 2;
        const std::string_view suffix = UnitString[static_cast<std::size_t>(finalUnit)];
        std::memcpy(scratch + length, suffix.data(), suffix.size());
        length += static_cast<int>(suffix.size());
    } else {
        // Without a unit no decimals are shown; in the default rounding mode halves go to the even
        // neighbour, so 2.5 reads 2 and 3.5 reads 4.
        length = WriteNumber(std::nearbyint(num), scratch);
    }
    return CopyOut(scratch, length, buffer);
}

std::string MathUtils::GetSpecialUnitNumber(double num, int minDigits) {
    const int length = GetSpecialUnitNumberNoAlloc(num, CharBuffer, minDigits);
    return std::string(CharBuffer.data(), static_cast<std::size_t>(length));
}

int MathUtils::GetSpecialUnitBigNumberNoAlloc(double num, std::span<char> buffer, int minDigits) {
    return GetSpecialUnitNumberNoAlloc(num, buffer, minDigits);
}

std::string MathUtils::GetSpecialUnitBigNumber(double num, int minDigits) { return GetSpecialUnitNumber(num, minDigits); }

void MathUtils::ReverseChars(std::span<char> array, int start, int end) {
    // Bounds outside the array leave it untouched, as does a range of one character or none.
    if (start < 0 || end >= static_cast<int>(array.size()) || start >= end) return;
    std::reverse(array.begin() + start, array.begin() + end + 1);
}

// Gives the power of ten, one less than GetNumberDigit: 1234 gives 3. A text with an exponent
// already states that power after its plus sign.
int MathUtils::GetNumberDigitString(double num) {
    const std::string text = Format("{0}", num);
    const std::size_t plus = text.find("E+");
    if (plus != std::string::npos) return std::stoi(text.substr(plus + 2));
    return static_cast<int>(Format("{0}", std::floor(num)).size()) - 1;
}

// Keeps one decimal where GetSpecialUnitNumber keeps two, and has no minimum digit count: 1234 has
// power 3, takes unit 1 and reads 1.2K.
std::string MathUtils::GetSpecialUnitNumberString(double num) {
    const int unit = GetNumberDigitString(num) / 3;
    std::string text;
    if (unit < 1) {
        text = Format("{0}", RoundAway(num, 10));
    } else {
        const auto [finalUnit, value] = UnitValue(num, unit, 10);
        text = Format("{0}", value);
        text += UnitString[static_cast<std::size_t>(finalUnit)];
    }
    // The value was rounded to tenths beforehand, so a .0 here is an empty decimal and not the
    // start of .05.
    for (std::size_t at = text.find(".0"); at != std::string::npos; at = text.find(".0", at)) text.erase(at, 2);
    return text;
}

// Rounds up, so a small positive share never reads 0%: 0.123 gives 12.3 and reads 13%.
std::string MathUtils::ToPercentString(float val) {
    // NaN has no percentage to show: it reads as none.
    return Format("{0}%", SaturatingCast<std::int64_t>(std::ceil(val * 100.0f)));
}

// A tick is 100 nanoseconds, so dividing by 10000 leaves whole milliseconds since the Unix epoch.
std::int64_t MathUtils::GetTimestampFromTicks() { return (DateTime::UtcNow().Ticks() - UnixTimeTicks) / 10000; }

std::int64_t MathUtils::UnixTicks(const DateTime& time) { return (time.Ticks() - UnixTimeTicks) / 10000; }

// Hours do not wrap into days: 3661.5 seconds reads 01:01:01 and 90000 seconds reads 25:00:00.
std::string MathUtils::SecondToHMS(double second) {
    const std::int64_t millis = Milliseconds(second);
    return Format("{0:00}:{1:00}:{2:00}", FloorDiv(millis, 3600000), (millis / 60000) % 60, (millis / 1000) % 60);
}

std::string MathUtils::SecondToMS(double second) {
    const std::int64_t millis = Milliseconds(second);
    // Hours are folded into the minutes, which may pass 59: 3661 seconds reads 61:01.
    return Format("{0:00}:{1:00}", FloorDiv(millis, 3600000) * 60 + (millis / 60000) % 60, (millis / 1000) % 60);
}

int MathUtils::SecondToHMSNoAlloc(double seconds, std::span<char, 8> buffer) {
    // Two digits per field: a negative or 100-hour duration would write characters that are not digits.
    constexpr double largest = 99 * 3600 + 59 * 60 + 59;
    // Limited while still a double, because casting a huge value to int is undefined; NaN fails
    // the comparison and becomes 0.
    const int s = seconds > 0 ? static_cast<int>(std::min(seconds, largest)) : 0;
    // For 3725 seconds this gives 1 hour, 125 / 60 = 2 minutes and 5 seconds, written 01:02:05.
    const int hours = s / 3600, minutes = s % 3600 / 60, secs = s % 60;
    buffer[0] = static_cast<char>('0' + hours / 10);
    buffer[1] = static_cast<char>('0' + hours % 10);
    buffer[2] = ':';
    buffer[3] = static_cast<char>('0' + minutes / 10);
    buffer[4] = static_cast<char>('0' + minutes % 10);
    buffer[5] = ':';
    buffer[6] = static_cast<char>('0' + secs / 10);
    buffer[7] = static_cast<char>('0' + secs % 10);
    return 8;
}

std::string MathUtils::SecondToHMSNoGC(double seconds) {
    SecondToHMSNoAlloc(seconds, std::span<char, 8>(CharBuffer.data(), 8));
    return std::string(CharBuffer.data(), 8);
}

// ISO weeks start on Monday and may belong to the neighbouring year: 1 January 2021 gives 53.
int MathUtils::GetWeekOfYear(const DateTime& time) {
    const iso_week::year_weeknum_weekday week{date::sys_days(time.YearMonthDay())};
    return static_cast<int>(static_cast<unsigned>(week.weeknum()));
}

// Exactly at midnight this gives a whole day, not zero.
TimeSpan MathUtils::CalculateTimeUntilNextMidnight(const DateTime& time) {
    return time.Date() + std::chrono::days(1) - time;
}

// At 18:00 on any day the result is 6 days and 6 hours.
TimeSpan MathUtils::CalculateTimeUntilNextWeek(const DateTime& time) {
    return time.Date() + std::chrono::days(7) - time;
}

TimeSpan MathUtils::CalculateTimeUntilNextMonth(const DateTime& time) {
    const date::year_month_day day = time.YearMonthDay();
    // Starts from the first of the month because adding a month to a day such as the 31st has no
    // exact counterpart in a shorter month.
    const DateTime first(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())), 1, 0, 0, 0,
                         0, time.Kind());
    return first.AddMonths(1) - time;
}

std::vector<int> MathUtils::GetRandomIndexs(int max, int count) {
    std::vector<int> indices;
    if (max <= 0 || count <= 0) return indices;
    if (count > max) {
        // Distinct draws cannot go beyond the range; give the whole range rather than never finish.
        engine::Debug::LogWarning(Format("GetRandomIndexs: count {0} is above the range {1}", count, max));
        count = max;
    }
    std::vector<bool> taken(static_cast<std::size_t>(max), false);
    indices.reserve(static_cast<std::size_t>(count));
    // Draws again on a repeat, so the loop ends only because count is at most max; the closer the
    // two are, the more draws are wasted.
    while (static_cast<int>(indices.size()) < count) {
        const int index = engine::Random::Range(0, max);
        if (taken[static_cast<std::size_t>(index)]) continue;
        taken[static_cast<std::size_t>(index)] = true;
        indices.push_back(index);
    }
    return indices;
}

// Scales before rotating, which matters for uneven scales: (1, 0, 0) scaled by (2, 1, 1) and
// turned 90 degrees about z has length 2, but turned first it would keep length 1.
engine::Vector3 MathUtils::TransformVector(engine::Vector3 vector, engine::Quaternion rotation, engine::Vector3 scale) {
    return rotation * engine::Vector3::Scale(vector, scale);
}

engine::Vector3 MathUtils::TransformPoint(engine::Vector3 point, engine::Quaternion rotation, engine::Vector3 scale,
                                          engine::Vector3 position) {
    // The position is added last, so neither scale nor rotation affects it.
    return rotation * engine::Vector3::Scale(point, scale) + position;
}

std::array<float, 3> MathUtils::ToArray(engine::Vector3 vector) { return {vector.x, vector.y, vector.z}; }

engine::Vector3 MathUtils::ToVector3(std::span<const float> array) {
    // Missing entries read as 0 and extra ones are ignored: two values give (x, y, 0).
    auto at = [&](std::size_t i) { return i < array.size() ? array[i] : 0.0f; };
    return {at(0), at(1), at(2)};
}

// Divides per component; a zero in b gives infinity or NaN there.
engine::Vector3 MathUtils::DivScale(engine::Vector3 a, engine::Vector3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }

engine::Vector3 MathUtils::ToXZ(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

engine::Vector3 MathUtils::TransformPointUnscaled(const engine::Transform& transform, engine::Vector3 point) {
    return transform.position() + transform.rotation() * point;
}

engine::Vector3 MathUtils::TransformVectorUnscaled(const engine::Transform& transform, engine::Vector3 vector) {
    return transform.rotation() * vector;
}

// Undoes TransformPointUnscaled, so the steps run in reverse: the position comes off first, then
// the rotation is inverted.
engine::Vector3 MathUtils::InverseTransformPointUnscaled(const engine::Transform& transform, engine::Vector3 point) {
    return engine::Quaternion::Inverse(transform.rotation()) * (point - transform.position());
}
