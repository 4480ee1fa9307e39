#include "engine/animation/ClipPlayer.h"

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/object/Ref.h"
#include "engine/object/Time.h"

namespace engine {

int ClipState::PassesDone() const {
    if (!(clip_->length > 0.0f) || time < clip_->length) return 0;
    return clip_->isLooping ? static_cast<int>(std::floor(time / clip_->length)) : 1;
}

std::shared_ptr<ClipState> ClipPlayer::Play(AnimationClipPtr clip, float fadeDuration, FadeMode mode) {
    if (!clip) {
        Debug::LogWarning("ClipPlayer '" + gameObject()->name + "': Play without a clip");
        return nullptr;
    }
    std::shared_ptr<ClipState> target = GetState(clip);
    if (!target) target = states_.emplace_back(std::make_shared<ClipState>(std::move(clip)));
    for (const auto& state : states_) state->onEnd = nullptr;
    if (!target->playing_) {
        target->playing_ = true;
        // A time set while it was stopped does not count as a finished pass.
        target->endsRaised_ = target->PassesDone();
    }
    const bool instant = !(fadeDuration > 0.0f);
    for (const auto& state : states_) {
        const float goal = state == target ? 1.0f : 0.0f;
        state->targetWeight_ = goal;
        if (instant) {
            if (state == target) {
                state->weight_ = 1.0f;
            } else {
                StopState(*state);
            }
            continue;
        }
        state->fadeSpeed_ =
            mode == FadeMode::FixedSpeed ? 1.0f / fadeDuration : std::fabs(goal - state->weight_) / fadeDuration;
    }
    return target;
}

std::shared_ptr<ClipState> ClipPlayer::GetState(const AnimationClipPtr& clip) const {
    for (const auto& state : states_) {
        if (state->clip_ == clip) return state;
    }
    return nullptr;
}

bool ClipPlayer::IsPlaying(const AnimationClipPtr& clip) const {
    const auto state = GetState(clip);
    return state && state->playing_ && state->targetWeight_ > 0.0f;
}

bool ClipPlayer::IsPlaying() const {
    for (const auto& state : states_) {
        if (state->playing_ && state->targetWeight_ > 0.0f) return true;
    }
    return false;
}

void ClipPlayer::StopState(ClipState& state) {
    state.playing_ = false;
    state.weight_ = 0.0f;
    state.targetWeight_ = 0.0f;
    state.time = 0.0f;
    state.endsRaised_ = 0;
}

void ClipPlayer::Stop() {
    for (const auto& state : states_) StopState(*state);
}

void ClipPlayer::Stop(const AnimationClipPtr& clip) {
    if (auto state = GetState(clip)) StopState(*state);
}

void ClipPlayer::Update(float deltaTime) {
    if (paused_) return;
    const float delta = deltaTime * speed;
    std::vector<std::shared_ptr<ClipState>> ended;
    for (const auto& state : states_) {
        if (!state->playing_) continue;
        if (state->weight_ != state->targetWeight_) {
            state->weight_ =
                Mathf::MoveTowards(state->weight_, state->targetWeight_, state->fadeSpeed_ * std::fabs(delta));
            if (state->weight_ <= 0.0f && state->targetWeight_ <= 0.0f) {
                StopState(*state);
                continue;
            }
        }
        state->time += delta * state->speed;
        const int passes = state->PassesDone();
        if (passes > state->endsRaised_) {
            state->endsRaised_ = passes;
            if (state->onEnd) ended.push_back(state);
        }
    }
    if (ended.empty()) return;
    const Ref<ClipPlayer> self(this);
    for (const auto& state : ended) {
        if (!self) return;
        // An earlier end call may have played something else, which clears this one.
        if (!state->onEnd) continue;
        const std::function<void()> call = state->onEnd;
        try {
            call();
        } catch (...) {
            Debug::LogCurrentException();
        }
    }
}

void ClipPlayer::Update() { Update(Time::deltaTime()); }

void ClipPlayer::OnDestroy() {
    // Callers may still hold states; they read as stopped from now on.
    Stop();
    for (const auto& state : states_) state->onEnd = nullptr;
}

}  // namespace engine
