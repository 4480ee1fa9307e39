#pragma once
// Plays clips directly, without a controller: one state per clip, cross-faded by weight. The
// engine advances it by scaled frame time times `speed` unless its graph is paused.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/ClipState.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {

enum class FadeMode {
    FixedSpeed,     // weight moves at 1 / duration per second, so a half-faded state takes half as long
    FixedDuration,  // every fade takes the duration
};

class ClipPlayer : public MonoBehaviour {
public:
    static constexpr float DefaultFadeDuration = 0.25f;

    ClipPlayer() = default;
    // A copy starts with no states of its own.
    ClipPlayer(const ClipPlayer& other) : MonoBehaviour(other), speed(other.speed) {}

    float speed = 1.0f;

    // Fades the clip's state in over `fadeDuration` and every other state out (0 switches at once).
    // A state that already plays goes on from its time; a stopped one starts from its time (0 unless
    // set). Clears the end calls of every state. nullptr, with a warning, for a null clip.
    std::shared_ptr<ClipState> Play(AnimationClipPtr clip, float fadeDuration = DefaultFadeDuration,
                                    FadeMode mode = FadeMode::FixedSpeed);
    // The clip's state, or nullptr when it was never played.
    std::shared_ptr<ClipState> GetState(const AnimationClipPtr& clip) const;
    // The clip's state plays and is not fading out.
    bool IsPlaying(const AnimationClipPtr& clip) const;
    bool IsPlaying() const;
    // Stops and rewinds every state, or one.
    void Stop();
    void Stop(const AnimationClipPtr& clip);

    // A paused graph holds every time and weight.
    void PauseGraph() { paused_ = true; }
    void UnpauseGraph() { paused_ = false; }
    bool isGraphPlaying() const { return !paused_; }

    // Advances by `deltaTime` seconds (before `speed`), then makes the due end calls.
    void Update(float deltaTime);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // The first states' playing flags, mirrored bit by bit so that a step passes over the stopped ones
    // without reading them; a state beyond the mask's width is always read.
    static constexpr std::size_t kMaskedStates = 32;
    void SetPlaying(std::size_t index, bool playing);
    void StopState(std::size_t index);

    // The first states also by plain pointer, beside the mask: a step reaches a playing state without
    // reading the array of owners.
    static constexpr std::size_t kNearStates = 4;

    // Next to the MonoBehaviour's own fields, so that a frame reads one cache line of the player.
    bool paused_ = false;
    std::uint32_t playingMask_ = 0;
    ClipState* near_[kNearStates] = {};
    std::vector<std::shared_ptr<ClipState>> states_;
};

}  // namespace engine
