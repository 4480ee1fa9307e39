/*
 * Plays a list of tween steps as one routine. Building a sequence only files steps; playing copies
 * or moves the list into a coroutine, which cuts it into groups, an appended step with the joined
 * ones after it, and runs the groups one after another. Within a group each tween takes its start
 * value as the group begins, is written each frame by its own duration, and gets its exact end
 * value once. Lists of ended sequences go back to a store that later ones draw their room from.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/base/ThreadScratch.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "engine/routine/Waits.h"

namespace engine {
namespace {

// Most sequences are a move or two and a callback.
constexpr std::size_t kUsualSteps = 4;
// Step lists of ended sequences kept for the next ones to fill.
constexpr std::size_t kKeptStepLists = 64;

// Falls to 1 and bounces back three times, each bounce lower.
float OutBounce(float t) {
    // Four parabolas that meet at 1: past the first, t is shifted to the low point of its bounce
    // and the added constant is the height there. At t = 0.5 the second applies: 0.5 - 1.5 / 2.75
    // is about -0.045, and n times its square plus 0.75 gives about 0.766.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The input is held to 0..1 but the result is not: the back eases leave that range, so callers
    // must interpolate unclamped.
    t = std::clamp(t, 0.0f, 1.0f);
    // The overshoot of the back eases: about 10 % past the end.
    constexpr float back = 1.70158f;
    switch (ease) {
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (back + 1.0f) * u * u * u + back * u * u;
        }
        case Ease::InBack: return (back + 1.0f) * t * t * t - back * t * t;
        // The formula alone reaches only 1 - 2^-10, about 0.999, at t = 1.
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InSine: return 1.0f - std::cos(0.5f * std::numbers::pi_v<float> * t);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * t));
        case Ease::OutBounce: return OutBounce(t);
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
    // Clears this copy of the handle only. No end value is written for the tween that was stopped.
    routine_ = {};
}

struct Sequence::StepStore {
    std::array<std::vector<Step>, kKeptStepLists> lists;
    std::size_t count = 0;
};

Sequence::StepStore* Sequence::KeptSteps() { return ThreadScratch<StepStore, StepStore>::Get(); }

void Sequence::KeepRoom(std::size_t sequences) {
    StepStore* kept = KeptSteps();
    if (!kept) return;
    sequences = std::min(sequences, kKeptStepLists);
    // Tops the store up to the number asked for: with 10 lists kept, asking for 20 adds 10 and
    // asking for 5 adds none.
    for (; kept->count < sequences; ++kept->count) kept->lists[kept->count].reserve(kUsualSteps);
}

Sequence& Sequence::Add(Step step, bool joined) {
    // The first step has nothing to run beside.
    step.joined = joined && !steps_.empty();
    // The room of an ended sequence's steps, or room for a usual sequence's at once, rather than
    // growing step by step.
    if (steps_.capacity() == 0) {
        StepStore* kept = KeptSteps();
        if (kept && kept->count > 0) {
            steps_ = std::move(kept->lists[--kept->count]);
        } else {
            steps_.reserve(kUsualSteps);
        }
    }
    steps_.push_back(std::move(step));
    return *this;
}

namespace {

template <class Step>
Step Tweened(typename Step::Kind kind, Transform* target, Vector3 end, float duration, Ease ease) {
    // The start value is left unset, since Begin reads it from the target when the step's turn
    // comes, after earlier steps have moved it.
    Step step;
    step.kind = kind;
    step.target = Ref<Transform>(target);
    step.end = end;
    step.duration = duration;
    step.ease = ease;
    return step;
}

}  // namespace

Sequence& Sequence::AppendScale(Transform* target, Vector3 endScale, float duration, Ease ease) {
    return Add(Tweened<Step>(Step::Kind::Scale, target, endScale, duration, ease), false);
}

Sequence& Sequence::JoinScale(Transform* target, Vector3 endScale, float duration, Ease ease) {
    return Add(Tweened<Step>(Step::Kind::Scale, target, endScale, duration, ease), true);
}

Sequence& Sequence::AppendLocalMove(Transform* target, Vector3 endPosition, float duration, Ease ease) {
    return Add(Tweened<Step>(Step::Kind::Move, target, endPosition, duration, ease), false);
}

Sequence& Sequence::JoinLocalMove(Transform* target, Vector3 endPosition, float duration, Ease ease) {
    return Add(Tweened<Step>(Step::Kind::Move, target, endPosition, duration, ease), true);
}

Sequence& Sequence::AppendMove(Transform* target, Vector3 endPosition, float duration, Ease ease) {
    return Add(Tweened<Step>(Step::Kind::WorldMove, target, endPosition, duration, ease), false);
}

Sequence& Sequence::AppendFloat(float from, float to, float duration, std::function<void(float)> setter, Ease ease) {
    Step step;
    step.kind = Step::Kind::Float;
    step.fromValue = from;
    step.toValue = to;
    step.duration = duration;
    step.ease = ease;
    step.setter = std::move(setter);
    return Add(std::move(step), false);
}

Sequence& Sequence::JoinFloat(float from, float to, float duration, std::function<void(float)> setter, Ease ease) {
    AppendFloat(from, to, duration, std::move(setter), ease);
    // Add was told to append, so the joined mark is set here by the same rule: a first step stays
    // unjoined.
    steps_.back().joined = steps_.size() > 1;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Step step;
    step.kind = Step::Kind::Interval;
    step.duration = seconds;
    return Add(std::move(step), false);
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Step step;
    step.kind = Step::Kind::Callback;
    step.callback = std::move(callback);
    return Add(std::move(step), false);
}

// Copies the steps, so this sequence can be played again or added to.
TweenHandle Sequence::Play() const& {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return {};
    return TweenHandle(runtime->routines().Start(Run(steps_, Settings{ignoreTimeScale_, loops_, linked_, link_})));
}

TweenHandle Sequence::Play() && {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return {};
    return TweenHandle(
        runtime->routines().Start(Run(std::move(steps_), Settings{ignoreTimeScale_, loops_, linked_, std::move(link_)})));
}

namespace {

template <class Step>
bool Timed(const Step& step) {
    // Zero, negative, infinite and NaN durations all count as instant; an infinite one would
    // otherwise keep its group running for ever.
    return std::isfinite(step.duration) && step.duration > 0.0f;
}

// Where a step starts: moves and scales from where their target stands now.
template <class Step>
void Begin(Step& step) {
    Transform* target = step.target.Get();
    if (step.kind == Step::Kind::Scale && target) step.from = target->localScale();
    if (step.kind == Step::Kind::Move && target) step.from = target->localPosition();
    if (step.kind == Step::Kind::WorldMove && target) step.from = target->position();
    if (step.kind == Step::Kind::Float && step.setter) step.setter(step.fromValue);
    // A callback runs as its group begins, and Write and Finish pass it over, so it is called once
    // a pass.
    if (step.kind == Step::Kind::Callback && step.callback) step.callback();
}

template <class Step>
void Write(Step& step, float fraction) {
    const float t = EaseValue(step.ease, fraction);
    Transform* target = step.target.Get();
    if (step.kind == Step::Kind::Scale && target) target->SetLocalScale(Vector3::LerpUnclamped(step.from, step.end, t));
    if (step.kind == Step::Kind::Move && target) target->SetLocalPosition(Vector3::LerpUnclamped(step.from, step.end, t));
    if (step.kind == Step::Kind::WorldMove && target) target->SetPosition(Vector3::LerpUnclamped(step.from, step.end, t));
    if (step.kind == Step::Kind::Float && step.setter)
        step.setter(step.fromValue + (step.toValue - step.fromValue) * t);
}

// The end value, exactly.
template <class Step>
void Finish(Step& step) {
    Transform* target = step.target.Get();
    if (step.kind == Step::Kind::Scale && target) target->SetLocalScale(step.end);
    if (step.kind == Step::Kind::Move && target) target->SetLocalPosition(step.end);
    if (step.kind == Step::Kind::WorldMove && target) target->SetPosition(step.end);
    if (step.kind == Step::Kind::Float && step.setter) step.setter(step.toValue);
}

}  // namespace

Routine Sequence::Run(std::vector<Step> steps, Settings settings) {
    // However the sequence ends (done, killed, or its link gone), its steps go with its frame, as
    // before, and their room is kept for a later sequence.
    struct Keep {
        // Refers to the coroutine's own parameter, which outlives this local, so the list is still
        // there when the destructor runs, even if the frame is destroyed at a wait.
        std::vector<Step>& steps;
        ~Keep() {
            // Destroys the setters and callbacks with what they captured, but keeps the capacity.
            steps.clear();
            StepStore* kept = KeptSteps();
            if (!kept || steps.capacity() == 0 || kept->count == kKeptStepLists) return;
            kept->lists[kept->count++] = std::move(steps);
        }
    } keep{steps};
    auto linkGone = [&settings] { return settings.linked && !settings.link.Get(); };
    // 0 loops plays once and a negative count plays without end.
    const int passes = settings.loops == 0 ? 1 : settings.loops;
    // An endless sequence never counts its passes, so no counter runs out.
    for (int pass = 0; passes < 0 || pass < passes; pass += passes < 0 ? 0 : 1) {
        if (linkGone()) co_return;
        bool waited = false;
        for (std::size_t first = 0; first < steps.size();) {
            // An appended step followed by one joined and one appended makes the groups [0, 2) and
            // [2, 3).
            std::size_t end = first + 1;
            while (end < steps.size() && steps[end].joined) ++end;
            float longest = 0.0f;
            for (std::size_t i = first; i < end; ++i) {
                Begin(steps[i]);
                if (Timed(steps[i])) longest = std::max(longest, steps[i].duration);
            }
            // Each group counts from zero: time beyond the end of the last one is dropped, and the
            // next group's first timed write comes a frame later.
            float elapsed = 0.0f;
            while (elapsed < longest) {
                co_await WaitForNextFrame();
                waited = true;
                if (linkGone()) co_return;
                const float before = elapsed;
                elapsed += settings.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
                for (std::size_t i = first; i < end; ++i) {
                    Step& step = steps[i];
                    // Skips steps that had ended by the last frame, so Finish runs once for each
                    // timed step. With duration 0.5 and elapsed going from 0.4 to 0.6 the step
                    // finishes now; on the next frame before is 0.6 and it is passed over.
                    if (!Timed(step) || before >= step.duration) continue;
                    if (elapsed < step.duration) Write(step, elapsed / step.duration);
                    else Finish(step);
                }
            }
            for (std::size_t i = first; i < end; ++i) {
                // Instant steps get their end value once the timed ones beside them are done; a
                // group of instant steps alone gets here without a wait.
                if (!Timed(steps[i])) Finish(steps[i]);
            }
            first = end;
        }
        // A pass of instant steps waits a frame before the next, so endless loops never hold a frame.
        if (!waited && (passes < 0 || pass + 1 < passes)) {
            // Three passes of callbacks alone wait twice, as none follows the last. An endless
            // sequence with no steps also comes through here each frame rather than spinning.
            co_await WaitForNextFrame();
            if (linkGone()) co_return;
        }
    }
}

}  // namespace engine
