#pragma once
// A clip as the logical animation layer sees it: a name, a length, whether it loops, and its events.
// Clips are assets shared by pointer; the players compare clips by identity.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"

namespace engine {

class AnimationClip {
public:
    explicit AnimationClip(std::string name, float length = 1.0f, bool isLooping = false, float frameRate = 60.0f);

    std::string name;
    float length;  // seconds
    bool isLooping;
    float frameRate;

    // Keeps the events ordered by time; events at the same time keep the order they were added in.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Appends the events that playback passes when it moves from `fromNormalized` to `toNormalized`
    // (state time in clip lengths; 2.5 is half-way through the third pass of a looping clip). The
    // range is half-open, so an event at 0 fires at the start and each event fires once per pass.
    // A clip that does not loop has a single pass. Nothing while playback stands still or runs back.
    void CollectEvents(float fromNormalized, float toNormalized, std::vector<AnimationEvent>& out) const;

private:
    std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
