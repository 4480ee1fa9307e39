/*
 * Multiplies linear gains from this group up to the root: two groups at -20 dB give 0.1 * 0.1 =
 * 0.01, and one silent group gives 0.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

float AudioMixerGroup::Gain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group; group = group->parent_.get()) {
        gain *= AudioMixer::DecibelsToGain(group->volumeDecibels_);
    }
    return gain;
}

}  // namespace engine
