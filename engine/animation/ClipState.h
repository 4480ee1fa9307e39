#pragma once
// A clip in a ClipPlayer: its time, speed and weight, and the call made when it reaches its end.
// Shared by pointer with the caller; a state whose player is gone stays readable and stopped.

#include <functional>

#include "engine/animation/AnimationClip.h"

namespace engine {

class ClipState {
    friend class ClipPlayer;

    // What a player's step reads of a state that is not fading. A player keeps its first states' paces
    // on its own frame line; a later state's, and that of a state whose player is gone, is its own.
    struct Pace {
        float time = 0.0f;
        float speed = 1.0f;
        int endsRaised = 0;
        // Its weight still moves toward its target weight.
        bool fading = false;
        const AnimationClip* clip = nullptr;

        // False only when this step cannot have finished a pass that PassesDone would count.
        bool MayHaveEndedPass() const;
        int PassesDone() const;
    };

    AnimationClipPtr clip_;
    Pace* pace_ = &ownPace_;
    bool playing_ = false;
    // Set by a step that finished a pass with an end call due, until the player makes the calls.
    bool endDue_ = false;
    float weight_ = 0.0f;
    float targetWeight_ = 0.0f;
    float fadeSpeed_ = 0.0f;  // weight per second
    Pace ownPace_;

public:
    explicit ClipState(AnimationClipPtr clip) : clip_(std::move(clip)) { ownPace_.clip = clip_.get(); }
    // The player may hold this state's pace: a copy would share it.
    ClipState(const ClipState&) = delete;
    ClipState& operator=(const ClipState&) = delete;

    // Seconds; keeps counting past the end.
    float time() const { return pace_->time; }
    void SetTime(float seconds) { pace_->time = seconds; }
    float speed() const { return pace_->speed; }
    void SetSpeed(float value) { pace_->speed = value; }
    // Called when playback reaches the clip's end: once for a clip that does not loop, at the end
    // of every pass for one that does. Every Play on the player clears the end calls of all its
    // states, so set it after the Play that it belongs to.
    std::function<void()> onEnd;

    const AnimationClipPtr& clip() const { return clip_; }
    float length() const { return clip_->length; }
    bool isLooping() const { return clip_->isLooping; }
    float normalizedTime() const { return clip_->length > 0.0f ? time() / clip_->length : 0.0f; }
    // Playing, including while it fades out.
    bool isPlaying() const { return playing_; }
    float weight() const { return weight_; }
    float targetWeight() const { return targetWeight_; }

private:
    // The fading flag of the pace from the weights, after either changed.
    void SetWeights(float weight, float target) {
        weight_ = weight;
        targetWeight_ = target;
        pace_->fading = weight_ != targetWeight_;
    }
};

}  // namespace engine
