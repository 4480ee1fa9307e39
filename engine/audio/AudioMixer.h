#pragma once
// A mixer: a tree of groups under "Master" and named float parameters that scripts may set.
// A parameter exposed for a group's volume drives that group, in decibels (-80 is silence).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioMixer {
public:
    static constexpr float kSilenceDecibels = -80.0f;

    explicit AudioMixer(std::string name);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }

    // A new group under `parent` (the master group when none is given).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr);
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

    // Makes a plain parameter settable.
    void ExposeParameter(std::string name, float initialValue = 0.0f);
    // Makes a parameter that is the group's volume in decibels; it starts at the group's volume.
    void ExposeVolume(std::string name, std::shared_ptr<AudioMixerGroup> group);

    // False, and nothing changes, for a name that is not exposed.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

    static float DecibelsToGain(float decibels);
    static float GainToDecibels(float gain);

private:
    struct Parameter {
        float value = 0.0f;
        std::shared_ptr<AudioMixerGroup> volumeOf;
    };

    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;  // the master first
    std::map<std::string, Parameter, std::less<>> parameters_;
};

}  // namespace engine
