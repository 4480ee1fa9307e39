#pragma once
// A ribbon left behind a moving object; its points older than `time` seconds fade away.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
public:
    float time = 5.0f;     // seconds a point of the trail lives
    bool emitting = true;  // whether movement adds points

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // The point at `index`; the zero vector (with an error) outside the trail.
    Vector3 GetPosition(int index) const;
    void AddPosition(Vector3 position) { positions_.push_back(position); }
    // Drops every point, so a reused object does not draw a streak from where it was.
    void Clear() { positions_.clear(); }

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
