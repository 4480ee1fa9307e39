#pragma once
// Scalar helpers in single precision; angles in degrees unless a name says radians.

#include <cmath>
#include <initializer_list>
#include <limits>
#include <span>

namespace engine {

class Mathf {
public:
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // Smallest positive float (a denormal).
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // Basic
    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int value) { return value < 0 ? -value : value; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // Of a list; 0 for an empty one.
    static float Min(std::initializer_list<float> values) { return Min(std::span(values.begin(), values.size())); }
    static float Min(std::span<const float> values);
    static int Min(std::initializer_list<int> values);
    static float Max(std::initializer_list<float> values) { return Max(std::span(values.begin(), values.size())); }
    static float Max(std::span<const float> values);
    static int Max(std::initializer_list<int> values);
    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    // |b-a| below a millionth of the larger magnitude (or a few denormals near zero).
    static bool Approximately(float a, float b);

    // Interpolation
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0,1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // Lerp along the shorter way round the circle.
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Wraps t into [0, length]; negative t wraps from the top.
    static float Repeat(float t, float length);
    // Goes 0 -> length -> 0 as t grows.
    static float PingPong(float t, float length);
    // Hermite ease between from and to.
    static float SmoothStep(float from, float to, float t);
    // Critically damped spring towards target; deltaTime is the frame time.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    // Rounding; halves go to the even neighbour. Int results out of range (or NaN) give INT_MIN.
    static float Round(float f) { return std::nearbyint(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static int RoundToInt(float f) { return ToInt(std::nearbyint(f)); }
    // Truncate, then step towards the floor (or ceiling) where truncation went the other way: the same
    // as the rounding call, without it (only an integer can lie beyond 2^23, and truncation keeps it).
    static int FloorToInt(float f) {
        if (!Fits(f)) return kOutOfRange;
        const int whole = static_cast<int>(f);
        return static_cast<float>(whole) > f ? whole - 1 : whole;
    }
    static int CeilToInt(float f) {
        if (!Fits(f)) return kOutOfRange;
        const int whole = static_cast<int>(f);
        return static_cast<float>(whole) < f ? whole + 1 : whole;
    }

    // Powers, logarithms, trigonometry (radians)
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // Powers of two; zero and negatives are not powers of two.
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // Smallest power of two >= value (1 for values below 1).
    static int NextPowerOfTwo(int value);
    // The nearer of the powers of two around value; ties go up.
    static int ClosestPowerOfTwo(int value);

    // sRGB transfer curve
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);

private:
    // What an int result that does not fit (or NaN) becomes, as the x86 conversion gives.
    static constexpr int kOutOfRange = std::numeric_limits<int>::min();
    // False for NaN too; 2^31 is whole, so a float fits exactly when its floor and ceiling do.
    static bool Fits(float f) { return f >= -2147483648.0f && f < 2147483648.0f; }
    static int ToInt(float f) { return Fits(f) ? static_cast<int>(f) : kOutOfRange; }
};

}  // namespace engine
