#pragma once
// A bus of a mixer. Sources routed to it are attenuated by its volume and by every group above it.

#include <memory>
#include <string>

namespace engine {

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }

    float volumeDecibels() const { return volumeDecibels_; }
    void SetVolumeDecibels(float decibels) { volumeDecibels_ = decibels; }

    // The linear gain of this group and its parents together (1 at 0 dB, 0 at -80 dB or below).
    float Gain() const;

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDecibels_ = 0.0f;
};

}  // namespace engine
