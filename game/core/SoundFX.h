#pragma once
// One sound effect: a clip, loaded by name or handed in, played on a free channel of the battle's
// sound-effect player.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Game::Sound {

class SoundFX {
public:
    std::string clipName;
    std::shared_ptr<const engine::AudioClip> clip;

    const std::shared_ptr<const engine::AudioClip>& Clip() const { return clip; }

    // Loads the clip of `clipName` through the sound-effect player, when both are there.
    void Initialize();
    // Both do nothing without the player or without a clip.
    void Play();
    void Stop();
};

}  // namespace Game::Sound
