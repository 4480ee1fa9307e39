#pragma once
// Number, clock and unit texts, Unix times, day/week/month boundaries, random indices and small vector helpers.
// The text-returning writers share CharBuffer: main thread only.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/DateTime.h"

namespace engine {
class Transform;
}

class MathUtils {
public:
    static constexpr float MillsecondToSecond = 0.001f;
    static constexpr float SecondToMillsecond = 1000.0f;
    static constexpr float PercentParamToFloat = 0.0001f;
    static constexpr int secondToDay = 86400;
    static constexpr std::int64_t UnixTimeTicks = DateTime::UnixEpochTicks;
    // Entry i is the suffix of 1000^i.
    static const std::array<std::string_view, 83> UnitString;
    // Enough for any unit text: sign, 19 digits, point, two decimals, two unit letters.
    static constexpr std::size_t UnitBufferSize = 25;
    static std::array<char, 64> CharBuffer;

    // Numbers
    static int GetNumberDigit(double num);
    // Writes up to two decimals of the value rounded to hundredths; returns the count written (never more than
    // the buffer holds).
    static int FormatNumber(double number, std::span<char> destination);
    static int GetSpecialUnitNumberNoAlloc(double num, std::span<char> buffer, int minDigits);
    static std::string GetSpecialUnitNumber(double num, int minDigits);
    static int GetSpecialUnitBigNumberNoAlloc(double num, std::span<char> buffer, int minDigits);
    static std::string GetSpecialUnitBigNumber(double num, int minDigits);
    // Reverses the characters from start to end, both included.
    static void ReverseChars(std::span<char> array, int start, int end);
    static int GetNumberDigitString(double num);
    static std::string GetSpecialUnitNumberString(double num);
    static std::string ToPercentString(float val);

    // Times
    static std::int64_t GetTimestampFromTicks();
    // The clock value as it stands, without conversion to UTC.
    static std::int64_t UnixTicks(const DateTime& time);
    static std::string SecondToHMS(double second);
    static std::string SecondToMS(double second);
    // Always writes eight characters "hh:mm:ss"; durations outside 0 to 99:59:59 are held to those ends.
    static int SecondToHMSNoAlloc(double seconds, std::span<char, 8> buffer);
    static std::string SecondToHMSNoGC(double seconds);
    static int GetWeekOfYear(const DateTime& time);
    static TimeSpan CalculateTimeUntilNextMidnight(const DateTime& time);
    // Seven days from the start of the date's day, not from the next calendar week.
    static TimeSpan CalculateTimeUntilNextWeek(const DateTime& time);
    static TimeSpan CalculateTimeUntilNextMonth(const DateTime& time);

    // Random indices: `count` distinct values of [0, max) in the order drawn; all of them when count > max.
    static std::vector<int> GetRandomIndexs(int max, int count);

    // Vectors
    static engine::Vector3 TransformVector(engine::Vector3 vector, engine::Quaternion rotation, engine::Vector3 scale);
    static engine::Vector3 TransformPoint(engine::Vector3 point, engine::Quaternion rotation, engine::Vector3 scale,
                                          engine::Vector3 position);
    static std::array<float, 3> ToArray(engine::Vector3 vector);
    static engine::Vector3 ToVector3(std::span<const float> array);
    static engine::Vector3 DivScale(engine::Vector3 a, engine::Vector3 b);
    static engine::Vector3 ToXZ(engine::Vector3 v);
    // The transform's world placement without its scale.
    static engine::Vector3 TransformPointUnscaled(const engine::Transform& transform, engine::Vector3 point);
    static engine::Vector3 TransformVectorUnscaled(const engine::Transform& transform, engine::Vector3 vector);
    static engine::Vector3 InverseTransformPointUnscaled(const engine::Transform& transform, engine::Vector3 point);
};
