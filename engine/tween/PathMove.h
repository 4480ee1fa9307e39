#pragma once
// Moves along a Catmull-Rom spline. The path is drawn through its control points from the second to
// the last but one; the first and last only shape the ends, so a caller repeats its end points there.
// A running move can be handed a new path and keeps its place along it. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "engine/tween/Sequence.h"

namespace engine {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    explicit CatmullRomPath(std::vector<Vector3> controls) : controls_(std::move(controls)) {}

    // The point at fraction t (clamped to [0, 1]) of the drawn curve; each segment takes an equal
    // share. One drawn point gives that point; fewer than three controls give the first or zero.
    Vector3 Evaluate(float t) const;
    // At least one drawn point.
    bool IsDrawable() const { return controls_.size() >= 3; }
    const std::vector<Vector3>& controls() const { return controls_; }

private:
    std::vector<Vector3> controls_;
};

struct PathMoveOptions {
    // Seconds each pass along the path takes.
    float legSeconds = 1.0f;
    // Passes before the move ends; 0 or less runs for ever.
    int legs = 1;
    // Every second pass runs back from the end; otherwise each pass starts again at the start.
    bool pingPong = true;
    bool ignoreTimeScale = false;
    // Ties the move to its owner's routines (stopped with it); 0 for none.
    int hostId = 0;
};

namespace detail {
struct PathMoveState {
    CatmullRomPath path;
    std::function<void()> onLegComplete;
    bool killed = false;
};
}  // namespace detail

// Names a running path move; copies name the same one. Harmless once it has ended.
class PathMove {
public:
    PathMove() = default;

    bool IsActive() const { return tween_.IsActive(); }
    // Ends the move where it stands: no further pass, no callback.
    void Kill();
    // Later passes and positions follow this path, at the same fraction of the pass.
    void SetPath(CatmullRomPath path);
    // Called after each finished pass, the last included; may replace itself, switch the path or kill.
    void OnLegComplete(std::function<void()> callback);

private:
    friend PathMove MoveAlongPath(Transform*, CatmullRomPath, PathMoveOptions);
    std::shared_ptr<detail::PathMoveState> state_;
    TweenHandle tween_;
};

// Starts at the path's start. No move (an empty handle) without a runtime or target, for a path with
// no drawn point, or for a pass of 0 seconds or less or not finite.
PathMove MoveAlongPath(Transform* target, CatmullRomPath path, PathMoveOptions options);

}  // namespace engine
