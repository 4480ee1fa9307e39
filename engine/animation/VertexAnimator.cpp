/*
 * Keeps the animations in a vector and the current one as an index into it. Play picks the index
 * and restarts the clock, and Update advances that clock until it wraps or the animation ends.
 * AddAnimation replaces a same-named entry in place, so the index stays right.
 */
#include "engine/animation/VertexAnimator.h"

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/object/Time.h"

namespace engine {

VertexAnimator::VertexAnimator(std::vector<VertexAnimation> animations) {
    for (auto& animation : animations) AddAnimation(std::move(animation));
}

void VertexAnimator::AddAnimation(VertexAnimation animation) {
    for (auto& existing : animations_) {
        if (existing.name == animation.name) {
            existing = std::move(animation);
            return;
        }
    }
    animations_.push_back(std::move(animation));
}

const VertexAnimation* VertexAnimator::GetAnimation(std::string_view name) const {
    for (const auto& animation : animations_) {
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

bool VertexAnimator::Play(std::string_view name) {
    const VertexAnimation* found = GetAnimation(name);
    if (!found) {
        Debug::LogWarning("VertexAnimator '" + gameObject()->name + "': no animation '" + std::string(name) + "'");
        return false;
    }
    // The pointer came from this same vector, so subtracting its start gives the index, which
    // still holds after the vector reallocates.
    current_ = static_cast<int>(found - animations_.data());
    Restart();
    return true;
}

bool VertexAnimator::IsPlaying() const { return current_ >= 0 && !paused_ && !finished_; }

const VertexAnimation* VertexAnimator::currentAnimation() const {
    return current_ >= 0 ? &animations_[static_cast<std::size_t>(current_)] : nullptr;
}

void VertexAnimator::Restart() {
    time_ = 0.0f;
    paused_ = false;
    finished_ = false;
}

void VertexAnimator::Update(float deltaTime) {
    if (!IsPlaying()) return;
    const VertexAnimation& animation = animations_[static_cast<std::size_t>(current_)];
    time_ += deltaTime * speed;
    // A length of zero or less never waits here: a loop stays at 0, the others finish on their
    // first update.
    if (animation.length > 0.0f && time_ < animation.length) return;
    if (animation.loop) {
        // Keeps the overshoot, so loops do not drift: with length 1, a clock at 2.25 goes on from
        // 0.25.
        time_ = animation.length > 0.0f ? std::fmod(time_, animation.length) : 0.0f;
        return;
    }
    time_ = animation.length;
    // Set before the handlers run, so one that calls Play or Restart is not overwritten
    // afterwards.
    finished_ = true;
    // A copy: handlers may play another animation or add ones.
    const std::string finishedName = animation.name;
    onAnimationFinished.Invoke(finishedName);
}

void VertexAnimator::Update() { Update(Time::deltaTime()); }

}  // namespace engine
