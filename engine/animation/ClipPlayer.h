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

// On lines of its own: a frame reads one line of the player while its playing states are among the
// first ones and none of them fades.
class alignas(64) ClipPlayer final : public MonoBehaviour {
public:
    static constexpr float DefaultFadeDuration = 0.25f;

    ClipPlayer();
    // A copy starts with no states of its own.
    ClipPlayer(const ClipPlayer& other) : MonoBehaviour(other), speed(other.speed) {}
    ClipPlayer& operator=(const ClipPlayer&) = delete;
    ~ClipPlayer() override;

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
    // without reading them; the mask's top bit says that there are states beyond them, which are always
    // read.
    static constexpr std::size_t kMaskedStates = 31;
    static constexpr std::uint32_t kMoreStates = std::uint32_t{1} << kMaskedStates;
    void SetPlaying(std::size_t index, bool playing);
    void StopState(std::size_t index);
    // Advances one state; true when it finished a pass whose end call is due.
    bool Step(ClipState::Pace& pace, std::size_t index, float delta);
    void Advance(float deltaTime);
    // Moves a fading state's weight; false when that stopped it.
    bool Fade(std::size_t index, float delta);
    // Makes the end calls the last step marked due.
    void RaiseEnds();
    static void DirectUpdate(MonoBehaviour& script);

    // The first states keep their paces here, beside the mask.
    static constexpr std::size_t kNearStates = 2;

    // What a frame reads, on a line of its own: the flags, `speed` and the near states' paces.
    alignas(64) bool paused_ = false;

public:
    float speed = 1.0f;

private:
    std::uint32_t playingMask_ = 0;
    ClipState::Pace near_[kNearStates];
    std::vector<std::shared_ptr<ClipState>> states_;
};

}  // namespace engine
