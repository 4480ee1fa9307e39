#pragma once
// A clip in a ClipPlayer: its time, speed and weight, and the call made when it reaches its end.
// Shared by pointer with the caller; a state whose player is gone stays readable and stopped.

#include <functional>

#include "engine/animation/AnimationClip.h"

namespace engine {

// On a cache line of its own: a player's step reads it for every playing state.
class alignas(64) ClipState {
    // What a player's step reads comes first, so that it shares a cache line with time and speed.
    friend class ClipPlayer;
    AnimationClipPtr clip_;
    bool playing_ = false;
    float weight_ = 0.0f;
    float targetWeight_ = 0.0f;
    float fadeSpeed_ = 0.0f;  // weight per second
    int endsRaised_ = 0;
    // Set by a step that finished a pass with an end call due, until the player makes the calls.
    bool endDue_ = false;

public:
    explicit ClipState(AnimationClipPtr clip) : clip_(std::move(clip)) {}

    float time = 0.0f;  // seconds; keeps counting past the end
    float speed = 1.0f;
    // Called when playback reaches the clip's end: once for a clip that does not loop, at the end
    // of every pass for one that does. Every Play on the player clears the end calls of all its
    // states, so set it after the Play that it belongs to.
    std::function<void()> onEnd;

    const AnimationClipPtr& clip() const { return clip_; }
    float length() const { return clip_->length; }
    bool isLooping() const { return clip_->isLooping; }
    float normalizedTime() const { return clip_->length > 0.0f ? time / clip_->length : 0.0f; }
    // Playing, including while it fades out.
    bool isPlaying() const { return playing_; }
    float weight() const { return weight_; }
    float targetWeight() const { return targetWeight_; }

private:
    // False only when this step cannot have finished a pass that PassesDone would count.
    bool MayHaveEndedPass() const;
    int PassesDone() const;
};

}  // namespace engine
