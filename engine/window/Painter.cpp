/*
 * Rasterizes shapes into an opaque pixel buffer, one row at a time. The shape methods find the
 * rows and columns whose pixel centres they cover and pass each span to BlendSpan, which clips and
 * blends it; BlendMask blends by itself because its alpha changes from pixel to pixel. They all
 * read the top of clips_, whose bottom entry is the whole picture and is never popped, so every
 * write stays inside the buffer.
 */
#include "engine/window/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine::window {
namespace {

// Clamped first, so out-of-range components saturate instead of spilling into a neighbouring byte
// in Pack; 0.5 becomes 128.
int ToByte(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// The first pixel whose centre lies at or beyond `edge`: the ceiling of edge - 0.5, without a call
// into the maths library on machines that have no rounding instruction.
int FirstCovered(float edge) {
    // The clamp keeps the conversion to int within range for huge or infinite edges.
    const float at = std::clamp(edge - 0.5f, -1e9f, 1e9f);
    const int truncated = static_cast<int>(at);
    // The cast drops the fraction towards zero, so only positive values need the extra one: an
    // edge of 10.4 gives 9.9, then 9, then 10, while -1.8 gives -2.3 and stays at -2.
    return truncated + (static_cast<float>(truncated) < at ? 1 : 0);
}

PixelRect Intersect(PixelRect a, PixelRect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

Painter::Painter(int width, int height) { Resize(width, height); }

// Sizes below 1 are raised to 1, so the buffer is never empty. The clip stack is reset too, so
// clips pushed before a resize are gone.
void Painter::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0xFF000000u);
    clips_.assign(1, PixelRect{0, 0, width_, height_});
}

Pixel Painter::Pack(Color color) {
    return static_cast<Pixel>(ToByte(color.a)) << 24 | static_cast<Pixel>(ToByte(color.r)) << 16 |
           static_cast<Pixel>(ToByte(color.g)) << 8 | static_cast<Pixel>(ToByte(color.b));
}

// The colour's alpha is ignored here: the picture is overwritten, not blended.
void Painter::Clear(Color color) { std::fill(pixels_.begin(), pixels_.end(), Pack(color) | 0xFF000000u); }

// Cutting by the current top means a nested clip can only shrink the drawable area, never reach
// beyond the picture.
void Painter::PushClip(PixelRect rect) { clips_.push_back(Intersect(clips_.back(), rect)); }

void Painter::PopClip() {
    // The last entry stays even if pops outnumber pushes, because clips_.back() is read without a
    // check everywhere else.
    if (clips_.size() > 1) clips_.pop_back();
}

// Source-over with the picture kept opaque: the picture is what a screen shows.
void Painter::BlendSpan(int y, int x0, int x1, Pixel colour, int alpha) {
    const PixelRect& c = clips_.back();
    if (y < c.y || y >= c.yMax() || alpha <= 0) return;
    x0 = std::max(x0, c.x);
    x1 = std::min(x1, c.xMax());
    if (x0 >= x1) return;
    Pixel* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    if (alpha >= 255) {
        std::fill(row + x0, row + x1, colour | 0xFF000000u);
        return;
    }
    // Red and blue side by side in one word, green in another: two multiplies a pixel. Alpha is
    // taken to 0..256 so that the division is a shift.
    const std::uint32_t a = static_cast<std::uint32_t>(alpha) + (alpha >> 7);
    // The weights a and keep add up to 256, so a channel's sum is at most 255 * 256 + 128 = 65408.
    // That fits in 16 bits, and blue can't carry into red. White at alpha 128 over black has a =
    // 129, and (255 * 129 + 128) >> 8 gives 128.
    const std::uint32_t keep = 256 - a;
    const std::uint32_t rb = (colour & 0xFF00FFu) * a;
    const std::uint32_t g = (colour & 0x00FF00u) * a;
    for (int x = x0; x < x1; ++x) {
        const Pixel under = row[x];
        // Half of the last place added before the shift, so that the result rounds to nearest.
        const std::uint32_t nrb = ((under & 0xFF00FFu) * keep + rb + 0x800080u) >> 8 & 0xFF00FFu;
        const std::uint32_t ng = ((under & 0x00FF00u) * keep + g + 0x008000u) >> 8 & 0x00FF00u;
        row[x] = 0xFF000000u | nrb | ng;
    }
}

// Corners may come in either order. Rectangles that share an edge neither overlap nor leave a gap,
// since both round that edge the same way. Rows are clipped here, so a shape far outside the
// picture costs no loop.
void Painter::FillRect(float x0, float y0, float x1, float y1, Color color) {
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    const Pixel packed = Pack(color);
    const int alpha = ToByte(color.a);
    const int px0 = FirstCovered(x0), px1 = FirstCovered(x1);
    const int py0 = std::max(FirstCovered(y0), clips_.back().y), py1 = std::min(FirstCovered(y1), clips_.back().yMax());
    for (int y = py0; y < py1; ++y) BlendSpan(y, px0, px1, packed, alpha);
}

void Painter::StrokeRect(float x0, float y0, float x1, float y1, float width, Color color) {
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    // The frame lies inside the rectangle and is at most half its shorter side: a width of 5 on a
    // 10 by 4 rectangle becomes 2, and the top and bottom bars fill it.
    width = std::min({width, (x1 - x0) / 2, (y1 - y0) / 2});
    if (width <= 0) return;
    FillRect(x0, y0, x1, y0 + width, color);
    FillRect(x0, y1 - width, x1, y1, color);
    // The side bars leave out the rows of the top and bottom bars, so that translucent corners
    // aren't blended twice.
    FillRect(x0, y0 + width, x0 + width, y1 - width, color);
    FillRect(x1 - width, y0 + width, x1, y1 - width, color);
}

void Painter::FillCircle(Vector2 centre, float radius, Color color) {
    if (radius <= 0) return;
    const Pixel packed = Pack(color);
    const int alpha = ToByte(color.a);
    const int py0 = std::max(FirstCovered(centre.y - radius), clips_.back().y);
    const int py1 = std::min(FirstCovered(centre.y + radius), clips_.back().yMax());
    for (int y = py0; y < py1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centre.y;
        // Half the chord at the row's centre line: radius 5 and dy 3 give 4. The max guards the
        // root against a slightly negative value from rounding.
        const float half = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        BlendSpan(y, FirstCovered(centre.x - half), FirstCovered(centre.x + half), packed, alpha);
    }
}

void Painter::StrokeCircle(Vector2 centre, float radius, float width, Color color) {
    if (radius <= 0 || width <= 0) return;
    // The ring grows inwards from the radius; a width as large as the radius makes inner 0 and
    // fills the whole disc.
    const float inner = std::max(0.0f, radius - width);
    const Pixel packed = Pack(color);
    const int alpha = ToByte(color.a);
    const int py0 = std::max(FirstCovered(centre.y - radius), clips_.back().y);
    const int py1 = std::min(FirstCovered(centre.y + radius), clips_.back().yMax());
    for (int y = py0; y < py1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centre.y;
        const float outerHalf = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        const int ox0 = FirstCovered(centre.x - outerHalf), ox1 = FirstCovered(centre.x + outerHalf);
        // Rows above and below the hole take one span; the others are split around it. With radius
        // 10 and width 4, a row through the centre gets two spans, from 10 to 6 on each side.
        if (std::abs(dy) >= inner) {
            BlendSpan(y, ox0, ox1, packed, alpha);
            continue;
        }
        const float innerHalf = std::sqrt(inner * inner - dy * dy);
        const int ix0 = FirstCovered(centre.x - innerHalf), ix1 = FirstCovered(centre.x + innerHalf);
        BlendSpan(y, ox0, ix0, packed, alpha);
        BlendSpan(y, ix1, ox1, packed, alpha);
    }
}

// Scanlines across the polygon: each row's span runs between where its centre line meets the edges.
void Painter::FillConvex(std::span<const Vector2> corners, Color color) {
    if (corners.size() < 3) return;
    float top = corners[0].y, bottom = corners[0].y;
    for (const Vector2& p : corners) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const Pixel packed = Pack(color);
    const int alpha = ToByte(color.a);
    const int py0 = std::max(FirstCovered(top), clips_.back().y);
    const int py1 = std::min(FirstCovered(bottom), clips_.back().yMax());
    for (int y = py0; y < py1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        float left = 1e30f, right = -1e30f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
            // Skips edges that don't cross this row's centre line. Horizontal edges are skipped as
            // well, so the division below never has a zero divisor.
            if ((cy < a.y) == (cy < b.y)) continue;
            const float x = a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        // Fills everything between the outermost crossings, which is why the polygon has to be
        // convex: a notch would be filled over.
        if (left <= right) BlendSpan(y, FirstCovered(left), FirstCovered(right), packed, alpha);
    }
}

void Painter::Line(Vector2 from, Vector2 to, float width, Color color) {
    const Vector2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // A thin line keeps at least a pixel's width, so that it never vanishes between pixel centres.
    const float half = std::max(width, 1.0f) / 2;
    // Too short to have a direction to divide by, so the line becomes a square dot of its width.
    if (length < 1e-4f) {
        FillRect(from.x - half, from.y - half, from.x + half, from.y + half, color);
        return;
    }
    // The line's direction turned by a quarter and scaled to half the width. From (0, 0) to (10,
    // 0) at width 4 this is (0, 2), so the quad spans y from -2 to 2 and ends flat at both points.
    const Vector2 side(-along.y / length * half, along.x / length * half);
    const Vector2 quad[] = {from + side, to + side, to - side, from - side};
    FillConvex(quad, color);
}

void Painter::Polyline(std::span<const Vector2> points, float width, Color color) {
    // Starts at the second point, so a list of fewer than two draws nothing.
    for (std::size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i], width, color);
}

