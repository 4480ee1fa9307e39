#pragma once
// A line through a list of points, with widths and colours from its start to its end.

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white;
    Color endColor = Color::white;
    // Points in world space, or in the object's own space when false.
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point to the first

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with zero points or drops points from the end; a negative count empties the line.
    void SetPositionCount(int count);
    // Outside the line: an error and nothing changed (or the zero vector read).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    // Replaces every point (the count follows).
    void SetPositions(std::span<const Vector3> positions) { positions_.assign(positions.begin(), positions.end()); }
    const std::vector<Vector3>& GetPositions() const { return positions_; }

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
