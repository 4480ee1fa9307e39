#pragma once
// A picture in memory that the window back end draws into: 32-bit pixels, row 0 at the top, plain
// shapes blended by their colour's alpha, clipped to a stack of rectangles. Coordinates are pixels
// from the top-left; a pixel is covered when its centre lies inside the shape.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::window {

// A pixel as stored: 0xAARRGGBB.
using Pixel = std::uint32_t;

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    bool Contains(int px, int py) const { return px >= x && px < xMax() && py >= y && py < yMax(); }
};

class Painter {
public:
    Painter(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Changes the size; the picture is cleared.
    void Resize(int width, int height);
    std::span<const Pixel> pixels() const { return pixels_; }
    Pixel PixelAt(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    void SetPixel(int x, int y, Pixel p) { pixels_[static_cast<std::size_t>(y) * width_ + x] = p | 0xFF000000u; }
    // Components of a stored pixel, 0 to 255.
    static int Red(Pixel p) { return (p >> 16) & 0xFF; }
    static int Green(Pixel p) { return (p >> 8) & 0xFF; }
    static int Blue(Pixel p) { return p & 0xFF; }
    static Pixel Pack(Color color);

    void Clear(Color color);

    // Rectangles narrow the drawable area until popped; each one is cut by the one below it.
    void PushClip(PixelRect rect);
    void PopClip();
    PixelRect clip() const { return clips_.back(); }

    // Float rectangles in pixels, top-left origin.
    void FillRect(float x0, float y0, float x1, float y1, Color color);
    void StrokeRect(float x0, float y0, float x1, float y1, float width, Color color);
    void FillCircle(Vector2 centre, float radius, Color color);
    void StrokeCircle(Vector2 centre, float radius, float width, Color color);
    // A convex polygon, its corners in either turning order.
    void FillConvex(std::span<const Vector2> corners, Color color);
    void Line(Vector2 from, Vector2 to, float width, Color color);
    void Polyline(std::span<const Vector2> points, float width, Color color);
    // An alpha mask (one byte a pixel, `maskWidth` wide) laid at (x, y) in the colour.
    void BlendMask(int x, int y, const std::uint8_t* mask, int maskWidth, int maskHeight, Color color);

private:
    void BlendSpan(int y, int x0, int x1, Pixel colour, int alpha);

    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
    std::vector<PixelRect> clips_;
};

}  // namespace engine::window
