#pragma once
// A baked vertex animator: named animations of a fixed length, one playing at a time. The engine
// advances it by scaled frame time times `speed`. An animation that does not loop holds its last
// frame at the end, stops playing and raises onAnimationFinished with its name.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/CallbackList.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {

struct VertexAnimation {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
};

class VertexAnimator : public MonoBehaviour {
public:
    VertexAnimator() = default;
    explicit VertexAnimator(std::vector<VertexAnimation> animations);

    float speed = 1.0f;

    // Replaces an animation of the same name.
    void AddAnimation(VertexAnimation animation);
    // Valid until the next AddAnimation.
    const VertexAnimation* GetAnimation(std::string_view name) const;

    // Starts the animation from its beginning, unpaused; false, with a warning, for an unknown name.
    bool Play(std::string_view name);
    // An animation is current, not paused and not finished.
    bool IsPlaying() const;
    // The current animation (valid until the next AddAnimation), or nullptr before the first Play.
    const VertexAnimation* currentAnimation() const;
    float currentTime() const { return time_; }
    void Pause() { paused_ = true; }
    bool isPaused() const { return paused_; }
    // Starts the current animation over from its beginning, unpaused.
    void Restart();

    // Advances by `deltaTime` seconds (before `speed`).
    void Update(float deltaTime);

    CallbackList<const std::string&> onAnimationFinished;

protected:
    void Update() override;

private:
    std::vector<VertexAnimation> animations_;
    int current_ = -1;
    float time_ = 0.0f;
    bool paused_ = false;
    bool finished_ = false;
};

}  // namespace engine
