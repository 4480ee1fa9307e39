#include "engine/animation/ClipPlayer.h"

#include <bit>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/object/Ref.h"
#include "engine/object/Time.h"

namespace engine {

bool ClipState::Pace::MayHaveEndedPass() const {
    // Cheap tests that rule out a finished pass before PassesDone's division: within the first pass,
    // a clip that does not loop and has ended once, or a looping one short of its next pass end by a
    // margin far wider than the rounding of the products and of PassesDone's quotient.
    constexpr float kBelowEnd = 1.0f - 1e-5f;
    const float length = clip->length;
    if (time < length) return false;
    if (!clip->isLooping) return endsRaised < 1;
    return !(time < static_cast<float>(endsRaised + 1) * length * kBelowEnd);
}

int ClipState::Pace::PassesDone() const {
    if (!(clip->length > 0.0f) || time < clip->length) return 0;
    return clip->isLooping ? static_cast<int>(std::floor(time / clip->length)) : 1;
}

ClipPlayer::ClipPlayer() {
    // The hot fields' place, from the base the runtime holds.
    static const std::uint16_t hot = static_cast<std::uint16_t>(
        reinterpret_cast<const char*>(&paused_) - reinterpret_cast<const char*>(static_cast<MonoBehaviour*>(this)));
    UseDirectCalls<ClipPlayer>({.update = &ClipPlayer::DirectUpdate, .hot = hot});
}

ClipPlayer::~ClipPlayer() {
    // States held elsewhere keep their paces from here on.
    for (const auto& state : states_) {
        if (state->pace_ == &state->ownPace_) continue;
        state->ownPace_ = *state->pace_;
        state->pace_ = &state->ownPace_;
    }
}

std::shared_ptr<ClipState> ClipPlayer::Play(AnimationClipPtr clip, float fadeDuration, FadeMode mode) {
    if (!clip) {
        Debug::LogWarning("ClipPlayer '" + gameObject()->name + "': Play without a clip");
        return nullptr;
    }
    std::size_t targetIndex = 0;
    while (targetIndex < states_.size() && states_[targetIndex]->clip_ != clip) ++targetIndex;
    if (targetIndex == states_.size()) {
        auto made = std::make_shared<ClipState>(std::move(clip));
        if (targetIndex < kNearStates) {
            near_[targetIndex] = made->ownPace_;
            made->pace_ = &near_[targetIndex];
        }
        states_.push_back(std::move(made));
        if (targetIndex >= kMaskedStates) playingMask_ |= kMoreStates;
    }
    const std::shared_ptr<ClipState> target = states_[targetIndex];
    for (const auto& state : states_) state->onEnd = nullptr;
    if (!target->playing_) {
        SetPlaying(targetIndex, true);
        // A time set while it was stopped does not count as a finished pass.
        target->pace_->endsRaised = target->pace_->PassesDone();
    }
    const bool instant = !(fadeDuration > 0.0f);
    for (std::size_t i = 0; i < states_.size(); ++i) {
        ClipState& state = *states_[i];
        const float goal = i == targetIndex ? 1.0f : 0.0f;
        state.SetWeights(state.weight_, goal);
        if (instant) {
            if (i == targetIndex) {
                state.SetWeights(1.0f, goal);
            } else {
                StopState(i);
            }
            continue;
        }
        state.fadeSpeed_ =
            mode == FadeMode::FixedSpeed ? 1.0f / fadeDuration : std::fabs(goal - state.weight_) / fadeDuration;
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
    // GetState's search, without a copy of the state's owner.
    for (const auto& state : states_) {
        if (state->clip_ == clip) return state->playing_ && state->targetWeight_ > 0.0f;
    }
    return false;
}

bool ClipPlayer::IsPlaying() const {
    for (const auto& state : states_) {
        if (state->playing_ && state->targetWeight_ > 0.0f) return true;
    }
    return false;
}

void ClipPlayer::SetPlaying(std::size_t index, bool playing) {
    states_[index]->playing_ = playing;
    if (index >= kMaskedStates) return;
    const std::uint32_t bit = std::uint32_t{1} << index;
    playingMask_ = playing ? playingMask_ | bit : playingMask_ & ~bit;
}

void ClipPlayer::StopState(std::size_t index) {
    SetPlaying(index, false);
    ClipState& state = *states_[index];
    state.SetWeights(0.0f, 0.0f);
    state.pace_->time = 0.0f;
    state.pace_->endsRaised = 0;
}

void ClipPlayer::Stop() {
    for (std::size_t i = 0; i < states_.size(); ++i) StopState(i);
}

void ClipPlayer::Stop(const AnimationClipPtr& clip) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i]->clip_ == clip) {
            StopState(i);
            return;
        }
    }
}

[[gnu::noinline]] bool ClipPlayer::Fade(std::size_t index, float delta) {
    ClipState& state = *states_[index];
    state.SetWeights(Mathf::MoveTowards(state.weight_, state.targetWeight_, state.fadeSpeed_ * std::fabs(delta)),
                     state.targetWeight_);
    if (state.weight_ <= 0.0f && state.targetWeight_ <= 0.0f) {
        StopState(index);
        return false;
    }
    return true;
}

[[gnu::always_inline]] inline bool ClipPlayer::Step(ClipState::Pace& pace, std::size_t index, float delta) {
    if (pace.fading && !Fade(index, delta)) return false;
    pace.time += delta * pace.speed;
    if (!pace.MayHaveEndedPass()) return false;
    const int passes = pace.PassesDone();
    if (passes <= pace.endsRaised) return false;
    pace.endsRaised = passes;
    ClipState& state = *states_[index];
    if (!state.onEnd) return false;
    state.endDue_ = true;
    return true;
}

void ClipPlayer::Update(float deltaTime) { Advance(deltaTime); }

[[gnu::always_inline]] inline void ClipPlayer::Advance(float deltaTime) {
    if (paused_) return;
    const float delta = deltaTime * speed;
    bool due = false;
    // In index order: the playing masked states (a step stops only its own), then all the others.
    for (std::uint32_t bits = playingMask_ & ~kMoreStates; bits != 0; bits &= bits - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(bits));
        due |= Step(i < kNearStates ? near_[i] : *states_[i]->pace_, i, delta);
    }
    if (playingMask_ & kMoreStates) {
        for (std::size_t i = kMaskedStates; i < states_.size(); ++i) {
            if (states_[i]->playing_) due |= Step(*states_[i]->pace_, i, delta);
        }
    }
    if (due) RaiseEnds();
}

void ClipPlayer::RaiseEnds() {
    // The states that finished a pass in this step, in index order, held while their calls run.
    std::vector<std::shared_ptr<ClipState>> ended;
    for (const auto& state : states_) {
        if (!state->endDue_) continue;
        state->endDue_ = false;
        ended.push_back(state);
    }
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

void ClipPlayer::Update() { Advance(Time::deltaTime()); }

void ClipPlayer::DirectUpdate(MonoBehaviour& script) { static_cast<ClipPlayer&>(script).Advance(Time::deltaTime()); }

void ClipPlayer::OnDestroy() {
    // Callers may still hold states; they read as stopped from now on.
    Stop();
    for (const auto& state : states_) state->onEnd = nullptr;
}

}  // namespace engine