void Painter::BlendMask(int x, int y, const std::uint8_t* mask, int maskWidth, int maskHeight, Color color) {
    const PixelRect area = Intersect(clips_.back(), {x, y, maskWidth, maskHeight});
    const Pixel packed = Pack(color);
    const int alpha = ToByte(color.a);
    const int r = Red(packed), g = Green(packed), b = Blue(packed);
    for (int py = area.y; py < area.yMax(); ++py) {
        const std::uint8_t* source = mask + static_cast<std::size_t>(py - y) * maskWidth - x;
        Pixel* row = pixels_.data() + static_cast<std::size_t>(py) * width_;
        for (int px = area.x; px < area.xMax(); ++px) {
            // Mask coverage and colour alpha multiply: 200 at alpha 128 gives 100, rounded down.
            const int a = source[px] * alpha / 255;
            if (a == 0) continue;
            const Pixel under = row[px];
            const int keep = 255 - a;
            row[px] = 0xFF000000u | static_cast<Pixel>((r * a + Red(under) * keep + 127) / 255) << 16 |
                      static_cast<Pixel>((g * a + Green(under) * keep + 127) / 255) << 8 |
                      static_cast<Pixel>((b * a + Blue(under) * keep + 127) / 255);
        }
    }
}

}  // namespace engine::window
