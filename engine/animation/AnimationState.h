#pragma once
// One clip of a legacy Animation player, with its own time. Game code may set the time and then
// sample the player to show the pose of that time.

#include <string>

#include "engine/animation/AnimationClip.h"

namespace engine {

class AnimationState {
public:
    AnimationState(std::string name, AnimationClipPtr clip) : name_(std::move(name)), clip_(std::move(clip)) {}

    float time = 0.0f;  // seconds; runs past the end of a looping clip
    float speed = 1.0f;

    const std::string& name() const { return name_; }
    const AnimationClipPtr& clip() const { return clip_; }
    float length() const { return clip_ ? clip_->length : 0.0f; }
    bool isLooping() const { return clip_ && clip_->isLooping; }
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    void SetNormalizedTime(float normalized) { time = normalized * length(); }
    // Playing (part of the player's output).
    bool enabled() const { return enabled_; }
    // Clip time of the pose last applied (by the player's update or Sample); -1 before the first.
    float sampledTime() const { return sampledTime_; }

private:
    friend class Animation;
    // The pose time: wrapped for a looping clip, held at the ends otherwise.
    float PoseTime() const;

    std::string name_;
    AnimationClipPtr clip_;
    bool enabled_ = false;
    float sampledTime_ = -1.0f;
};

}  // namespace engine
