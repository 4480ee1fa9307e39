/*
 * Defines the colour value type, its named constants and its channel arithmetic. The operators
 * treat alpha like the other channels and clamp nothing, so sums and scaled colours may leave [0,
 * 1]. Equality is delegated to Vector4.
 */
#pragma once
// An RGBA colour of floats, usually in [0, 1]; values above 1 are allowed (HDR).

#include "engine/math/Vector4.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Leaves alpha at 0, so a default colour equals clear, not black; the constructor below makes
    // colours opaque unless told otherwise.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    // Only declared here, because Color is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

    // Perceived brightness.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Ignores alpha.
    float maxColorComponent() const;

    static Color Lerp(Color a, Color b, float t);
    // Defined at the end of the header, after the operators its body uses.
    static constexpr Color LerpUnclamped(Color a, Color b, float t);
    // Hue, saturation and value in [0, 1]; with hdr false the result is clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// The engine's yellow is a warm one, not pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Component-wise (tinting).
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Scales alpha too: white * 0.5f is half transparent as well as grey. To dim a colour alone,
// restore its alpha afterwards.
constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator*(float d, Color x) { return x * d; }
constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
// Approximate, like the vectors.
constexpr bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

// t outside [0, 1] extrapolates: from 0.2 to 0.6 at t = 1.5 a channel reaches 0.8. Lerp clamps t
// before calling this.
constexpr Color Color::LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }

}  // namespace engine
