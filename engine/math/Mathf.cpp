/*
 * The longer scalar helpers: list extremes, angle and wrap arithmetic, easing, powers of two and
 * the sRGB curve. The angle functions rest on Repeat to bring a difference into one turn before
 * choosing the shorter way. They keep no state; SmoothDamp's velocity lives with the caller.
 */
#include "engine/math/Mathf.h"

namespace engine {

float Mathf::Min(std::span<const float> values) {
    if (values.empty()) return 0.0f;
    float result = values[0];
    // A NaN in first place stays the result, since comparisons with it are false; a later NaN is
    // skipped.
    for (float v : values.subspan(1)) result = v < result ? v : result;
    return result;
}

int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int v : values) result = v < result ? v : result;
    return result;
}

float Mathf::Max(std::span<const float> values) {
    if (values.empty()) return 0.0f;
    float result = values[0];
    for (float v : values.subspan(1)) result = v > result ? v : result;
    return result;
}

int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int v : values) result = v > result ? v : result;
    return result;
}

float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

bool Mathf::Approximately(float a, float b) {
    // The Epsilon term lets two zeros compare equal, as the strict < would fail against a relative
    // tolerance of 0.
    return std::fabs(b - a) < Max(0.000001f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // The result is not wrapped: from 350 to 10 at t = 0.5, delta is 20 and the answer 360.
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta rather than target, so the step crosses the 0/360 seam: from 350
    // towards 10 by 5 gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::Repeat(float t, float length) {
    // floor makes negative t wrap upwards: -30 over 360 gives 330. The clamp absorbs rounding that
    // would land just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
    return length - std::fabs(t - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// The caller must keep currentVelocity between calls, as it carries the motion from one step to
// the next.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Cheap polynomial stand-in for exp(-x), good over a frame.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    // Limits the distance the spring sees, which caps the speed near maxSpeed. The target is then
    // shifted to match, so the real one is saved in goal for the overshoot test.
    float change = Clamp(current - target, -maxChange, maxChange);
    float goal = target;
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the goal; the spring stops there.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        currentVelocity = 0.0f;
    }
    return output;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    // Subtracting 1 keeps exact powers unchanged: 8 becomes 7, the shifts fill every lower bit,
    // and adding 1 gives 8 again. 5 becomes 4, then 7, then 8.
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
    int next = NextPowerOfTwo(value);
    int previous = next >> 1;
    // Only when next is 1 is there no smaller power to compare.
    if (previous == 0) return next;
    // For 6 both distances are 2, and the strict < picks 8.
    return value - previous < next - value ? previous : next;
}

float Mathf::GammaToLinearSpace(float value) {
    // Near black the curve is a straight line, which also handles negative input that pow could
    // not.
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

}  // namespace engine
