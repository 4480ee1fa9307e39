/*
 * Narrows float colours to bytes and blends byte colours.
 */
#include "engine/math/Color32.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Clamping first keeps HDR and negative values within a byte.
std::uint8_t ToByte(float unit) { return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(unit) * 255.0f)); }

// Truncates where ToByte rounds: halfway from 0 to 255 gives 127. Needs t in [0, 1], which Lerp
// ensures.
std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
}

}  // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(Color32 a, Color32 b, float t) {
    t = Mathf::Clamp01(t);
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

}  // namespace engine
