/*
 * Point and overlap tests for rectangles; max edges are exclusive, so neighbours sharing just an
 * edge do not overlap.
 */
#include "engine/math/Rect.h"

namespace engine {

bool Rect::Contains(Vector2 point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

}  // namespace engine
