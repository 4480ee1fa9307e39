/*
 * Plays named animation clips by keeping one state per name and moving the clocks of the enabled
 * ones. Play enables a state and rewinds the others that were running; each Update then advances
 * the clock by the scaled frame time and stores the resulting pose time in sampledTime_. The raw
 * clock and the pose time are kept apart: a looping state's clock keeps growing, and only the pose
 * time is wrapped into the clip.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/object/Time.h"

namespace engine {

float AnimationState::PoseTime() const {
    const float clipLength = length();
    // Written as a negated test so that a NaN length is caught along with zero and negative ones.
    // For a clip of length 2 at time 5, looping gives 1 and non-looping gives 2.
    if (!(clipLength > 0.0f)) return 0.0f;
    return isLooping() ? Mathf::Repeat(time, clipLength) : Mathf::Clamp(time, 0.0f, clipLength);
}

void Animation::AddClip(AnimationClipPtr added, std::string stateName) {
    if (!added) {
        Debug::LogWarning("Animation '" + gameObject()->name + "': AddClip without a clip");
        return;
    }
    if (stateName.empty()) stateName = added->name;
    if (AnimationState* existing = GetState(stateName)) {
        *existing = AnimationState(std::move(stateName), std::move(added));
        return;
    }
    states_.emplace_back(std::move(stateName), std::move(added));
}

void Animation::RemoveClip(std::string_view stateName) {
    std::erase_if(states_, [&](const AnimationState& state) { return state.name() == stateName; });
}

AnimationState* Animation::GetState(std::string_view stateName) {
    for (AnimationState& state : states_) {
        if (state.name() == stateName) return &state;
    }
    return nullptr;
}

AnimationState* Animation::GetState(int index) {
    if (index < 0 || index >= GetClipCount()) return nullptr;
    return &states_[static_cast<std::size_t>(index)];
}

bool Animation::Play() {
    if (!clip) return false;
    // The clip is looked up by name only, so a state already added under that name is the one
    // played.
    if (!GetState(clip->name)) AddClip(clip);
    return Play(clip->name);
}

bool Animation::Play(std::string_view stateName) {
    AnimationState* target = GetState(stateName);
    if (!target) {
        Debug::LogWarning("Animation '" + gameObject()->name + "': no clip '" + std::string(stateName) + "' to play");
        return false;
    }
    for (AnimationState& state : states_) {
        // The target is skipped and keeps its clock, so playing a clip that is already running
        // continues it without a restart.
        if (&state == target || !state.enabled_) continue;
        state.enabled_ = false;
        state.time = 0.0f;
    }
    target->enabled_ = true;
    return true;
}

void Animation::Stop() {
    for (AnimationState& state : states_) {
        state.enabled_ = false;
        state.time = 0.0f;
    }
}

void Animation::Stop(std::string_view stateName) {
    if (AnimationState* state = GetState(stateName)) {
        state->enabled_ = false;
        state->time = 0.0f;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& state) { return state.enabled_; });
}

bool Animation::IsPlaying(std::string_view stateName) const {
    return std::any_of(states_.begin(), states_.end(), [&](const AnimationState& state) {
        return state.enabled_ && state.name() == stateName;
    });
}

// Refreshes the pose times from the current clocks without advancing them, for use after a clock
// was set by hand.
void Animation::Sample() {
    for (AnimationState& state : states_) {
        if (state.enabled_) state.sampledTime_ = state.PoseTime();
    }
}

void Animation::Update(float deltaTime) {
    for (AnimationState& state : states_) {
        if (!state.enabled_) continue;
        state.time += deltaTime * state.speed;
        // The pose is taken before the end check rewinds the clock, so a finished clip holds its
        // last pose. With length 1, a clock going from 0.95 to 1.05 stores 1, then stops and
        // returns to 0.
        state.sampledTime_ = state.PoseTime();
        if (!state.isLooping() && state.time >= state.length()) {
            state.enabled_ = false;
            state.time = 0.0f;
        }
    }
}

void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

void Animation::Update() { Update(Time::deltaTime()); }

}  // namespace engine
