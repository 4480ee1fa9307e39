/*
 * Holds the groups in a flat list, the tree being formed by their parent pointers, and the
 * parameters in a map by name. SetFloat stores a value and, for a parameter exposed as a volume,
 * passes it on to the group.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // Made first and never removed, so master() can rely on the front of the list.
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent) {
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), parent ? std::move(parent) : master());
    groups_.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    auto it = std::find_if(groups_.begin(), groups_.end(), [&](const auto& group) { return group->name() == name; });
    return it == groups_.end() ? nullptr : *it;
}

void AudioMixer::ExposeParameter(std::string name, float initialValue) {
    // Exposing a name again replaces its entry, and with it the link to a group it drove.
    parameters_.insert_or_assign(std::move(name), Parameter{initialValue, nullptr});
}

void AudioMixer::ExposeVolume(std::string name, std::shared_ptr<AudioMixerGroup> group) {
    if (!group) return;
    // Read before the group is moved into the parameter.
    const float value = group->volumeDecibels();
    parameters_.insert_or_assign(std::move(name), Parameter{value, std::move(group)});
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second.value = value;
    if (it->second.volumeOf) it->second.volumeOf->SetVolumeDecibels(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    value = it->second.value;
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // Exactly zero at the floor, where the formula would give 0.0001; above it, -20 dB gives 0.1.
    if (decibels <= kSilenceDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    // The logarithm is not finite at 0. A gain of 0.5 gives about -6 dB.
    if (gain <= 0.0f) return kSilenceDecibels;
    return std::max(kSilenceDecibels, 20.0f * std::log10(gain));
}

}  // namespace engine
