/*
 * Carries a transform along a spline, pass after pass, in a routine that keeps its own clock and
 * pass count. The path, the callback and the killed flag sit in one state shared by the routine
 * and the copies of the handle, which is how a running move sees a new path or callback. Each
 * position is worked out afresh from the path, so a swapped path shows at the next write.
 */
#include "engine/tween/PathMove.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/object/Ref.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "engine/routine/Waits.h"

namespace engine {

Vector3 CatmullRomPath::Evaluate(float t) const {
    const size_t count = controls_.size();
    if (count < 3) return count ? controls_.front() : Vector3{};
    const size_t segments = count - 3;
    if (segments == 0) return controls_[1];
    // Five controls draw two segments: t = 0.75 gives along 1.5, so index 1 and f 0.5, midway
    // through the segment from controls_[2] to controls_[3]. At t = 1 along is 2, and the cap to
    // index 1 with f = 1 keeps p3 within the list.
    const float along = std::clamp(std::isfinite(t) ? t : 0.0f, 0.0f, 1.0f) * static_cast<float>(segments);
    const size_t index = std::min(static_cast<size_t>(along), segments - 1);
    const float f = along - static_cast<float>(index);
    const Vector3& p0 = controls_[index];
    const Vector3& p1 = controls_[index + 1];
    const Vector3& p2 = controls_[index + 2];
    const Vector3& p3 = controls_[index + 3];
    const float f2 = f * f;
    const float f3 = f2 * f;
    return (p1 * 2.0f + (p2 - p0) * f + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * f2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * f3) *
           0.5f;
}

void PathMove::Kill() {
    // Stopping a routine that is running takes effect only at its next wait, so the flag is what
    // ends a kill from inside the callback before another pass is counted.
    if (state_) state_->killed = true;
    tween_.Kill();
}

void PathMove::SetPath(CatmullRomPath path) {
    if (state_ && path.IsDrawable()) state_->path = std::move(path);
}

void PathMove::OnLegComplete(std::function<void()> callback) {
    if (state_) state_->onLegComplete = std::move(callback);
}

namespace {

Vector3 PointOfPass(const CatmullRomPath& path, int pass, float fraction, bool pingPong) {
    return path.Evaluate(pingPong && pass % 2 == 1 ? 1.0f - fraction : fraction);
}

Routine RunPath(Ref<Transform> target, std::shared_ptr<detail::PathMoveState> state, PathMoveOptions options) {
    if (!target.Get()) co_return;
    target.Get()->SetPosition(state->path.Evaluate(0.0f));
    int pass = 0;
    float elapsed = 0.0f;
    while (true) {
        co_await WaitForNextFrame();
        if (state->killed || !target.Get()) co_return;
        elapsed += options.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        // A long frame may finish several passes; each gets its callback, in order.
        while (elapsed >= options.legSeconds) {
            // With 1-second passes and 2.5 seconds gathered, two passes end here and 0.5 carries
            // into the third.
            elapsed -= options.legSeconds;
            if (Transform* transform = target.Get()) {
                transform->SetPosition(PointOfPass(state->path, pass, 1.0f, options.pingPong));
            }
            ++pass;
            const bool last = options.legs > 0 && pass >= options.legs;
            // A copy: the callback may install its successor.
            if (std::function<void()> callback = state->onLegComplete) callback();
            if (last || state->killed || !target.Get()) co_return;
        }
        target.Get()->SetPosition(PointOfPass(state->path, pass, elapsed / options.legSeconds, options.pingPong));
    }
}

}  // namespace

PathMove MoveAlongPath(Transform* target, CatmullRomPath path, PathMoveOptions options) {
    Runtime* runtime = Runtime::Current();
    if (!runtime || !target || !path.IsDrawable() || !std::isfinite(options.legSeconds) ||
        options.legSeconds <= 0.0f) {
        return {};
    }
    PathMove move;
    move.state_ = std::make_shared<detail::PathMoveState>();
    move.state_->path = std::move(path);
    move.tween_ = TweenHandle(
        runtime->routines().Start(RunPath(Ref<Transform>(target), move.state_, options), options.hostId));
    return move;
}

}  // namespace engine
