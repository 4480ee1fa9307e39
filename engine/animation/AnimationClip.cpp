#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A tiny clip in a long frame would otherwise loop without end.
constexpr int kMaxPassesPerStep = 1000;

}  // namespace

AnimationClip::AnimationClip(std::string clipName, float clipLength, bool looping, float rate)
    : name(std::move(clipName)), length(clipLength), isLooping(looping), frameRate(rate) {}

void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float time, const AnimationEvent& other) { return time < other.time; });
    events_.insert(at, std::move(event));
}

void AnimationClip::CollectEvents(float fromNormalized, float toNormalized, std::vector<AnimationEvent>& out) const {
    if (events_.empty() || !(length > 0.0f) || !(toNormalized > fromNormalized)) return;
    const double from = fromNormalized;
    const double to = toNormalized;
    int firstPass = 0;
    int lastPass = 0;
    if (isLooping) {
        // One pass back: an event at the clip's very end sits on the next pass's start.
        firstPass = std::max(static_cast<int>(std::floor(from)) - 1, 0);
        lastPass = std::min(static_cast<int>(std::floor(std::max(to, 0.0))), firstPass + kMaxPassesPerStep);
    }
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEvent& event : events_) {
            const double at = pass + static_cast<double>(event.time) / length;
            if (at >= from && at < to) out.push_back(event);
        }
    }
}

}  // namespace engine
