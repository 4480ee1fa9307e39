/*
 * Clamped blending and conversion between RGB and hue, saturation, value. Hue is a fraction of a
 * full turn, so both conversions work in sixths of the wheel. Alpha is blended by Lerp, set to 1
 * by HSVToRGB and ignored by RGBToHSV.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float Color::maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color result = white;
    if (s == 0.0f) {
        result = {v, v, v, 1.0f};
    } else if (v == 0.0f) {
        result = black;
    } else {
        // Six sectors of the hue wheel; within each one channel rises or falls linearly.
        float sector = (h - std::floor(h)) * 6.0f;
        // Hue wraps first, so 1.25 acts as 0.25: sector 1.5, index 1, f 0.5. With s and v at 1
        // that gives (0.5, 1, 0).
        int index = static_cast<int>(std::floor(sector));
        float f = sector - static_cast<float>(index);
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        switch (index) {
            case 0: result = {v, t, p, 1.0f}; break;
            case 1: result = {q, v, p, 1.0f}; break;
            case 2: result = {p, v, t, 1.0f}; break;
            case 3: result = {p, q, v, 1.0f}; break;
            case 4: result = {t, p, v, 1.0f}; break;
            default: result = {v, p, q, 1.0f}; break;
        }
    }
    if (!hdr) {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    float high = rgb.maxColorComponent();
    float low = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    float range = high - low;
    v = high;
    s = high > 0.0f ? range / high : 0.0f;
    // Greys have no hue; returning here also avoids dividing by a zero range.
    if (range <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    if (high == rgb.r)
        sector = (rgb.g - rgb.b) / range;
    else if (high == rgb.g)
        sector = 2.0f + (rgb.b - rgb.r) / range;
    else
        sector = 4.0f + (rgb.r - rgb.g) / range;
    h = sector / 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives sector -0.5, so h is about -0.083
    // and becomes 0.917.
    if (h < 0.0f) h += 1.0f;
}

}  // namespace engine
