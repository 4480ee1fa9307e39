#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "engine/routine/Waits.h"

namespace engine {

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::Linear: break;
    }
    return t;
}

bool TweenHandle::IsActive() const {
    Runtime* runtime = Runtime::Current();
    return routine_ && runtime && runtime->routines().IsRunning(routine_);
}

void TweenHandle::Kill() {
    if (Runtime* runtime = Runtime::Current(); runtime && routine_) runtime->routines().Stop(routine_);
    routine_ = {};
}

Sequence& Sequence::AppendScale(Transform* target, Vector3 endScale, float duration, Ease ease) {
    Step step;
    step.kind = Step::Kind::Scale;
    step.target = Ref<Transform>(target);
    step.endScale = endScale;
    step.duration = duration;
    step.ease = ease;
    steps_.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Step step;
    step.kind = Step::Kind::Interval;
    step.duration = seconds;
    steps_.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Step step;
    step.kind = Step::Kind::Callback;
    step.callback = std::move(callback);
    steps_.push_back(std::move(step));
    return *this;
}

TweenHandle Sequence::Play() const {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return {};
    return TweenHandle(runtime->routines().Start(Run(steps_, ignoreTimeScale_)));
}

Routine Sequence::Run(std::vector<Step> steps, bool ignoreTimeScale) {
    for (Step& step : steps) {
        if (step.kind == Step::Kind::Callback) {
            if (step.callback) step.callback();
            continue;
        }
        // Not finite or not positive: the step is over at once.
        const bool timed = std::isfinite(step.duration) && step.duration > 0.0f;
        Vector3 from;
        if (Transform* target = step.target.Get()) from = target->localScale();
        float elapsed = 0.0f;
        while (timed && elapsed < step.duration) {
            co_await WaitForNextFrame();
            elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
            if (step.kind != Step::Kind::Scale) continue;
            if (Transform* target = step.target.Get()) {
                const float t = EaseValue(step.ease, elapsed / step.duration);
                target->SetLocalScale(Vector3::LerpUnclamped(from, step.endScale, t));
            }
        }
        if (step.kind == Step::Kind::Scale) {
            if (Transform* target = step.target.Get()) target->SetLocalScale(step.endScale);
        }
    }
}

}  // namespace engine
